#pragma once
// Input for long work that runs on the window's thread: the work draws its progress now
// and then (DrawDuringWork), and only there is input handled while it runs.
#include <functional>

namespace test {

// Runs `input` once, inside the first drawing of long work at which `ready` holds (any
// drawing without it), as input that arrives while the work runs is handled.
void OnceDuringWork(std::function<void()> input, std::function<bool()> ready = {});
// Runs `send` on another thread from the first drawing of long work at which `ready`
// holds (any drawing without it), and holds the work at that drawing until `send` has
// returned: meanwhile the toolkit draws and handles what arrives as it does while the
// work runs, so that every key, click, drag and close that `send` makes meets the work,
// however fast the work is.
void HoldWorkWhileSending(std::function<void()> send, std::function<bool()> ready = {});
// Forgets an input that no work took (a sending still under way is waited for).
void ForgetInputDuringWork();

} // namespace test
