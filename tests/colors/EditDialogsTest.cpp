// The Edit Color and Edit Palette dialogs: their edge cases as one table of runs, each
// driving the dialog while it is up and checking what it shows or gives back.
#include "colors/ColorsFixture.h"

#include "colors/CColorSwatchWnd.h"
#include "colors/CEditColorDlg.h"
#include "colors/CEditPaletteDlg.h"
#include "colors/ColorDragData.h"
#include "colors/PaletteButton.h"
#include "colors/RGBAColorButton.h"
#include "colors/CColorPalette.h"
#include "program/DialogIds.h"
#include "dialogs/AppMessageBox.h"
#include "support/ScreenCapture.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <functional>

namespace {

// Ambient and diffuse get the same alpha, which is what the dialog's single transparency slider
// opens with. The red parts differ (0.2 and 0.8), so a test can tell which of the two was copied.
CNamedColor Named(const std::string& name, float alpha, CColor emission = CColor())
{
    CNamedColor color(name);
    CColor c;
    c.SetColor(0.2f, 0.1f, 0.0f, alpha);
    color.SetAmbientColor(c);
    c.SetColor(0.8f, 0.4f, 0.2f, alpha);
    color.SetDiffuseColor(c);
    color.SetEmissionColor(emission);
    color.SetShininess(40.0f);
    return color;
}

// Moves a slider as the user would: its value, then its event.
void Slide(wxSlider* slider, int value)
{
    // SetValue sends no event in wx, so the dialog would not notice the change without the event
    // sent below.
    slider->SetValue(value);
    wxCommandEvent event(wxEVT_SLIDER, slider->GetId());
    event.SetInt(value);
    event.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(event);
}

void Check(wxCheckBox* box, bool on)
{
    // As with the slider, setting the value by code is silent; the event is what makes the dialog
    // act.
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetInt(on);
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

class EditDialogs : public colors_test::ColorsTest {};

TEST_F(EditDialogs, EditColorEdgeCases)
{
    CColor blue;
    blue.SetColor(0.0f, 0.0f, 1.0f, 1.0f);
    // One run of the dialog: drive is called while it is modal, result is the code the modal loop
    // must return, and check reads the dialog after the loop has ended but before the object is
    // destroyed. A null check is skipped.
    struct Case {
        const char* what;
        CNamedColor color;
        bool fromGLColor;
        std::function<void(CEditColorDlg&)> drive; // ends the dialog or leaves it open
        int result;
        std::function<void(const CEditColorDlg&)> check;
    };
    std::vector<std::string> messages;
    // Answers in place of a message box that would wait for a user, and keeps the text. It refers
    // to the local list, so it must not be called after the test body; TearDown removes it.
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        messages.push_back(text);
        return wxOK;
    });
    const std::vector<Case> cases = {
        {"alpha 0.5 opens the slider at 50; 100 makes wells and preview opaque", Named("Half", 0.5f), false,
         [](CEditColorDlg& d) {
             // The slider shows alpha as a percentage, so 0.5 gives 50 and its top end, 100, means
             // opaque.
             EXPECT_EQ(d.GetTransparencySlider()->GetValue(), 50);
             EXPECT_FLOAT_EQ(d.GetWell(CEditColorDlg::kDiffuseId)->GetAlphaPercent(), 50.0f);
             Slide(d.GetTransparencySlider(), 100);
             colors_test::PressButton(&d, kIdOk);
         },
         kIdOk,
         [](const CEditColorDlg& d) {
             // One slider move has to reach both wells, the returned colour and the preview. A
             // value left at 50 percent in one of them would make the dialog show something other
             // than it returns.
             EXPECT_FLOAT_EQ(d.GetWell(CEditColorDlg::kAmbientId)->GetAlphaPercent(), 100.0f);
             EXPECT_FLOAT_EQ(d.GetWell(CEditColorDlg::kDiffuseId)->GetAlphaPercent(), 100.0f);
             EXPECT_FLOAT_EQ(d.GetColor().GetDiffuseColor().GetAlpha(), 1.0f);
             EXPECT_FLOAT_EQ(d.GetColor().GetAmbientColor().GetAlpha(), 1.0f);
             EXPECT_FLOAT_EQ(d.GetPreview()->GetMaterialColor().GetDiffuseColor().GetAlpha(), 1.0f);
         }},
        {"Emits Light copies the diffuse colour, unchecked clears it to black", Named("Glow", 0.5f), false,
         [](CEditColorDlg& d) {
             EXPECT_FALSE(d.GetEmitsLight()->GetValue());
             Check(d.GetEmitsLight(), true);
             // The preview is read while the dialog is up, since the box must take effect at once
             // and not only on OK. Red 0.8 is the diffuse value; the ambient red would be 0.2.
             const CColor emission = d.GetPreview()->GetMaterialColor().GetEmissionColor();
             EXPECT_FLOAT_EQ(emission.GetRed(), 0.8f);
             EXPECT_FLOAT_EQ(emission.GetAlpha(), 0.5f) << "with its transparency";
             Check(d.GetEmitsLight(), false);
             colors_test::PressButton(&d, kIdOk);
         },
         kIdOk,
         [](const CEditColorDlg& d) {
             // Clearing has to reset the transparency terms as well as the colour, or the 0.5
             // copied with the diffuse colour would stay in the emission.
             const CColor emission = d.GetColor().GetEmissionColor();
             EXPECT_EQ(emission.GetRed(), 0.0f);
             EXPECT_EQ(emission.GetFirstTransparencyTerm(), 0.0f);
             EXPECT_EQ(emission.GetSecondTransparencyTerm(), 0.0f);
         }},
        {"pure blue emission opens checked", Named("Blue Glow", 1.0f, blue), false,
         [](CEditColorDlg& d) {
             // Red and green are zero here, so the box must be decided by more than the first
             // component.
             EXPECT_TRUE(d.GetEmitsLight()->GetValue());
             // The highlight slider takes the shininess unchanged: 40 from the helper above.
             EXPECT_EQ(d.GetHighlightSlider()->GetValue(), 40);
             d.EndModal(kIdCancel);
         },
         kIdCancel, nullptr},
        {"an empty name on a named colour shows 336 and stays open", Named("Named", 1.0f), false,
         [](CEditColorDlg& d) {
             // The first press is refused with a message and leaves the modal loop running; the
             // second, with a valid name, ends it. One run thus covers both the refusal and the
             // recovery.
             d.GetNameEdit()->ChangeValue("");
             colors_test::PressButton(&d, kIdOk);
             EXPECT_TRUE(d.IsModal()) << "still open";
             d.GetNameEdit()->ChangeValue("Renamed");
             colors_test::PressButton(&d, kIdOk);
         },
         kIdOk, [](const CEditColorDlg& d) { EXPECT_EQ(d.GetColor().GetName(), "Renamed"); }},
        {"a colour from a CGLColor takes an empty name", Named("", 1.0f), true,
         [](CEditColorDlg& d) {
             // Such a colour has no name to edit, so the field and its label are disabled and OK
             // must accept the empty text without a message.
             EXPECT_FALSE(d.GetNameEdit()->IsEnabled());
             EXPECT_FALSE(d.FindWindow(CEditColorDlg::kNameLabelId)->IsEnabled());
             colors_test::PressButton(&d, kIdOk);
         },
         kIdOk, [](const CEditColorDlg& d) { EXPECT_EQ(d.GetColor().GetName(), ""); }},
        {"a colour dropped on the preview brings its values and name", Named("Before", 1.0f), false,
         [](CEditColorDlg& d) {
             CNamedColor dropped = Named("Library Red", 0.75f);
             // Differs from the helper's 40, so the slider check proves that the shininess came
             // from the payload. Likewise the alpha of 0.75 must move the transparency slider from
             // 100 to 75.
             dropped.SetShininess(100.0f);
             ASSERT_TRUE(d.GetPreview()->DropPayload(ColorDragFormat(), StoreColorPayload(dropped)));
             EXPECT_EQ(d.GetNameEdit()->GetValue(), "Library Red");
             EXPECT_EQ(d.GetTransparencySlider()->GetValue(), 75);
             EXPECT_EQ(d.GetHighlightSlider()->GetValue(), 100);
             colors_test::PressButton(&d, kIdOk);
         },
         kIdOk, [](const CEditColorDlg& d) { EXPECT_EQ(d.GetColor().GetName(), "Library Red"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        // The cast picks the constructor that takes a CGLColor; without it a CNamedColor argument
        // would choose the named one in both branches.
        std::unique_ptr<CEditColorDlg> dialog =
            c.fromGLColor ? std::make_unique<CEditColorDlg>(m_frame, static_cast<const CGLColor&>(c.color), 1)
                          : std::make_unique<CEditColorDlg>(m_frame, c.color, 1);
        EXPECT_EQ(test::RunModal(*dialog, [&] { c.drive(*dialog); }), c.result);
        if (c.check)
            c.check(*dialog);
        // The number in the case's description decides whether a message is expected, so rewording
        // that text also changes this check. The other cases must show none.
        if (std::string(c.what).find("336") != std::string::npos) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].substr(0, 40), "The specified color name is invalid beca");
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
}

TEST_F(EditDialogs, EditPaletteWritesBackOnlyOnOk)
{
    CColorPalette palette(16, "Mine");
    // Set so that the last check can show that writing back keeps this flag.
    palette.SetEditable(1);
    std::vector<std::string> messages;
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        messages.push_back(text);
        return wxOK;
    });

