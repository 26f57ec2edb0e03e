#include "support/ScreenCapture.h"

#include "support/TestPaths.h"
#include "support/WxSession.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/window.h>

namespace test {

void Settle(std::chrono::milliseconds time)
{
    const auto until = std::chrono::steady_clock::now() + time;
    PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
}

wxImage CaptureWindow(wxWindow& window, const std::string& pngName, CaptureArea area)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    window.Raise();
    window.Refresh();
    window.Update();
    Settle(std::chrono::milliseconds(400));
    const wxRect rect = area == CaptureArea::Window
                            ? window.GetScreenRect()
                            : wxRect(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize());
    wxBitmap bitmap(rect.width, rect.height, 24);
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_TRUE(image.SaveFile(OutputPath(pngName).string(), wxBITMAP_TYPE_PNG)) << pngName;
    return image;
}

} // namespace test
