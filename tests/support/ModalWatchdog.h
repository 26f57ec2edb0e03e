#pragma once
// Keeps a test from waiting for ever inside a modal loop: a modal dialog (wx's own or a
// native one such as a message box) or a pop-up menu still open after the limit fails
// the running test and is closed, so that the loop returns and the test goes on to its
// end. The watch runs from a timer of the wx session, which fires inside every modal
// loop.
#include <chrono>
#include <memory>

namespace test {

class ModalWatchdog {
public:
    static constexpr std::chrono::seconds kDefaultLimit{60};

    ModalWatchdog();
    ~ModalWatchdog();
    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

    // The watch of the running wx session; nullptr without one.
    static ModalWatchdog* Current();
    // How long a modal loop may run; tests of the watch itself shorten it.
    void SetLimit(std::chrono::milliseconds limit);
    std::chrono::milliseconds Limit() const;

private:
    class Watch;
    std::unique_ptr<Watch> m_watch;
};

} // namespace test
