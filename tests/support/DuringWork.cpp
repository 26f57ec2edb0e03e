#include "support/DuringWork.h"

#include "ui/DrawDuringWork.h"

#include <utility>

namespace test {

void OnceDuringWork(std::function<void()> input, std::function<bool()> ready)
{
    SetWorkDrawingHook([input = std::move(input), ready = std::move(ready)] {
        if (ready && !ready())
            return;
        SetWorkDrawingHook({});
        input();
    });
}

void ForgetInputDuringWork()
{
    SetWorkDrawingHook({});
}

} // namespace test
