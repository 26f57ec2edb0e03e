#pragma once
// The picture view's playback worker: one thread that waits for a start, plays the
// view's frames one after the other at their delays and reports where it stopped. It only
// times frames and asks for each to be presented; what a frame looks like and how it
// reaches the screen belongs to the view. The thread runs at the lowest priority and is
// driven through four events: start, stop and quit (automatic reset) and idle (manual
// reset, raised while the worker waits for a start).
#include "system/Event.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace picture {

// The worker's clock: a millisecond tick count and a sleep. Tests replace it.
class PlaybackClock {
public:
    virtual ~PlaybackClock() = default;
    virtual std::uint32_t Ticks() = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
};

// The steady clock of the system.
class SystemPlaybackClock : public PlaybackClock {
public:
    std::uint32_t Ticks() override;
    void Sleep(std::uint32_t milliseconds) override;
};

// One playback of `count` slots from `current`: a non-cyclic animation whose last slot is
// current starts over; each step presents the next slot (a cyclic animation never shows
// its last slot, which repeats the first), then sleeps what is left of the slot's delay
// (100 ms for a delay of 0) after the time the presentation took. A non-cyclic animation
// stops after its last slot; any animation stops after the frame during which `stop` was
// raised. Returns the last slot presented (`current`, adjusted, when none was).
int PlayFrames(int count, int current, bool cyclic, const std::function<int(int)>& delayOf,
               const std::function<void(int)>& present, PlaybackClock& clock, platform::Event& stop);

class PlaybackThread {
public:
    // What the worker asks of its owner, on the worker's thread: whether frames are ready,
    // the playback itself (returning the last slot shown), and the report of its end.
    struct Owner {
        std::function<bool()> framesReady;
        std::function<int()> play;
        std::function<void(int lastSlot)> done;
    };

    PlaybackThread() = default;
    // Ends the thread when it runs: quit, then start, then waits for it without limit.
    ~PlaybackThread();
    PlaybackThread(const PlaybackThread&) = delete;
    PlaybackThread& operator=(const PlaybackThread&) = delete;

    // Starts the thread (waiting for its first start). False when it already runs.
    bool Run(Owner owner);
    bool IsRunning() const { return m_thread.joinable(); }
    // Asks for one playback.
    void Start();
    // When the worker is busy: raises the stop event and waits without limit until the
    // worker is idle again.
    void Stop();
    // Ends the thread, stopping a playback first; returns the thread function's result (1), 0 when none ran.
    int Quit();
    // Whether the worker is between playbacks.
    bool IsIdle() const { return m_idle.IsSet(); }
    bool IsPlaying() const { return m_playing.load(std::memory_order_acquire); }
    platform::Event& StopEvent() { return m_stop; }
    platform::Event& QuitEvent() { return m_quit; }

private:
    int ThreadProc();

    platform::Event m_idle{platform::Event::Mode::manualReset, true};
    platform::Event m_start{platform::Event::Mode::autoReset};
    platform::Event m_stop{platform::Event::Mode::autoReset};
    platform::Event m_quit{platform::Event::Mode::autoReset};
    std::atomic<bool> m_playing{false};
    std::atomic<int> m_result{0};
    Owner m_owner;
    std::thread m_thread;
};

} // namespace picture
