#pragma once
// Drawing a window while long work runs on the UI thread, where the main loop does not
// run until the work ends: refreshing a window only queues its drawing.
class wxWindow;

// Draws what is pending for the shown window (and every other window) now: the toolkit
// handles its waiting paint and window events, and the user's input as well when
// `withUserInput` is set (for a Cancel button the work polls). Timers, idle handlers and
// queued calls wait for the main loop, so none of them runs inside the work. Does
// nothing without an application, for a hidden window, or inside another such yield.
void DrawDuringWork(wxWindow& window, bool withUserInput);