    // Cell edits then Cancel: unchanged.
    {
        // The inner scope ends the dialog's life before the palette is checked, so a write made on
        // destruction would be caught too.
        CEditPaletteDlg dialog(&palette, m_frame);
        EXPECT_EQ(test::RunModal(dialog,
                                 [&] {
                                     EXPECT_EQ(dialog.GetNameEdit()->GetValue(), "Mine");
                                     dialog.GetPaletteButton()->DropPayload(
                                         PaletteColorDragFormat(), StorePaletteColorPayload(0x0000FF), {2, 2});
                                     // A drop at (2, 2) lands in the first cell. It changes the
                                     // dialog's working copy at once, while the palette itself
                                     // must wait for OK.
                                     EXPECT_EQ(dialog.GetWorkingCopy()->GetColor(0), 0x0000FFu);
                                     dialog.GetNameEdit()->ChangeValue("Other");
                                     dialog.EndModal(kIdCancel);
                                 }),
                  kIdCancel);
    }
    // White is what the new palette held in this entry; the red went no further than the working
    // copy.
    EXPECT_EQ(palette.GetColor(0), 0xFFFFFFu);
    EXPECT_EQ(palette.GetName(), "Mine");

    // An empty name: message 358 and the dialog stays; then OK writes everything back.
    CEditPaletteDlg dialog(&palette, m_frame);
    EXPECT_EQ(test::RunModal(dialog,
                             [&] {
                                 // Made before the refused OK, so the edit also has to survive the
                                 // message and still be there when the second OK writes back.
                                 dialog.GetPaletteButton()->DropPayload(PaletteColorDragFormat(),
                                                                        StorePaletteColorPayload(0x00FF00), {2, 2});
                                 dialog.GetNameEdit()->ChangeValue("");
                                 colors_test::PressButton(&dialog, kIdOk);
                                 EXPECT_TRUE(dialog.IsModal());
                                 dialog.GetNameEdit()->ChangeValue("Renamed");
                                 colors_test::PressButton(&dialog, kIdOk);
                             }),
              kIdOk);
    // One message for both runs together: the cancelled run must not have complained about
    // anything.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].substr(0, 45), "The specified palette name is invalid because");
    // The dialog object still exists here, so the palette was written by OK and not by the
    // dialog's destruction.
    EXPECT_EQ(palette.GetColor(0), 0x00FF00u);
    EXPECT_EQ(palette.GetName(), "Renamed");
    EXPECT_EQ(palette.IsEditable(), 1);
}

// Run under the sanitizer build, this shows that the dialog leaves nothing behind.
TEST_F(EditDialogs, EditColorOpensAndClosesTenTimes)
{
    // The result of one round is the input of the next, so even a small change of alpha on its way
    // through the slider would add up over the ten rounds.
    CNamedColor color = Named("Round", 0.5f);
    for (int i = 0; i < 10; ++i) {
        CEditColorDlg dialog(m_frame, color, i % 2);
        EXPECT_EQ(test::RunModal(dialog, [&] { colors_test::PressButton(&dialog, kIdOk); }), kIdOk);
        color = dialog.GetColor();
    }
    EXPECT_EQ(color.GetName(), "Round");
    EXPECT_FLOAT_EQ(color.GetDiffuseColor().GetAlpha(), 0.5f);
}

} // namespace
