// The colour swatch: its sphere on pixels of real off-screen renders drawn into the
// window, its drops, and its notifications through real clicks.
#include "colors/ColorsFixture.h"

#include "colors/CColorSwatchWnd.h"
#include "colors/CEditColorDlg.h"
#include "colors/ColorDragData.h"
#include "program/DialogIds.h"
#include "render/CGLMemoryDIB.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include <cstdlib>

namespace {

using colors_test::Pixel;
using colors_test::PixelAt;
using colors_test::ToString;

// Checks a colour swatch by reading pixels of its rendered sphere, by offering it drag payloads
// and by clicking it. Diffuse builds the test colours, Near compares pixels within a tolerance,
// and the fixture's OnSphere uses Near to tell sphere from grey background. The render tests call
// RenderPicture directly and need no visible frame, while the tests that capture the window or
// click call ShowFrame first. Behaviour is switched through the swatch's public m_flags, and a
// NotifyRecorder on the frame collects the codes the swatch sends.
CNamedColor Diffuse(float r, float g, float b, float alpha)
{
    CNamedColor color;
    CColor c;
    c.SetColor(r * 0.25f, g * 0.25f, b * 0.25f, alpha);
    color.SetAmbientColor(c);
    c.SetColor(r, g, b, alpha);
    color.SetDiffuseColor(c);
    // Black specular and emission keep the highlight and glow out of the picture, so a channel
    // that is zero in the diffuse colour stays zero on an opaque sphere. The blue sphere's centre
    // is expected to have red and green of exactly 0.
    c.SetColor(0.0f, 0.0f, 0.0f, 1.0f);
    color.SetSpecularColor(c);
    color.SetEmissionColor(c);
    color.SetShininess(0.0f);
    return color;
}

bool Near(const Pixel& a, const Pixel& b, int tolerance = 2)
{
    // The limit is inclusive and each channel has to meet it: with a tolerance of 3, 131 is near
    // 128 and 132 is not, and one channel outside is enough to fail.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class Swatch : public colors_test::ColorsTest {
protected:
    CColorSwatchWnd* Make(wxSize size, int id = 120)
    {
        auto* swatch = new CColorSwatchWnd;
        EXPECT_TRUE(swatch->Create("swatch", 0, wxRect(wxPoint(10, 10), size), m_host, id));
        return swatch;
    }
    // Whether the pixel differs from the grey background.
    static bool OnSphere(const wxImage& image, int x, int y)
    {
        // A sphere pixel has to differ from 128 by more than 3 in at least one channel to be seen,
        // so a mid-grey material would be taken for background.
        return !Near(PixelAt(image, x, y), {128, 128, 128}, 3);
    }
};

TEST_F(Swatch, EmptySwatchPaintsOnlyItsBackgroundInsideItsEdge)
{
    CColorSwatchWnd* swatch = Make({64, 48});
    EXPECT_EQ(swatch->GetSwatchClientSize(), wxSize(60, 44)) << "2 pixels of edge a side";
    ShowFrame();
    for (bool white : {false, true}) {
        // Assigns the whole flag word, so any other flag is cleared along with the background
        // choice.
        swatch->m_flags = white ? CColorSwatchWnd::whiteBackground : 0u;
        const wxImage window = test::CaptureWindow(*swatch);
        const Pixel background = white ? Pixel{255, 255, 255} : Pixel{128, 128, 128};
        // Covers the 60 by 44 area inside the edge, x from 2 to 61 and y from 2 to 45. ASSERT
        // stops at the first wrong pixel, which avoids up to 2640 failures for one fault.
        for (int y = 2; y < 46; ++y)
            for (int x = 2; x < 62; ++x)
                ASSERT_TRUE(Near(PixelAt(window, x, y), background, 1))
                    << x << "," << y << " " << ToString(PixelAt(window, x, y)) << " white " << white;
    }
}

// The off-screen surface costs a context: an empty swatch never builds one, however
// often it is laid out, and a coloured one builds it at its first render at the rendered
// area's size and again after a size change.
TEST_F(Swatch, SurfaceIsBuiltByTheFirstColouredRenderAtTheAreaSize)
{
    CColorSwatchWnd* swatch = Make({64, 48});
    // Hands the size event to the swatch directly, so its layout has run when the call returns,
    // whenever the toolkit delivers its own event.
    const auto resize = [swatch](wxSize size) {
        swatch->SetSize(size);
        wxSizeEvent event(size, swatch->GetId());
        swatch->GetEventHandler()->ProcessEvent(event);
    };
    resize({84, 64});
    resize({104, 84});
    const wxImage empty = swatch->RenderPicture();
    ASSERT_TRUE(empty.IsOk());
    // The last size was 104 by 84, and 2 pixels of edge on each side leave 100 by 80.
    ASSERT_EQ(empty.GetSize(), wxSize(100, 80));
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(PixelAt(empty, x, y), (Pixel{128, 128, 128})) << x << "," << y;
    EXPECT_EQ(swatch->GetSurface()->GetRenderingDIBInfo(), nullptr) << "an empty swatch builds no surface";

    swatch->SetMaterialColor(Diffuse(1.0f, 1.0f, 0.0f, 1.0f));
    const wxImage large = swatch->RenderPicture();
    EXPECT_EQ(swatch->GetSurface()->GetDIBWidth(), 100.0);
    EXPECT_EQ(swatch->GetSurface()->GetDIBHeight(), 80.0);
    EXPECT_TRUE(OnSphere(large, 50, 40));
    EXPECT_TRUE(OnSphere(large, 50, 3)) << "the sphere fills the height";

    resize({64, 48});
    const wxImage small = swatch->RenderPicture();
    ASSERT_EQ(small.GetSize(), wxSize(60, 44));
    EXPECT_EQ(swatch->GetSurface()->GetDIBWidth(), 60.0);
    EXPECT_EQ(swatch->GetSurface()->GetDIBHeight(), 44.0);
    EXPECT_TRUE(OnSphere(small, 30, 3)) << "the sphere fills the new height";
    // A sphere that fills the height of 44 has a radius of 22 around x = 30 and starts near x = 8,
    // so x = 2 is still background.
    EXPECT_FALSE(OnSphere(small, 2, 22)) << "left end";
}

TEST_F(Swatch, TranslucentColourShowsTheWhiteCoreAndOpaqueDrawsNone)
{
    CColorSwatchWnd* swatch = Make({84, 84});
    swatch->SetMaterialColor(Diffuse(0.0f, 0.0f, 1.0f, 1.0f));
    // One swatch renders both colours in turn, so the second picture also shows that nothing of
    // the opaque sphere stays behind.
    const wxImage opaque = swatch->RenderPicture();
    swatch->SetMaterialColor(Diffuse(0.0f, 0.0f, 1.0f, 0.4f));
    const wxImage translucent = swatch->RenderPicture();
    // The same picture again: a second render does not change it.
    EXPECT_TRUE(std::equal(translucent.GetData(), translucent.GetData() + 80 * 80 * 3, swatch->RenderPicture().GetData()));
    // Saving needs a PNG handler, and wxImage takes ownership of the one added here. The result of
    // SaveFile is not checked, so the test does not depend on the file.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    translucent.SaveFile(test::OutputPath("swatch-translucent.png").string(), wxBITMAP_TYPE_PNG);

    const Pixel opaqueCentre = PixelAt(opaque, 40, 40);
    const Pixel core = PixelAt(translucent, 40, 40);
    const Pixel rim = PixelAt(translucent, 40, 8); // inside the sphere, outside the core
    // Zero red also rules out the background showing through, since grey 128 would add red to a
    // translucent pixel.
    EXPECT_EQ(opaqueCentre.r, 0) << ToString(opaqueCentre) << " a blue sphere shows no white core";
    EXPECT_EQ(opaqueCentre.g, 0) << ToString(opaqueCentre);
    EXPECT_GT(opaqueCentre.b, 60) << ToString(opaqueCentre);
    // Outside the core the grey background shows through the blue: 60 % of 128 in red
    // and green. At the centre the white core adds to both.
    EXPECT_NEAR(rim.r, 77, 3) << ToString(rim);
    EXPECT_NEAR(rim.g, 77, 3) << ToString(rim);
    EXPECT_GT(core.r, rim.r + 15) << ToString(core) << " against " << ToString(rim);
    EXPECT_GT(core.g, rim.g + 15) << ToString(core) << " against " << ToString(rim);
    EXPECT_NE(PixelAt(translucent, 40, 8), PixelAt(translucent, 1, 1)) << "the rim is on the sphere";
}

TEST_F(Swatch, SphereFillsTheNarrowerSide)
{
    struct Case {
        wxSize size;
        bool wide;
    };
    // The areas come to 160 by 80 and 80 by 160. In the wide one the sphere is about 80 across
    // around x = 80, so it spans roughly 40 to 120 and leaves x = 3 and x = 156 as background.
    for (const Case& c : {Case{{164, 84}, true}, Case{{84, 164}, false}}) {
        CColorSwatchWnd* swatch = Make(c.size);
        swatch->SetMaterialColor(Diffuse(1.0f, 1.0f, 0.0f, 1.0f));
        const wxImage picture = swatch->RenderPicture();
        const int w = picture.GetWidth(), h = picture.GetHeight();
        // Along the narrower side the sphere reaches within a few pixels of both edges;
        // along the longer side the ends stay background.
        if (c.wide) {
            EXPECT_TRUE(OnSphere(picture, w / 2, 3)) << "top";
            EXPECT_TRUE(OnSphere(picture, w / 2, h - 4)) << "bottom";
            EXPECT_FALSE(OnSphere(picture, 3, h / 2)) << "left end";
            EXPECT_FALSE(OnSphere(picture, w - 4, h / 2)) << "right end";
        } else {
            EXPECT_TRUE(OnSphere(picture, 3, h / 2)) << "left";
            EXPECT_TRUE(OnSphere(picture, w - 4, h / 2)) << "right";
            EXPECT_FALSE(OnSphere(picture, w / 2, 3)) << "top end";
            EXPECT_FALSE(OnSphere(picture, w / 2, h - 4)) << "bottom end";
        }
        EXPECT_FALSE(OnSphere(picture, 0, 0)) << "corner";
        // Make gives each swatch the same place and the same default id, so this one goes before
        // the next is created.
        swatch->Destroy();
    }
}

TEST_F(Swatch, DropsTakeColoursButNeverItsOwnOrForeignOnes)
{
    CColorSwatchWnd* swatch = Make({60, 60});
    colors_test::NotifyRecorder recorder(m_frame);
    EXPECT_EQ(swatch->DropEffectFor(PaletteColorDragFormat()), wxDragNone) << "drops are off by default";
    swatch->m_flags |= CColorSwatchWnd::acceptsDrops;

    EXPECT_EQ(swatch->DropEffectFor(wxDataFormat("Some Other Format")), wxDragNone);
    EXPECT_EQ(swatch->DropEffectFor(wxDataFormat(wxDF_UNICODETEXT)), wxDragNone);
    EXPECT_FALSE(swatch->DropPayload(wxDataFormat(wxDF_UNICODETEXT), {1, 2, 3, 4}));
    EXPECT_EQ(swatch->DropEffectFor(ColorDragFormat()), wxDragCopy);
    // Sets by hand the flag that marks a drag started by this swatch. Both the effect query and
    // the drop itself have to refuse while it is set, and it is cleared below because the later
    // drops would be refused too.
    swatch->m_flags |= CColorSwatchWnd::dragging;
    EXPECT_EQ(swatch->DropEffectFor(ColorDragFormat()), wxDragNone) << "its own colour";
    EXPECT_FALSE(swatch->DropPayload(ColorDragFormat(), StoreColorPayload(Diffuse(1, 0, 0, 1))));
    swatch->m_flags &= ~CColorSwatchWnd::dragging;

    // A palette colour into the empty swatch, then a library colour over it.
    ASSERT_TRUE(swatch->DropPayload(PaletteColorDragFormat(), StorePaletteColorPayload(0x0000FF)));
    // A palette colour carries no name, so the swatch makes one from percentages: 0x0000FF has red
    // 255 in the low byte, which gives R100 G0 B0.
    EXPECT_EQ(swatch->GetLightColor().GetName(), "Palette Color - R100 G0 B0");
    EXPECT_EQ(swatch->GetLightColor().GetDiffuseColor().GetRGBColorRef(), 0x0000FFu);
    const wxImage red = swatch->RenderPicture();
    // A 60-pixel swatch has a 56-pixel picture, so (28, 28) is its centre.
    const Pixel centre = PixelAt(red, 28, 28);
    EXPECT_GT(centre.r, 100) << ToString(centre);
    EXPECT_LT(centre.g, 40) << ToString(centre);
    EXPECT_LT(centre.b, 40) << ToString(centre);

    CNamedColor sea = Diffuse(0.0f, 0.5f, 0.5f, 1.0f);
    sea.SetName("Sea");
    ASSERT_TRUE(swatch->DropPayload(ColorDragFormat(), StoreColorPayload(sea)));
    EXPECT_EQ(swatch->GetLightColor().GetName(), "Sea");

    // A damaged payload is refused and changes nothing.
    std::vector<unsigned char> cut = StoreColorPayload(sea);
    cut.resize(40);
    EXPECT_FALSE(swatch->DropPayload(ColorDragFormat(), cut));
    EXPECT_FALSE(swatch->DropPayload(PaletteColorDragFormat(), {1, 2}));
    EXPECT_EQ(swatch->GetLightColor().GetName(), "Sea");
    // Two codes for the two accepted drops: 0x40D for the one that filled the empty swatch, 0x40C
    // for the one that replaced its colour. The refused drops sent nothing.
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0x40D, 0x40C}));
}

