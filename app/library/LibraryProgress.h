#pragma once
// Where the library jobs show their progress: the main window's status bar when the
// program has a main window (the start-up jobs run before it exists, and use a progress
// dialog instead).
#include <string>

class CKVStatusBar;
class wxFrame;

// The program's main window, or nullptr while there is none. The splash window and any
// dialog do not count.
wxFrame* LibraryMainWindow();

// Tells the user that a material file could not be written (message 3022, error icon).
void ShowMaterialSaveFailed();
// Tells the user that the material file at `path` could not be written, and why.
void ShowMaterialWriteFailure(const std::string& path);

// The progress window of the main window's status bar. Does nothing without a main
// window or when its status bar is not the program's.
class LibraryStatusProgress {
public:
    LibraryStatusProgress();
    LibraryStatusProgress(const LibraryStatusProgress&) = delete;
    LibraryStatusProgress& operator=(const LibraryStatusProgress&) = delete;
    // Hides the progress window when Begin showed it.
    ~LibraryStatusProgress();

    bool HasMainWindow() const { return m_hasMainWindow; }
    // Shows the progress window without Cancel and with an empty text.
    void Begin();
    // Begin, with the range 0 to `count` at position 0.
    void Begin(int count);
    void SetText(const std::string& text);
    void SetRange(int lower, int upper);
    void SetPosition(int position);
    // Hides the progress window.
    void End();

private:
    bool m_hasMainWindow = false;
    bool m_shown = false;
    CKVStatusBar* m_bar = nullptr;
};
