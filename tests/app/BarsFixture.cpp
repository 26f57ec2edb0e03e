/*
 * Gives the bar tests a wx frame on a real display and a way to look at what it paints. The suite
 * starts one wx session, and each test makes its own frame and waits until it is gone again;
 * without a display the tests are skipped. Screenshot lets painting settle, has the toolkit draw
 * the window into memory and returns the picture, whose colours PixelAt and Near then help to
 * check.
 */
#include "BarsFixture.h"

#include "support/TestPaths.h"

#include <wx/wx.h>

#include <cairo/cairo.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace bars_test {

void FrameTest::SetUpTestSuite()
{
    if (!test::HaveDisplay())
        return;
    // This has to come before the session starts the toolkit, so that desktop settings live in
    // memory and the user's own are neither read nor changed.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    s_session = new test::WxSession;
    wxInitAllImageHandlers();
}

void FrameTest::TearDownTestSuite()
{
    delete s_session;
    s_session = nullptr;
}

void FrameTest::SetUp()
{
    if (!test::HaveDisplay())
        GTEST_SKIP() << "no X display";
    ASSERT_TRUE(s_session && s_session->Ok());
    m_frame = new wxFrame(nullptr, wxID_ANY, "Bars", wxPoint(0, 0), wxSize(640, 400));
}

void FrameTest::TearDown()
{
    // TearDown also runs after a skipped SetUp, when there is no frame. Destroy only queues a
    // top-level window for deletion, so events are pumped until it has gone.
    if (m_frame) {
        m_frame->Destroy();
        test::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    }
}

void FrameTest::ShowFrame()
{
    m_frame->Show();
    // A failed wait returns from this function alone; the calling test goes on.
    ASSERT_TRUE(test::PumpUntil([&] { return m_frame->IsShownOnScreen(); }));
    Settle();
}

void Settle(int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

namespace {

// The toolkit's functions that draw a widget and its children into a cairo picture,
// found in the toolkit libraries that wx has loaded.
template <class Function>
Function* Find(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

wxImage Screenshot(wxWindow& window, const std::string& name)
{
    window.Refresh();
    window.Update();
    Settle(300);
    // The window draws itself and its children into a picture of its own, so that
    // windows of other programs on the same display cannot cover it.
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
    // dlsym gives null for a name it cannot find, so all eight pointers are checked before the
    // first is called.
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
    // Rows may be padded, so they are stepped by the surface's own stride. Each pixel is a 32-bit
    // word with red in bits 16 to 23: 0x00FF8000 gives (255, 128, 0).
    const int rowBytes = stride(surface);
    for (int y = 0; y < size.y; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * rowBytes);
        for (int x = 0; x < size.x; ++x)
            image.SetRGB(x, y, (row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF);
    }
    destroy(surface);
    if (!name.empty())
        image.SaveFile(test::OutputPath(name).string(), wxBITMAP_TYPE_PNG);
    return image;
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool Near(const wxColour& a, const wxColour& b, int tolerance)
{
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance
        && std::abs(a.Blue() - b.Blue()) <= tolerance;
}

} // namespace bars_test
