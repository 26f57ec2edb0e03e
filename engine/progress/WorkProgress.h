#pragma once
// What long engine work reports its progress to and asks whether to stop: the program
// implements it (its status bar's progress window), the engine knows no window. Every
// call is made on the thread that started the work.
#include <string>

class WorkProgress {
public:
    // A new step of the work begins: shows its text and an empty bar that fills at `count`.
    virtual void BeginProgressStep(const std::string& text, int count) = 0;
    // How far the step has come, from 0 to its count.
    virtual void SetProgressPosition(int position) = 0;
    // Whether the user asked the work to stop.
    virtual bool IsCancelRequested() const = 0;

protected:
    ~WorkProgress() = default;
};
