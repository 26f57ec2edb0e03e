#pragma once
// The pixel formats of the display the program's OpenGL windows are on. Asking the display
// costs a round trip and a description of every configuration it has, about as much as
// making a window, and its formats do not change while the program is connected to it:
// they are asked once a connection. A window keeps the formats it was made with, so a
// later connection's formats never change what a living window reads.
//
// The question can be put ahead, on a worker thread and a connection of its own, while
// the program starts: a display gives the same formats on every connection, so the answer
// serves the toolkit's connection when both are to the same display. Meanwhile another
// worker sets OpenGL up on the toolkit's connection (the renderer loaded, the display's
// configurations described), which the first window would otherwise wait for; the
// display library locks the connection for each call, so the main thread may draw other
// windows meanwhile.
#include "gl/WindowPixelFormats.h"

#include <future>
#include <memory>
#include <string>

class WindowPixelFormatCache {
public:
    WindowPixelFormatCache();
    ~WindowPixelFormatCache();
    WindowPixelFormatCache(const WindowPixelFormatCache&) = delete;
    WindowPixelFormatCache& operator=(const WindowPixelFormatCache&) = delete;

    // Starts asking the display named by DISPLAY on a worker thread, and setting OpenGL up
    // on the toolkit's connection on another; nothing when a question is already under
    // way or answered.
    void AskAhead();
    // The formats of the toolkit's current connection to the display: those asked
    // before when the connection is the one they were asked on (or, the first time, the
    // answer asked ahead when it is there and came from the same display), else asked
    // now. A display that offered nothing is asked again at the next call. Waits for
    // OpenGL being set up on the toolkit's connection first (AwaitSetUp).
    std::shared_ptr<const platform::WindowPixelFormats> Get();
    // Waits until OpenGL is set up on the toolkit's connection, when a worker is at it:
    // an OpenGL call on the connection meanwhile would set it up a second time.
    void AwaitSetUp();

private:
    // What a worker's own connection answered, with the name of the display it asked.
    struct Answer {
        std::string displayName;
        std::shared_ptr<const platform::WindowPixelFormats> formats;
    };

    _XDisplay* m_display = nullptr;
    std::shared_ptr<const platform::WindowPixelFormats> m_formats;
    std::future<Answer> m_ahead;
    std::future<void> m_settingUp;
};
