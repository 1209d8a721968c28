/*
 * Records a stop signal in one process-wide atomic that the static methods read. The saved
 * handlers are shared too, so only one StopSignal may live at a time: a second would save the
 * first one's handler as the previous one.
 */
#include "app/StopSignal.h"

#include <csignal>

#include <array>
#include <atomic>
#include <string>

namespace app {
namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};
// Their names without the SIG, as the log shows them.
constexpr std::array<const char*, kSignals.size()> kSignalNames{"TERM", "INT", "HUP"};

std::atomic<int> signalled{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

std::array<struct sigaction, kSignals.size()> previous{};

// A handler may interrupt any code, so it does nothing but a lock-free store.
extern "C" void recordSignal(int number) {
    signalled.store(number);
}

}  // namespace

StopSignal::StopSignal() {
    // Cleared before the handlers go in, so a signal arriving right after is kept.
    signalled.store(0);
    struct sigaction action {};
    action.sa_handler = recordSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &action, &previous[i]);
}

StopSignal::~StopSignal() {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &previous[i], nullptr);
}

int StopSignal::received() {
    return signalled.load();
}

std::string StopSignal::receivedName() {
    const int number = received();
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (kSignals[i] == number)
            return kSignalNames[i];
    return std::to_string(number);
}

}  // namespace app
