// The picture page: the lists that follow the export type and depth, dithering with the
// program's palette, custom against predefined resolution, the JPEG slider's scale, the
// stored values behind disabled controls, and Finish handing the settings over.
#include "picture/CPicturePage.h"
#include "shell/WizardFixture.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>

namespace {

using wizard_test::PageTest;
using P = CPicturePage;

// Each test opens a page on chosen settings, replays a user's choices, then compares what the
// controls show with what GetWorkingData holds. The two can differ on purpose: a disabled control
// may look empty while its stored value stays.
class PicturePageTest : public PageTest {
protected:
    // The settings go into the document first because the page gets them only through the document
    // it is given. A test must therefore fill in its CBitmapData before calling this.
    std::unique_ptr<CPicturePage> Open(const CBitmapData& settings)
    {
        m_doc->SetBitmapData(&settings);
        return std::make_unique<CPicturePage>(m_frame, m_doc.get(), nullptr, 0);
    }
    static wxString Selected(CPicturePage& page, int id) { return page.GetChoice(id)->GetStringSelection(); }
    // Acts like a user picking an entry. Selecting by code sends no event in wxWidgets, so the
    // event is built and processed here; without it the page would not react. The enabled state is
    // not checked, so a test can also drive a locked list.
    static void Choose(CPicturePage& page, int id, const wxString& text)
    {
        // A missing entry ends only this helper, not the calling test, so later expectations still
        // run and may fail as a consequence.
        ASSERT_TRUE(page.GetChoice(id)->SetStringSelection(text)) << text;
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(page.GetChoice(id));
        page.GetChoice(id)->GetEventHandler()->ProcessEvent(event);
    }
    // IsEnabled also looks at the parents, so a control inside a disabled parent counts as
    // disabled. The id must exist on the page, as the found window is used directly.
    static bool Enabled(CPicturePage& page, int id) { return page.FindWindow(id)->IsEnabled(); }
};

TEST_F(PicturePageTest, TheDepthListFollowsTheExportType)
{
    CBitmapData settings;
    settings.m_pictureType = CBitmapData::typeGif;
    // A depth that the GIF list does not offer: opening the page alone must bring 24 down to 8, in
    // the working data as well as in the list.
    settings.m_colorDepth = 24;
    auto page = Open(settings);
    EXPECT_EQ(Selected(*page, P::IDC_EXPORT_TYPE), "Compuserve GIF (*.gif)");
    EXPECT_EQ(page->GetChoice(P::IDC_COLOR_DEPTH)->GetCount(), 2u);
    EXPECT_EQ(Selected(*page, P::IDC_COLOR_DEPTH), "256 Colors (8 bpp)");
    EXPECT_EQ(page->GetWorkingData().m_colorDepth, 8);
    EXPECT_TRUE(Enabled(*page, P::IDC_DITHER));
    EXPECT_TRUE(Enabled(*page, P::IDC_PALETTE));
    EXPECT_TRUE(Enabled(*page, P::IDC_TRANSPARENT));

    // JPEG from 256 colours goes to true colour; its list has two entries.
    Choose(*page, P::IDC_EXPORT_TYPE, "JPEG File Interchange Format (*.jpg)");
    EXPECT_EQ(Selected(*page, P::IDC_COLOR_DEPTH), "16.7M Colors (24 bpp)");
    EXPECT_EQ(page->GetChoice(P::IDC_COLOR_DEPTH)->GetCount(), 2u);
    EXPECT_FALSE(Enabled(*page, P::IDC_DITHER));
    EXPECT_EQ(page->GetChoice(P::IDC_DITHER)->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(Enabled(*page, P::IDC_TRANSPARENT));
    EXPECT_TRUE(Enabled(*page, P::IDC_PROGRESSIVE));
    EXPECT_TRUE(Enabled(*page, P::IDC_JPEG_SLIDER));

    // JPEG from gray scale keeps gray scale.
    Choose(*page, P::IDC_EXPORT_TYPE, "Windows Bitmap (*.bmp)");
    EXPECT_EQ(page->GetChoice(P::IDC_COLOR_DEPTH)->GetCount(), 4u);
    Choose(*page, P::IDC_COLOR_DEPTH, "Gray Scale (8 bpp)");
    // Gray scale and 256 colours are both 8 bits deep, so the depth cannot tell them apart. This
    // flag does, and it decides whether a change to JPEG keeps 8 or goes to 24.
    EXPECT_EQ(page->GetWorkingData().m_grayScale, 1);
    Choose(*page, P::IDC_EXPORT_TYPE, "JPEG File Interchange Format (*.jpg)");
    EXPECT_EQ(Selected(*page, P::IDC_COLOR_DEPTH), "Gray Scale (8 bpp)");
    EXPECT_EQ(page->GetWorkingData().m_colorDepth, 8);

    // 65K colours do not exist for PNG: the depth becomes 24.
    Choose(*page, P::IDC_EXPORT_TYPE, "Windows Bitmap (*.bmp)");
    Choose(*page, P::IDC_COLOR_DEPTH, "65K Colors (16 bpp)");
    Choose(*page, P::IDC_EXPORT_TYPE, "Portable Network Graphics (*.png)");
    EXPECT_EQ(Selected(*page, P::IDC_COLOR_DEPTH), "16.7M Colors (24 bpp)");
    EXPECT_EQ(page->GetWorkingData().m_colorDepth, 24);
}

TEST_F(PicturePageTest, KorvaneDitherTakesThePaletteAndLocksIt)
{
    CBitmapData settings;
    // Starts from a palette other than Korvane, so the change below can come only from the dither
    // choice.
    settings.m_palette = CBitmapData::paletteFixed;
    auto page = Open(settings);
    EXPECT_TRUE(Enabled(*page, P::IDC_SOLID_BACKGROUND));
    Choose(*page, P::IDC_DITHER, "Korvane");
    EXPECT_EQ(page->GetWorkingData().m_dither, CBitmapData::ditherKorvane);
    EXPECT_EQ(page->GetWorkingData().m_palette, CBitmapData::paletteKorvane);
    EXPECT_FALSE(Enabled(*page, P::IDC_PALETTE));
    EXPECT_EQ(Selected(*page, P::IDC_PALETTE), "Korvane");

    // An optimised palette turns the solid background off without forgetting it.
    Choose(*page, P::IDC_DITHER, "Ordered");
    // The dither had to leave Korvane first, since a user cannot reach the palette list while that
    // dither locks it.
    Choose(*page, P::IDC_PALETTE, "Optimized");
    auto* solid = static_cast<wxCheckBox*>(page->FindWindow(P::IDC_SOLID_BACKGROUND));
    EXPECT_FALSE(solid->IsEnabled());
    EXPECT_FALSE(solid->GetValue());
    // The test never sets this flag, so it relies on 1 being the default of CBitmapData. The box
    // shows unchecked while the stored value stays 1.
    EXPECT_EQ(page->GetWorkingData().m_solidBackground, 1);
}

TEST_F(PicturePageTest, ACustomResolutionLocksThePredefinedList)
{
    CBitmapData settings;
    settings.m_predefinedResolution = 300;
    auto page = Open(settings);
    EXPECT_EQ(Selected(*page, P::IDC_PREDEFINED_RESOLUTION), "300 ppi");
    EXPECT_EQ(EditText(page.get(), P::IDC_CUSTOM_RESOLUTION), "");
    EXPECT_TRUE(page->GetChoice(P::IDC_PREDEFINED_RESOLUTION)->GetString(0).StartsWith("Match Display ("));

    auto* edit = static_cast<wxTextCtrl*>(page->FindWindow(P::IDC_CUSTOM_RESOLUTION));
    edit->SetValue("450"); // sends the text event
    EXPECT_EQ(page->GetWorkingData().m_customResolution, 450);
    EXPECT_FALSE(Enabled(*page, P::IDC_PREDEFINED_RESOLUTION));
    EXPECT_EQ(page->GetChoice(P::IDC_PREDEFINED_RESOLUTION)->GetSelection(), wxNOT_FOUND);
    // The page updates its controls in response to the typing, and that must not overwrite the
    // text being typed.
    EXPECT_EQ(edit->GetValue(), "450");

    edit->SetValue("");
    EXPECT_EQ(page->GetWorkingData().m_customResolution, 0);
    EXPECT_TRUE(Enabled(*page, P::IDC_PREDEFINED_RESOLUTION));
    // The 300 was kept while the list showed no selection, so clearing the custom value brings it
    // back.
    EXPECT_EQ(Selected(*page, P::IDC_PREDEFINED_RESOLUTION), "300 ppi");

    // The text is read from the list because only its beginning is fixed above. This entry is
    // stored as 0, the others as their ppi number.
    Choose(*page, P::IDC_PREDEFINED_RESOLUTION, page->GetChoice(P::IDC_PREDEFINED_RESOLUTION)->GetString(0));
    EXPECT_EQ(page->GetWorkingData().m_predefinedResolution, 0);
    Choose(*page, P::IDC_PREDEFINED_RESOLUTION, "1200 ppi");
    EXPECT_EQ(page->GetWorkingData().m_predefinedResolution, 1200);
    // A stored value outside the list shows the first entry.
    settings.m_predefinedResolution = 123;
    auto other = Open(settings);
    EXPECT_EQ(other->GetChoice(P::IDC_PREDEFINED_RESOLUTION)->GetSelection(), 0);
}

// The two directions are not exact inverses: quality 255 shows as position 100, which gives back
// 254, and quality 128 shows as 49 although position 50 gives 128. A change of rounding on either
// side shows up here.
TEST_F(PicturePageTest, TheJpegSliderSpansTheQualityRange)
{
    struct Case {
        int quality, position;
    };
    for (const Case c : {Case{2, 0}, Case{255, 100}, Case{128, 49}}) {
        SCOPED_TRACE(c.quality);
        CBitmapData settings;
        settings.m_pictureType = CBitmapData::typeJpeg;
        settings.m_colorDepth = 24;
        settings.m_jpegQuality = c.quality;
        auto page = Open(settings);
        EXPECT_EQ(static_cast<wxSlider*>(page->FindWindow(P::IDC_JPEG_SLIDER))->GetValue(), c.position);
    }
    EXPECT_EQ(P::QualityFromSlider(0), 2);
    EXPECT_EQ(P::QualityFromSlider(100), 254);
    EXPECT_EQ(P::QualityFromSlider(50), 128);
}

TEST_F(PicturePageTest, StoredFlagsOutliveTheirDisabledControlsAndFinishHandsThemOver)
{
    CBitmapData settings;
    settings.m_pictureType = CBitmapData::typeJpeg;
    settings.m_colorDepth = 24;
    settings.m_progressive = 1;
    auto page = Open(settings);
    auto* progressive = static_cast<wxCheckBox*>(page->FindWindow(P::IDC_PROGRESSIVE));
    EXPECT_TRUE(progressive->GetValue());
    Choose(*page, P::IDC_EXPORT_TYPE, "Tagged Image File (*.tif)");
    EXPECT_FALSE(progressive->IsEnabled());
    EXPECT_FALSE(progressive->GetValue());
    EXPECT_EQ(page->GetWorkingData().m_progressive, 1);
    Choose(*page, P::IDC_ANTIALIASING, "3x Supersample");

    // Clears the modified flag, so that a true value below can come only from OnWizardFinish.
    m_doc->Modify(false);
    page->OnWizardFinish();
    EXPECT_EQ(m_doc->GetBitmapData()->m_pictureType, CBitmapData::typeTiff);
    // The stored value is not the factor in the entry's name: "3x Supersample" is kept as 2.
    EXPECT_EQ(m_doc->GetBitmapData()->m_antiAliasing, 2);
    EXPECT_EQ(m_doc->GetBitmapData()->m_progressive, 1);
    EXPECT_TRUE(m_doc->IsModified());
    // Unchanged settings leave the document alone.
    m_doc->Modify(false);
    // The document already holds the same settings from the first Finish, so this second call must
    // not mark it modified.
    page->OnWizardFinish();
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(PicturePageTest, AnOlePictureHasOneTypeAndNoTypeOptions)
{
    CBitmapData settings;
    settings.m_pictureType = CBitmapData::typeOleImage;
    // This depth is kept for an OLE image, whereas a change to PNG turns 16 into 24.
    settings.m_colorDepth = 16;
    auto page = Open(settings);
    m_frame->Show();
    EXPECT_EQ(page->GetChoice(P::IDC_EXPORT_TYPE)->GetCount(), 1u);
    EXPECT_EQ(Selected(*page, P::IDC_EXPORT_TYPE), "OLE Image");
    EXPECT_FALSE(Enabled(*page, P::IDC_EXPORT_TYPE));
    EXPECT_EQ(Selected(*page, P::IDC_COLOR_DEPTH), "65K Colors (16 bpp)");
    // These controls are hidden, not just disabled as for the file types. IsShown reports the
    // window's own state and ignores its parents, so false means that the control itself was
    // hidden.
    for (int id : {P::IDC_SPECIFIC_OPTIONS, P::IDC_PROGRESSIVE, P::IDC_SOLID_BACKGROUND, P::IDC_TRANSPARENT,
                   P::IDC_JPEG_GROUP, P::IDC_JPEG_SLIDER})
        EXPECT_FALSE(page->FindWindow(id)->IsShown()) << id;
}

} // namespace
