/*
 * Copies the window's rectangle off the screen, so anything lying over it is in the picture too.
 * That is why the window is raised first and events are handled for a while before the copy.
 */
#include "support/Screenshot.h"

#include "support/TestPaths.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/imagpng.h>
#include <wx/window.h>

#include <chrono>
#include <thread>

namespace test {

wxImage Screenshot(wxWindow& window, const std::string& name)
{
    window.Raise();
    window.Refresh();
    window.Update();
    // Gives the X server time to draw what was asked for.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < until) {
        // Painting happens in these event calls, so sleeping through the whole wait would leave
        // the window stale.
        wxTheApp->ProcessPendingEvents();
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const wxRect rect = window.GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height, 24);
    {
        // The inner scope ends both DCs, which releases the bitmap before it is converted.
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    const wxImage image = bitmap.ConvertToImage();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    image.SaveFile(OutputPath(name).string(), wxBITMAP_TYPE_PNG);
    return image;
}

} // namespace test
