/*
 * Brings in input while the program is busy, through the hook set with SetWorkDrawingHook. Both
 * kinds of hook wait for the optional ready condition, act once and then clear the hook.
 */
#include "support/DuringWork.h"

#include "ui/DrawDuringWork.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

namespace test {

void OnceDuringWork(std::function<void()> input, std::function<bool()> ready)
{
    SetWorkDrawingHook([input = std::move(input), ready = std::move(ready)] {
        if (ready && !ready())
            return false;
        SetWorkDrawingHook({});
        input();
        return false;
    });
}

namespace {

// The thread that sends, waited for however the hold ends.
struct Sending {
    Sending() = default;
    ~Sending()
    {
        // Destroying a thread that is still joinable would end the whole program.
        if (sender.joinable())
            sender.join();
    }
    Sending(const Sending&) = delete;
    Sending& operator=(const Sending&) = delete;

    std::thread sender;
    std::atomic<bool> done{false};
};

} // namespace

void HoldWorkWhileSending(std::function<void()> send, std::function<bool()> ready)
{
    // Shared because a std::function must be copyable and a thread is not.
    auto sending = std::make_shared<Sending>();
    SetWorkDrawingHook([sending, send = std::move(send), ready = std::move(ready)] {
        // The thread stays joinable until it is joined, so later calls do not start a second one.
        if (!sending->sender.joinable()) {
            if (ready && !ready())
                return false;
            std::atomic<bool>& done = sending->done;
            sending->sender = std::thread([&done, send] {
                send();
                done = true;
            });
        }
        if (!sending->done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return true;
        }
        SetWorkDrawingHook({});
        return false;
    });
}

void ForgetInputDuringWork()
{
    SetWorkDrawingHook({});
}

} // namespace test
