/*
 * Creates or empties a text file, writes a heading line and then one numbered line per write, and
 * closes it on destruction.
 */
#include "app/FrameLog.h"

#include <cerrno>
#include <cstring>

namespace app {

std::unique_ptr<FrameLog> FrameLog::open(const std::filesystem::path& file, std::string& error) {
    std::FILE* opened = std::fopen(file.c_str(), "w");
    if (!opened) {
        error = "the frame log '" + file.string() + "' cannot be written: " + std::strerror(errno);
        return nullptr;
    }
    // Buffering must be chosen before the first output, so this comes ahead of the heading.
    std::setvbuf(opened, nullptr, _IOLBF, 0);
    std::fputs("# frame step draw present total (ms)\n", opened);
    return std::unique_ptr<FrameLog>(new FrameLog(opened));
}

FrameLog::~FrameLog() {
    std::fclose(file_);
}

void FrameLog::write(const engine::FrameTimes& times) {
    std::fprintf(file_, "%ld %.3f %.3f %.3f %.3f\n", ++frames_, times.stepMs, times.drawMs,
                 times.presentMs, times.totalMs);
}

}  // namespace app
