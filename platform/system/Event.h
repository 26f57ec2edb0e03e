#pragma once
// A flag one thread raises and another polls, in the manner of a waitable event:
// a manual-reset event stays raised until Reset; an auto-reset event is lowered again
// by the TryWait that sees it raised.
#include <atomic>

namespace platform {

class Event {
public:
    enum class Mode { manualReset, autoReset };

    explicit Event(Mode mode = Mode::manualReset) : m_mode(mode) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set() { m_set.store(true, std::memory_order_release); }
    void Reset() { m_set.store(false, std::memory_order_release); }
    // Looks at the flag without lowering it.
    bool IsSet() const { return m_set.load(std::memory_order_acquire); }
    // A wait with no time-out: true when raised; an auto-reset event is lowered by it.
    bool TryWait()
    {
        if (m_mode == Mode::autoReset)
            return m_set.exchange(false, std::memory_order_acq_rel);
        return IsSet();
    }

private:
    Mode m_mode;
    std::atomic<bool> m_set{false};
};

} // namespace platform
