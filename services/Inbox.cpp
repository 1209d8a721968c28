/*
 * Carries links and push messages between processes as files in a folder. The posting side writes
 * each text under a name that sorts by time; take() lists the folder, sorts the names, reads each
 * file by its extension under a size limit and parses it. A file that parses is deleted and
 * returned as an item, while any other goes to reject() with the reason the failing step left in
 * `problem`. Nothing but the folder is shared between the two sides.
 */
#include "services/Inbox.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/WholeFiles.h"

namespace services {
namespace {

namespace fs = std::filesystem;

// Inclusive: a file of exactly 65536 bytes is still read.
constexpr std::uintmax_t kMaxMessageBytes = 64 * 1024;

// Names sort in the order the files were written: time, process, a counter.
std::string freshName(std::string_view extension) {
    // Shared by all calls in the process, it separates files written within the same millisecond;
    // the process id separates writers. Zero padding makes text order match number order: time
    // 1700000000000, process 812 and count 0 give "0001700000000000-812-000000".
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The longest possible name needs 44 bytes: 20 for the time, 11 for the process id, 10 for the
    // counter, two hyphens and the terminator.
    char name[64];
    std::snprintf(name, sizeof name, "%016lld-%d-%06u", static_cast<long long>(now),
                  static_cast<int>(getpid()), counter++);
    return std::string(name) + std::string(extension);
}

bool post(const fs::path& folder, std::string_view text, std::string_view extension) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The file is written beside under a name starting with a dot, which readers pass by,
    // and appears whole under its own name.
    std::string error;
    if (!engine::replaceWholeFile(folder / freshName(extension), text, error)) {
        engine::Log::error("寫不進收件匣: " + error);
        return false;
    }
    return true;
}

std::optional<std::string> readWhole(const fs::path& file, std::uintmax_t limit,
                                     std::string& problem) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) {
        problem = "讀不到檔案: " + ec.message();
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > limit) {
        problem = "檔案太大 (" + std::to_string(size) + " 位元組)";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Also catches a file that could not be opened or that shrank after its size was taken. An
    // empty file passes and is left to the parsers to refuse.
    if (!in) {
        problem = "讀不到檔案";
        return std::nullopt;
    }
    return text;
}

std::string textField(const nlohmann::json& object, const char* key) {
    if (object.is_object() && object.contains(key) && object[key].is_string())
        return object[key].get<std::string>();
    return {};
}

}  // namespace

std::optional<DynamicLink> Inbox::readLink(std::string text, std::string& problem) {
    // Strips one line ending, so "x\r\n" becomes "x" but "x\n\n" keeps a newline. The order
    // matters, because the carriage return is last only once the newline is gone.
    if (text.ends_with('\n'))
        text.pop_back();
    if (text.ends_with('\r'))
        text.pop_back();
    if (text.empty()) {
        problem = "連結是空的";
        return std::nullopt;
    }
    return DynamicLink{std::move(text)};
}

std::optional<PushMessage> Inbox::readMessage(const std::string& text, std::string& problem) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        problem = "不是有效的 JSON 物件";
        return std::nullopt;
    }
    PushMessage message;
    message.from = textField(json, "from");
    // textField gives empty text for a missing, non-text or empty value, so all three are refused
    // here. The id, title and body may stay empty.
    if (message.from.empty()) {
        problem = "缺少 from";
        return std::nullopt;
    }
    message.messageId = textField(json, "message_id");
    if (json.contains("notification")) {
        message.title = textField(json["notification"], "title");
        message.body = textField(json["notification"], "body");
    }
    if (json.contains("data") && json["data"].is_object()) {
        for (const auto& [key, value] : json["data"].items()) {
            // One wrong value refuses the whole message: {"n": "1"} is accepted, {"n": 1} is not.
            // A `data` that is not an object is merely ignored.
            if (!value.is_string()) {
                problem = "data 的值只能是文字";
                return std::nullopt;
            }
            message.data[key] = value.get<std::string>();
        }
    }
    return message;
}

std::vector<Inbox::Item> Inbox::take() {
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that does not exist sets `ec` and gives an empty range, so nothing is returned.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        // The file test also passes over the rejected/ folder, which lies inside this one.
        if (entry.is_regular_file(ec) && !name.starts_with('.'))
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting restores the order of the names.
    std::sort(files.begin(), files.end());
    std::vector<Item> items;
    for (const fs::path& file : files) {
        std::string problem;
        Item item;
        const std::string extension = file.extension().string();
        if (extension == ".link") {
            if (auto text = readWhole(file, kMaxLinkBytes, problem))
                item.link = readLink(std::move(*text), problem);
        } else if (extension == ".json") {
            if (auto text = readWhole(file, kMaxMessageBytes, problem))
                item.message = readMessage(*text, problem);
        } else {
            problem = "不是 .link 或 .json 檔";
        }
        if (!item.link && !item.message) {
            reject(file, problem);
            continue;
        }
        // Removal keeps the next take() from returning the same item again.
        fs::remove(file, ec);
        items.push_back(std::move(item));
    }
    return items;
}

void Inbox::reject(const fs::path& file, const std::string& problem) {
    const std::string name = engine::escapeForLog(file.filename().string());
    engine::Log::warning("收件匣檔案 " + name + " 無法使用: " + problem + ",已移到 rejected/");
    std::error_code ec;
    fs::create_directories(folder_ / "rejected", ec);
    fs::rename(file, folder_ / "rejected" / file.filename(), ec);
    // A file that cannot be moved is deleted instead, or each later take() would reject and log it
    // again.
    if (ec)
        fs::remove(file, ec);
    trimRejected();
}

// Only the newest files stay, for someone looking into why a link did not arrive; a sender
// that keeps writing bad files cannot fill the disk.
void Inbox::trimRejected() const {
    // Pairs sort by time first and by path on a tie. The time is the file's last write, which the
    // move into rejected/ does not change.
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_ / "rejected", ec))
        files.emplace_back(entry.last_write_time(ec), entry.path());
    if (files.size() <= kRejectedKept)
        return;
    std::sort(files.begin(), files.end());
    // With 23 files and 20 kept, this deletes indexes 0 to 2, the oldest three.
    for (std::size_t i = 0; i + kRejectedKept < files.size(); ++i)
        fs::remove_all(files[i].second, ec);
}

bool Inbox::postLink(const fs::path& inboxFolder, std::string_view url) {
    return post(inboxFolder, url, ".link");
}

bool Inbox::postMessage(const fs::path& inboxFolder, std::string_view json) {
    return post(inboxFolder, json, ".json");
}

}  // namespace services
