#pragma once
// Long work on the window's thread: the main loop does not run until the work ends, so
// the work calls here to let the windows draw. This is the one place of the program that
// yields to the toolkit's event loop.
//
// While it draws, the toolkit handles its waiting paint and window events, and holds the
// user off the work: only input to the work's own window (the progress with its Cancel
// button) goes through, Esc anywhere asks the work to stop, and a close of a window asks
// it to stop and comes again once the work is over. Every other click, key, menu command,
// accelerator and tool button is refused, and drops are refused by the drop targets,
// which ask IsDrawingDuringWork. Timers, idle handlers and queued calls wait for the main
// loop, so none of them runs inside the work either.
#include <functional>

class wxWindow;

// Draws what is pending for the shown `window` (and every other window) now. `cancel` is
// the work's stop flag, set to 1 by the window's Cancel button, by Esc and by a close;
// without one every click and key is refused alike (Esc stops nothing) and a close
// waits for the end of the work. Does nothing without an application, for a hidden window, or
// inside another such drawing.
void DrawDuringWork(wxWindow& window, int* cancel);

// Whether long work is drawing now: input that arrives outside the toolkit's events
// (a drop on a window) is refused then.
bool IsDrawingDuringWork();

// For tests: `hook` runs each time long work draws, inside the drawing with the input
// hold in place, where input that arrives during the work is handled. While it answers
// true the work is held at this drawing: the toolkit draws again, under the same hold,
// and the hook is asked again. Empty: none.
void SetWorkDrawingHook(std::function<bool()> hook);
