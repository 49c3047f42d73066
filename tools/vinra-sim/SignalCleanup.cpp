#include "tools/vinra-sim/SignalCleanup.hpp"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace tools::session {

namespace {

// Fixed storage: the handler may neither allocate nor take a lock.
struct Slot {
    std::atomic<int> state{0};  // 0 free, 1 being filled or emptied, 2 registered
    SignalCleanup::Kind kind = SignalCleanup::Kind::File;
    char path[PATH_MAX] = {};
};
constexpr int slotCount = 64;
Slot slots[slotCount];
std::atomic<int> order[slotCount];  // registration order: newest has the highest number
std::atomic<int> registrations{0};

void RemoveAll(int signal) {
    // Newest first: the files of a folder go before the folder.
    for (int pass = registrations.load(); pass > 0; --pass)
        for (int i = 0; i < slotCount; ++i)
            if (order[i].load() == pass && slots[i].state.load() == 2) {
                if (slots[i].kind == SignalCleanup::Kind::File)
                    unlink(slots[i].path);
                else
                    rmdir(slots[i].path);
            }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

SignalCleanup::SignalCleanup(const std::string& path, Kind kind) {
    if (path.size() >= PATH_MAX) throw std::length_error("a path too long to remove on a signal: " + path);
    for (int i = 0; i < slotCount; ++i) {
        int expected = 0;
        if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
        slots[i].kind = kind;
        std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
        order[i].store(++registrations);
        slots[i].state.store(2);
        slot = i;
        return;
    }
    throw std::length_error("too many paths to remove on a signal");
}

SignalCleanup::~SignalCleanup() {
    slots[slot].state.store(1);
    order[slot].store(0);
    slots[slot].state.store(0);
}

void SignalCleanup::Install() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = RemoveAll;
        sigemptyset(&action.sa_mask);
        // One signal at a time: a second one waits until the first has ended the process.
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal);
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
        return true;
    }();
    (void)installed;
}

}  // namespace tools::session
