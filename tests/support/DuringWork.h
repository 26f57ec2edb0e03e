#pragma once
// Input for long work that runs on the window's thread: the work draws its progress now
// and then (DrawDuringWork), and only there is input handled while it runs.
#include <functional>

namespace test {

// Runs `input` once, inside the first drawing of long work at which `ready` holds (any
// drawing without it), as input that arrives while the work runs is handled.
void OnceDuringWork(std::function<void()> input, std::function<bool()> ready = {});
// Forgets an input that no work took.
void ForgetInputDuringWork();

} // namespace test
