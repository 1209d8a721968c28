// Feeds arbitrary bytes to the reader of settings.txt. Whatever the file holds, the settings
// that come out are within their ranges, and the file written from them reads back to the
// same settings: what the game writes, it understands.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Settings.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own, removed again when the fuzzer exits.
class ScratchFolder {
  public:
    ScratchFolder()
        : folder_(fs::temp_directory_path() /
                  ("casebook-fuzz-settings-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    fs::path file() const { return folder_ / "settings.txt"; }

  private:
    fs::path folder_;
};

const fs::path& settingsFile() {
    static const ScratchFolder scratch;
    static const fs::path file = scratch.file();
    return file;
}

void write(const char* bytes, std::size_t size) {
    std::ofstream(settingsFile(), std::ios::binary | std::ios::trunc)
        .write(bytes, static_cast<std::streamsize>(size));
}

bool withinRanges(const app::Settings& s) {
    const auto volume = [](float v) { return v >= 0 && v <= 1; };
    return volume(s.masterVolume) && volume(s.effectsVolume) && volume(s.musicVolume) &&
           s.windowScale >= 0 && s.windowScale <= 4 && s.logFileKilobytes >= 16 &&
           s.logFileKilobytes <= 1048576 && s.logFilesKept >= 0 && s.logFilesKept <= 20;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setStderrEnabled(false);
    write(reinterpret_cast<const char*>(data), size);
    const app::Settings first = app::loadSettings(settingsFile());
    if (!withinRanges(first))
        __builtin_trap();
    const std::string written = app::settingsText(first);
    write(written.data(), written.size());
    const app::Settings second = app::loadSettings(settingsFile());
    if (app::settingsText(second) != written)
        __builtin_trap();  // the written file did not read back to the same settings
    engine::Log::clear();
    return 0;
}