SERIAL_TEST_F(Swatch, ClicksAndDoubleClicksNotifyWithRealInput)
{
    CColorSwatchWnd* empty = Make({60, 60}, 130);
    CColorSwatchWnd* swatch = Make({60, 60}, 120);
    // Make puts both swatches at (10, 10), where they would cover each other and a click could
    // reach the wrong one. The first ends at x = 70, so x = 100 is clear of it.
    swatch->Move(100, 10);
    colors_test::NotifyRecorder recorder(m_frame);
    ShowFrame();

    colors_test::ClickAt(empty, {30, 30});
    EXPECT_TRUE(recorder.Codes().empty()) << "an empty swatch neither drags nor reports clicks";

    swatch->SetMaterialColor(Diffuse(0.0f, 1.0f, 0.0f, 1.0f));
    colors_test::ClickAt(swatch, {30, 30});
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0x40E, 0})) << "the drag of the press ends, then the click";

    // A double-click with editing on: the Edit Color dialog opens on its colour; OK.
    recorder.Clear();
    swatch->m_flags |= CColorSwatchWnd::editOnDoubleClick;
    // The colour from Diffuse has no name, so the dialog is expected to show an empty one.
    // Starting from "unset" keeps that apart from a dialog that never opened.
    std::string shownName = "unset";
    colors_test::WhenDialogOpens<CEditColorDlg>([&](CEditColorDlg& dialog) {
        shownName = dialog.GetColor().GetName();
        dialog.GetNameEdit()->ChangeValue("Edited");
        colors_test::PressButton(&dialog, kIdOk);
    });
    colors_test::DoubleClickAt(swatch, {30, 30});
    ASSERT_TRUE(test::PumpUntil([&] { return recorder.Codes().size() >= 4; })) << ::testing::PrintToString(recorder.Codes());
    // The wait above ends as soon as four codes are in. This pause lets a surplus code arrive, so
    // the exact comparison that follows can catch it.
    test::Settle(std::chrono::milliseconds(200));
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0x40E, 0, 0x40C, 5}));
    EXPECT_EQ(swatch->GetMaterialColor().GetName(), "Edited");
    EXPECT_EQ(shownName, "");

    // An empty swatch with editing on gets the edited colour as a new one (0x40D).
    recorder.Clear();
    empty->m_flags |= CColorSwatchWnd::editOnDoubleClick;
    colors_test::WhenDialogOpens<CEditColorDlg>([&](CEditColorDlg& dialog) {
        dialog.GetNameEdit()->ChangeValue("New");
        colors_test::PressButton(&dialog, kIdOk);
    });
    colors_test::DoubleClickAt(empty, {30, 30});
    ASSERT_TRUE(test::PumpUntil([&] { return !recorder.Codes().empty(); }));
    // The first code is enough here, because an empty swatch sends neither a drag end nor a click
    // ahead of it.
    EXPECT_EQ(recorder.Codes().front(), 0x40D);
    EXPECT_FALSE(empty->m_flags & CColorSwatchWnd::holdsColor) << "the edit does not fill the swatch";
}

} // namespace
