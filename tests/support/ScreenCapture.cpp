#include "support/ScreenCapture.h"

#include "support/TestPaths.h"
#include "support/WxSession.h"

#include <cairo/cairo.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/window.h>

#include <cstdint>

namespace test {

namespace {

// The toolkit's functions that draw a widget and its children into a cairo picture,
// found in the toolkit libraries that wx has loaded.
template <class Function>
Function* Find(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

void Settle(std::chrono::milliseconds time)
{
    const auto until = std::chrono::steady_clock::now() + time;
    PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
}

wxImage CaptureWindow(wxWindow& window, const std::string& pngName)
{
    window.Refresh();
    window.Update();
    Settle(std::chrono::milliseconds(300));
    const auto draw = Find<void(void*, cairo_t*)>("gtk_widget_draw");
    const auto create = Find<cairo_surface_t*(cairo_format_t, int, int)>("cairo_image_surface_create");
    const auto context = Find<cairo_t*(cairo_surface_t*)>("cairo_create");
    const auto release = Find<void(cairo_t*)>("cairo_destroy");
    const auto flush = Find<void(cairo_surface_t*)>("cairo_surface_flush");
    const auto pixels = Find<unsigned char*(cairo_surface_t*)>("cairo_image_surface_get_data");
    const auto stride = Find<int(cairo_surface_t*)>("cairo_image_surface_get_stride");
    const auto destroy = Find<void(cairo_surface_t*)>("cairo_surface_destroy");
    const wxSize size = window.GetSize();
    wxImage image(size.x, size.y);
    if (!draw || !create || !context || !release || !flush || !pixels || !stride || !destroy) {
        ADD_FAILURE() << "the toolkit's drawing functions are missing";
        return image;
    }
    cairo_surface_t* surface = create(CAIRO_FORMAT_RGB24, size.x, size.y);
    cairo_t* cr = context(surface);
    draw(window.GetHandle(), cr);
    release(cr);
    flush(surface);
    const unsigned char* data = pixels(surface);
    const int rowBytes = stride(surface);
    for (int y = 0; y < size.y; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * rowBytes);
        for (int x = 0; x < size.x; ++x)
            image.SetRGB(x, y, (row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF);
    }
    destroy(surface);
    if (!pngName.empty()) {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        EXPECT_TRUE(image.SaveFile(OutputPath(pngName).string(), wxBITMAP_TYPE_PNG)) << pngName;
    }
    return image;
}

void CaptureScreen(const std::string& pngName)
{
    wxScreenDC screen;
    const wxSize size = screen.GetSize();
    wxBitmap picture(size);
    wxMemoryDC memory(picture);
    memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    memory.SelectObject(wxNullBitmap);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(picture.ConvertToImage().SaveFile(OutputPath(pngName).string(), wxBITMAP_TYPE_PNG));
}

} // namespace test
