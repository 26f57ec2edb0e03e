#pragma once
// The toolkit's file chooser updates its file list a moment (150 ms) after its name field
// changes: at the name the dialog offers and at each key typed. A chooser destroyed
// within that moment (closed with Enter right after typing, or made and destroyed unseen)
// keeps the update pending, and it later runs on the chooser's destroyed list, which puts
// criticals on the user's terminal. The toolkit drops the update only once the chooser
// is freed, so it is held back here from the moment the chooser is destroyed.
class wxFileDialog;

// Holds back the chooser's pending update when its window is destroyed. False when the
// toolkit's window or functions cannot be had.
bool HoldChooserUpdateOnDestroy(wxFileDialog& dialog);
