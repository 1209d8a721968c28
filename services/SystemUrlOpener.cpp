#include "services/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"

extern char** environ;

namespace services {

void openWithSystem(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        engine::Log::warning("這台電腦沒有開啟網址的程式,未開啟: " + engine::escapeForLog(url));
        return;
    }
    // The game does not wait for the outcome; a thread of its own reaps the child so no
    // zombie stays behind, and touches nothing else.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

}  // namespace services
