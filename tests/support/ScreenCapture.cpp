/*
 * Gets window pictures in three ways: the toolkit draws the widget into a cairo surface, the X
 * server hands over a window's pixels, or the whole screen is copied. The first two repaint and
 * settle before they read, while ReadXWindow and CaptureScreen take what is there at once. Toolkit
 * and cairo functions are looked up by name at run time, and the captures that save a file share
 * SavePicture.
 */
#include "support/ScreenCapture.h"

#include "support/TestPaths.h"
#include "support/WxSession.h"

#include <cairo/cairo.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/window.h>
// After wx: Xlib defines macros that clash with names in wx headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <memory>

namespace test {

namespace {

// The toolkit's functions that draw a widget and its children into a cairo picture,
// found in the toolkit libraries that wx has loaded.
template <class Function>
Function* Find(const char* name)
{
    // Gives null when no loaded library has the name, so callers check before calling. The cast is
    // unchecked: Function must match the C signature exactly.
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

void SavePicture(const wxImage& image, const std::string& pngName)
{
    if (pngName.empty())
        return;
    // The PNG handler is registered once for the process; wx takes ownership of it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(image.SaveFile(OutputPath(pngName).string(), wxBITMAP_TYPE_PNG)) << pngName;
}

} // namespace

void Settle(std::chrono::milliseconds time)
{
    const auto until = std::chrono::steady_clock::now() + time;
    // The condition turns true only after the time has passed, which makes a wait for an event
    // into a wait for a time span.
    PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
}

wxImage CaptureWindow(wxWindow& window, const std::string& pngName)
{
    // Refresh marks the window as stale and Update paints it now; settling then handles the layout
    // and drawing events that follow.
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
    // One missing function fails the test and returns the image in the window's size, without
    // anything drawn into it.
    if (!draw || !create || !context || !release || !flush || !pixels || !stride || !destroy) {
        ADD_FAILURE() << "the toolkit's drawing functions are missing";
        return image;
    }
    cairo_surface_t* surface = create(CAIRO_FORMAT_RGB24, size.x, size.y);
    cairo_t* cr = context(surface);
    draw(window.GetHandle(), cr);
    release(cr);
    // Cairo may hold drawing back, so it is flushed before the bytes are read directly.
    flush(surface);
    const unsigned char* data = pixels(surface);
    // A row can be longer than width * 4 bytes, so rows are found by the stride.
    const int rowBytes = stride(surface);
    for (int y = 0; y < size.y; ++y) {
        // Each pixel is a 32-bit word in native byte order: 0x00FF8000 gives red 255, green 128
        // and blue 0.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * rowBytes);
        for (int x = 0; x < size.x; ++x)
            image.SetRGB(x, y, (row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF);
    }
    // This frees the memory behind data, so it has to come after the copy.
    destroy(surface);
    SavePicture(image, pngName);
    return image;
}

wxImage CaptureXWindow(wxWindow& window, const std::string& pngName)
{
    window.Refresh();
    window.Update();
    Settle(std::chrono::milliseconds(300));
    const auto widgetWindow = Find<void*(void*)>("gtk_widget_get_window");
    const auto xid = Find<unsigned long(void*)>("gdk_x11_window_get_xid");
    // A widget that is not yet realized has no window and takes the same failure path as a missing
    // function.
    void* gdkWindow = widgetWindow ? widgetWindow(window.GetHandle()) : nullptr;
    if (!xid || !gdkWindow) {
        ADD_FAILURE() << "the window has no X window";
        return wxImage();
    }
    const wxImage image = ReadXWindow(xid(gdkWindow));
    if (!image.IsOk())
        ADD_FAILURE() << "the X window cannot be read";
    SavePicture(image, pngName);
    return image;
}

unsigned long XWindowOf(wxWindow& window)
{
    const auto widgetWindow = Find<void*(void*)>("gtk_widget_get_window");
    const auto xid = Find<unsigned long(void*)>("gdk_x11_window_get_xid");
    // A window without a handle gives 0 here and no test failure, so callers can ask before the
    // window is shown.
    void* gdkWindow = widgetWindow && window.GetHandle() ? widgetWindow(window.GetHandle()) : nullptr;
    return xid && gdkWindow ? xid(gdkWindow) : 0;
}

wxImage ReadXWindow(unsigned long window)
{
    // A connection of its own, as another program's screenshot would read the window.
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    XWindowAttributes attributes{};
    // A window that goes away meanwhile is no failure of the test program.
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // The checks run left to right, so a zero id or a failed connection never reaches the X call.
    const bool readable = window != 0 && display && XGetWindowAttributes(display.get(), window, &attributes);
    // XDestroyImage is a macro and cannot serve as a deleter itself. The deleter does not run for
    // a null picture.
    const auto destroyImage = [](XImage* image) { XDestroyImage(image); };
    const std::unique_ptr<XImage, decltype(destroyImage)> picture(
        readable ? XGetImage(display.get(), window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                             AllPlanes, ZPixmap)
                 : nullptr,
        destroyImage);
    // Errors arrive late and the handler belongs to the whole process. Waiting for the server here
    // brings them in while the quiet handler is still set; after the restore they would reach the
    // previous one.
    if (display)
        XSync(display.get(), False);
    XSetErrorHandler(previous);
    if (!picture)
        return wxImage();
    wxImage image(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            // XGetPixel evens out the image's byte order and depth, so the shifts work on a plain
            // number with red in bits 16 to 23.
            const unsigned long pixel = XGetPixel(picture.get(), x, y);
            image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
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
    // The bitmap must leave the memory DC before it is converted.
    memory.SelectObject(wxNullBitmap);
    SavePicture(picture.ConvertToImage(), pngName);
}

} // namespace test
