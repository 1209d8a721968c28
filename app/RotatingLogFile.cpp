/*
 * Appends each engine log line, stamped with local time and level, to a file, and starts a new
 * file when the next line would pass the byte limit. The constructor opens or rotates the file
 * first and adds the sink only if that worked. From then on the engine's lines arrive in write(),
 * which tracks the size in size_ instead of asking the file system.
 */
#include "app/RotatingLogFile.h"

#include <chrono>
#include <ctime>

namespace app {
namespace {

namespace fs = std::filesystem;

std::string timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

RotatingLogFile::RotatingLogFile(fs::path folder, std::uintmax_t maxBytes, int kept)
    : folder_(std::move(folder)),
      file_(folder_ / "casebook.log"),
      maxBytes_(maxBytes),
      kept_(kept) {
    std::error_code ec;
    size_ = fs::exists(file_, ec) ? fs::file_size(file_, ec) : 0;
    // A failed file_size returns the largest uintmax_t, which would look like a full file and
    // force a rotation.
    if (ec)
        size_ = 0;
    if (size_ >= maxBytes_)
        rotate();
    else
        out_.open(file_, std::ios::app | std::ios::binary);
    if (out_.is_open())
        sink_ = engine::Log::addSink(engine::LogLevel::Debug,
                                     [this](const engine::LogLine& line) { write(line); });
}

RotatingLogFile::~RotatingLogFile() {
    if (sink_ != 0)
        engine::Log::removeSink(sink_);
}

fs::path RotatingLogFile::numbered(int n) const {
    return folder_ / ("casebook." + std::to_string(n) + ".log");
}

void RotatingLogFile::rotate() {
    out_.close();
    std::error_code ec;
    // Highest number first, so no rename lands on a file still to be moved: with kept_ 3, .3 goes,
    // .2 becomes .3, .1 becomes .2.
    fs::remove(numbered(kept_), ec);
    for (int n = kept_ - 1; n >= 1; --n)
        fs::rename(numbered(n), numbered(n + 1), ec);
    if (kept_ > 0)
        fs::rename(file_, numbered(1), ec);
    else
        fs::remove(file_, ec);
    out_.open(file_, std::ios::trunc | std::ios::binary);
    size_ = 0;
}

void RotatingLogFile::write(const engine::LogLine& line) {
    const std::string text = timestamp() + " [" + std::string(engine::logLevelName(line.level)) +
                             "] " + line.text + "\n";
    // An empty file takes even a line longer than the limit.
    if (size_ > 0 && size_ + text.size() > maxBytes_)
        rotate();
    if (!out_.is_open())
        return;
    out_ << text;
    out_.flush();
    size_ += text.size();
}

}  // namespace app
