// A wxGLCanvas under the X display gives a window's context with what the views need:
// double buffering, depth, stencil and accumulation, with pixels read back exactly.
#include "graphics/KnownScene.h"
#include "support/WxSuiteTest.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/glcanvas.h>
#include <wx/wx.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

using test::PumpUntil;

class WindowContext : public test::WxSuiteTestOn<::testing::Test, test::WxSpan::Process> {
protected:
    void SetUp() override
    {
        // Mesa gives windows an sRGB back buffer that makes glAccum blend wrongly; this must
        // be set before the toolkit and the first context exist.
        setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_sRGB", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        WxSuiteTestOn::SetUp();
    }
};

TEST_F(WindowContext, CanvasDrawsDepthStencilAndAccumulates)
{

    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).Stencil(8).MinAcumRGBA(16, 16, 16, 16).EndList();
    ASSERT_TRUE(wxGLCanvas::IsDisplaySupported(attributes));

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Canvas");
    auto* canvas = new wxGLCanvas(frame, attributes, wxID_ANY, wxDefaultPosition,
                                  wxSize(test::kSceneSize, test::kSceneSize));
    frame->SetClientSize(test::kSceneSize * 2, test::kSceneSize * 2);
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return canvas->IsShownOnScreen(); }));
    {
        auto context = std::make_unique<wxGLContext>(canvas);
        ASSERT_TRUE(context->IsOK());
        ASSERT_TRUE(canvas->SetCurrent(*context));
        test::ExpectRenderingBuffers();

        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
        test::DrawKnownFrame();
        test::ExpectKnownFrame(test::ReadPixel);
        test::AccumulateWithBlueFrame();
        test::ExpectAccumulatedFrame(test::ReadPixel);
        canvas->SwapBuffers();
    }
    DestroyAndWait(frame);
}
