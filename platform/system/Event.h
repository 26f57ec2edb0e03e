#pragma once
// A waitable event: a flag one thread raises and others wait for or poll. A
// manual-reset event stays raised until Reset; an auto-reset event is lowered again by
// the one wait (or TryWait) that sees it raised, so each Set releases one waiter.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

class Event {
public:
    enum class Mode { manualReset, autoReset };

    explicit Event(Mode mode = Mode::manualReset, bool initiallySet = false) : m_mode(mode), m_set(initiallySet) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_set.store(true, std::memory_order_release);
        }
        if (m_mode == Mode::autoReset)
            m_changed.notify_one();
        else
            m_changed.notify_all();
    }
    void Reset()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_set.store(false, std::memory_order_release);
    }
    // Looks at the flag without lowering it.
    bool IsSet() const { return m_set.load(std::memory_order_acquire); }
    // A wait with no time-out: true when raised; an auto-reset event is lowered by it.
    bool TryWait()
    {
        if (!IsSet())
            return false;
        std::lock_guard<std::mutex> lock(m_mutex);
        return Take();
    }
    // Waits without limit until the event is raised.
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_set.load(std::memory_order_relaxed); });
        Take();
    }
    // Waits at most `timeout`; true when the event was raised within it.
    template <class Rep, class Period>
    bool WaitFor(std::chrono::duration<Rep, Period> timeout)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_changed.wait_for(lock, timeout, [this] { return m_set.load(std::memory_order_relaxed); }))
            return false;
        return Take();
    }

private:
    // With the mutex held: whether the event is raised, lowering an auto-reset one.
    bool Take()
    {
        if (m_mode == Mode::autoReset)
            return m_set.exchange(false, std::memory_order_acq_rel);
        return m_set.load(std::memory_order_acquire);
    }

    Mode m_mode;
    std::atomic<bool> m_set;
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

} // namespace platform
