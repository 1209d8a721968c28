#include "services/EventsCommand.h"

#include <ctime>
#include <iomanip>
#include <ostream>

#include "services/AnalyticsQueue.h"
#include "services/LogText.h"

namespace services {
namespace {

std::string utcTime(std::int64_t milliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

}  // namespace

int printEventQueue(const std::filesystem::path& databaseFile, std::ostream& out,
                    std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(databaseFile, ec)) {
        err << "沒有資料庫檔案: " << databaseFile.string() << "\n";
        return 1;
    }
    auto database = engine::Database::open(databaseFile);
    AnalyticsQueue queue(*database);
    const auto events = queue.events();
    out << "分析事件佇列: " << events.size() << " 筆\n";
    for (const QueuedEvent& e : events) {
        out << std::setw(6) << e.id << "  " << utcTime(e.recordedAt) << "  " << e.kind;
        if (!e.status.empty())
            out << " " << e.status;
        out << "  " << escapeForLog(e.name) << "  批次 " << (e.batchId.empty() ? "-" : e.batchId)
            << "\n";
    }
    for (const EventBatch& batch : queue.batches())
        out << "待上傳批次 " << batch.batchId << ": 已失敗 " << batch.attempts << " 次\n";
    return 0;
}

}  // namespace services
