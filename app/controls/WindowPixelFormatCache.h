#pragma once
// The pixel formats of the display the program's OpenGL windows are on. Asking the display
// costs a round trip and a description of every configuration it has, about as much as
// making a window, and its formats do not change while the program is connected to it:
// they are asked once a connection. A window keeps the formats it was made with, so a
// later connection's formats never change what a living window reads.
#include "gl/WindowPixelFormats.h"

#include <memory>

class WindowPixelFormatCache {
public:
    // The formats of the toolkit's current connection to the display: those asked
    // before when the connection is the one they were asked on, else asked now. A
    // display that offered nothing is asked again at the next call.
    std::shared_ptr<const platform::WindowPixelFormats> Get();

private:
    _XDisplay* m_display = nullptr;
    std::shared_ptr<const platform::WindowPixelFormats> m_formats;
};
