// The Edit Material dialog: the repeat rate's box and spin, the checks of OK, a texture
// that cannot be read, Cancel, and the preview rendered again after a change.
#include "MaterialsFixture.h"

#include "controls/CImagePreviewButton.h"
#include "library/CEditMaterialDlg.h"
#include "material/CMaterialCategoryList.h"
#include "program/DialogIds.h"
#include "picturedata/PictureImage.h"
#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"
#include "program/ProgramGlobals.h"
#include "support/DialogLayout.h"
#include "support/BlankPng.h"
#include "support/ScreenCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <wx/imagpng.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <fstream>

using materials_test::MaterialsTest;

namespace {

// Adds a lookup for the dialog's text fields and a recorder for message boxes, so a test can type
// into the dialog and then check what was refused and why.
class EditMaterial : public MaterialsTest {
protected:
    // Gives null when the id is missing or belongs to another kind of control. The callers
    // dereference the result directly, so the id must be that of a text field.
    static wxTextCtrl* Text(wxWindow& dialog, int id) { return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id)); }
    // The texts of the message boxes shown from now on, each answered with OK.
    std::vector<std::string>& RecordMessages()
    {
        // The answerer stays installed after this call returns and holds a pointer to the fixture,
        // so it must not be called once the fixture is gone.
        SetMessageBoxAnswerer([this](const std::string& text, long) {
            m_messages.push_back(text);
            return wxOK;
        });
        // Returned by reference, so a caller sees later messages arrive and can clear the list
        // between cases.
        return m_messages;
    }
    std::vector<std::string> m_messages;
};

} // namespace

// Follows one rate through its three places: the box, the dialog's working material and the
// library's material, each of which changes at a different moment.
TEST_F(EditMaterial, RepeatRateShowsTwoDecimalsAndIsTakenOnFocusLoss)
{
    CMaterial* oak = AddMaterial("Wood", "Oak");
    CGLTextureParameters parameters;
    parameters.SetRepeatRate(2.5);
    oak->SetGLTextureParameters(parameters);
    CEditMaterialDlg dialog(oak, 0, m_frame);
    EXPECT_EQ(Text(dialog, CEditMaterialDlg::kRepeatRateId)->GetValue(), "2.50");
    auto* spin = dynamic_cast<wxSpinButton*>(dialog.FindWindow(CEditMaterialDlg::kRepeatSpinId));
    ASSERT_NE(spin, nullptr);
    // The spin counts in tenths, so a rate of 2.5 is position 25 and the top position of 1000 is a
    // rate of 100.
    EXPECT_EQ(spin->GetValue(), 25);
    EXPECT_EQ(spin->GetMax(), 1000);

    // Moving the spin changes only the text: position 37 shows as 3.70, while the working material
    // keeps 2.5 until the rate is taken.
    dialog.ShowSpinPosition(37);
    EXPECT_EQ(Text(dialog, CEditMaterialDlg::kRepeatRateId)->GetValue(), "3.70");
    EXPECT_DOUBLE_EQ(dialog.GetWorkingMaterial().GetGLTextureParameters()->GetRepeatRate(), 2.5);
    dialog.TakeRepeatRate();
    // 3.7 has no exact binary form, so it is compared with a tolerance, while 2.5 is exact and can
    // be compared directly.
    EXPECT_NEAR(dialog.GetWorkingMaterial().GetGLTextureParameters()->GetRepeatRate(), 3.7, 1e-6);
    // The library's material is untouched until OK.
    EXPECT_DOUBLE_EQ(oak->GetGLTextureParameters()->GetRepeatRate(), 2.5);
}

TEST_F(EditMaterial, ARepeatRateBeyondTheSpinsReachIsNotTakenAndOkNamesTheRange)
{
    CMaterial* oak = AddMaterial("Wood", "Oak");
    CGLTextureParameters parameters;
    parameters.SetRepeatRate(2.5);
    oak->SetGLTextureParameters(parameters);
    std::vector<std::string>& messages = RecordMessages();
    // One value is far above the range, one is below it, and one is only just over the limit of
    // 100.
    for (const char* typed : {"1e30", "-1", "100.01"}) {
        SCOPED_TRACE(typed);
        messages.clear();
        CEditMaterialDlg dialog(oak, 0, m_frame);
        // The steps run while the dialog is modal, and the call returns the code the dialog ended
        // with.
        const int answer = test::RunModal(dialog, [&] {
            Text(dialog, CEditMaterialDlg::kRepeatRateId)->SetValue(typed);
            dialog.TakeRepeatRate();
            // Taking the rate, as on focus loss, leaves the working material at its last good
            // value when the text is out of range.
            EXPECT_DOUBLE_EQ(dialog.GetWorkingMaterial().GetGLTextureParameters()->GetRepeatRate(), 2.5);
            colors_test::PressButton(&dialog, kIdOk);
            // A refused OK leaves the dialog modal, so it has to be ended here or the call would
            // never return. Had OK been accepted, the answer would be kIdOk and the check below
            // would fail.
            if (dialog.IsModal())
                dialog.EndModal(kIdCancel);
        });
        EXPECT_EQ(answer, kIdCancel);
        // Exactly one message is expected for the whole sequence, so taking the rate and pressing
        // OK do not both complain.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "The repeat rate must be a number from 0 to 100.");
        EXPECT_DOUBLE_EQ(oak->GetGLTextureParameters()->GetRepeatRate(), 2.5);
    }
    // A material stored with a larger rate opens with its spin at the top of its range.
    parameters.SetRepeatRate(1e30);
    // Set directly on the material, the rate goes round the dialog's range check. In tenths it
    // would be 1e31, more than an int can hold, so the spin must be limited to its maximum.
    oak->SetGLTextureParameters(parameters);
    CEditMaterialDlg dialog(oak, 0, m_frame);
    EXPECT_EQ(dynamic_cast<wxSpinButton*>(dialog.FindWindow(CEditMaterialDlg::kRepeatSpinId))->GetValue(), 1000);
}

// Each case opens a new dialog on the same material, types both names and presses OK. The result
// code then tells a refusal from an acceptance.
TEST_F(EditMaterial, OkChecksTheNamesAndStaysOpenOnARefusal)
{
    CMaterial* oak = AddMaterial("Wood", "Oak");
    AddMaterial("Wood", "Ash");
    std::vector<std::string>& messages = RecordMessages();
    struct Case {
        const char* name;
        const char* displayName;
        unsigned message; // 0: accepted
    };
    // The refused cases come first because they leave the material as it was. The accepted ones
    // write to it, and the last one renames it to "ash".
    const Case cases[] = {
        {"", "Oak wood", 3020},
        {"Oak", "", 3026},
        {"Ash", "Oak wood", 3021},
        {"Oak", "Oak wood", 0}, // its own name
        {"ash", "Pale", 0},     // differs from another's only in letter case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string("/") + c.displayName);
        messages.clear();
        CEditMaterialDlg dialog(oak, 0, m_frame);
        const int answer = test::RunModal(dialog, [&] {
            Text(dialog, CEditMaterialDlg::kNameId)->SetValue(c.name);
            Text(dialog, CEditMaterialDlg::kDisplayNameId)->SetValue(c.displayName);
            colors_test::PressButton(&dialog, kIdOk);
            if (dialog.IsModal())
                dialog.EndModal(kIdCancel);
        });
        // For a refusal the code is the kIdCancel given by the steps above, and the one message
        // must be the string with the case's number.
        if (c.message) {
            EXPECT_EQ(answer, kIdCancel);
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], LoadAppString(c.message));
        } else {
            EXPECT_EQ(answer, kIdOk);
            EXPECT_TRUE(messages.empty());
            // On acceptance the edit has reached the library's own material, not only the dialog's
            // working one.
            EXPECT_EQ(oak->GetName(), c.name);
            EXPECT_EQ(oak->GetDisplayName(), c.displayName);
        }
    }
}

TEST_F(EditMaterial, TexturesAndCancel)
{
    CMaterial* oak = AddMaterial("Wood", "Oak");
    // A copy taken before the dialog exists, to compare with after Cancel.
    const CGLColor before = oak->GetGLColor();
    test::TempDir folder;
    const std::string bad = (folder.Path() / "bad.png").string();
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the dialog tries to read it.
    std::ofstream(bad) << "not a picture";
    const std::string large = (folder.Path() / "large.png").string();
    // 9000 x 9000 is 81,000,000 pixels, against a limit of 8192 x 8192, which is 67,108,864.
    test::WriteBlankPng(large, 9000, 9000); // over the pixels a texture takes
    const std::string good = (folder.Path() / "good.png").string();
    // Saving a PNG needs its handler. It is added only if absent, and wxImage then owns it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage picture(16, 16);
    // One flat colour, so that its pixels can be recognised in the screen capture below.
    picture.SetRGB(wxRect(0, 0, 16, 16), 10, 200, 30);
    ASSERT_TRUE(picture.SaveFile(good, wxBITMAP_TYPE_PNG));

    CEditMaterialDlg dialog(oak, 0, m_frame);
    dialog.Show();
    // The capture reads what is on screen, so the window must really be up before it is taken.
    ASSERT_TRUE(test::PumpUntil([&] { return dialog.IsShownOnScreen(); }));
    wxWindow* preview = dialog.FindWindow(CEditMaterialDlg::kTextureId);
    ASSERT_NE(preview, nullptr);
    // The green of the picture as the texture's preview window shows it.
    const auto greenShown = [&](const std::string& png) {
        // Counts pixels within 7 of the picture's colour in each channel: red 3 to 17, green 193
        // to 207 and blue 23 to 37. The margin allows for small changes in drawing.
        const wxImage shown = test::CaptureWindow(*preview, png);
        int green = 0;
        for (int y = 0; y < shown.GetHeight(); ++y)
            for (int x = 0; x < shown.GetWidth(); ++x)
                green += std::abs(shown.GetRed(x, y) - 10) < 8 && std::abs(shown.GetGreen(x, y) - 200) < 8 &&
                         std::abs(shown.GetBlue(x, y) - 30) < 8;
        return green;
    };
    dialog.LoadTexture(good);
    CGLTexture* texture = dialog.GetWorkingMaterial().GetGLTexture();
    EXPECT_TRUE(texture->IsDefined());
    // The texture is named after the file, without folder or extension.
    EXPECT_EQ(texture->GetName(), "good");
    EXPECT_TRUE(dialog.GetTexturePreview()->HasPicture());
    // Kept as the measure for the refused loads, after which the preview must show exactly as many
    // matching pixels.
    const int shownGood = greenShown("edit-material-texture.png");
    EXPECT_GT(shownGood, 100);
    // A file that is no picture, or a picture over the limit, is refused with its name
    // and cause; the texture chosen before it stays, in the material and on screen.
    const std::vector<std::string>& messages = RecordMessages();
    const std::string refused = "\ncould not be loaded.\n\n";
    for (const std::string& path : {bad, large}) {
        SCOPED_TRACE(path);
        // This is the vector that messages refers to. That reference is const, so the clearing
        // goes through the member.
        m_messages.clear();
        dialog.LoadTexture(path);
        ASSERT_EQ(messages.size(), 1u);
        // rfind with position 0 matches only at the start, so this tests a prefix. The cause that
        // follows differs between the two files.
        EXPECT_EQ(messages[0].rfind("Error Loading Picture:\n\nThe picture file\n" + path + refused, 0), 0u)
            << messages[0];
        EXPECT_TRUE(texture->IsDefined());
        EXPECT_NE(texture->GetImage(), nullptr);
        EXPECT_EQ(texture->GetName(), "good");
        EXPECT_TRUE(dialog.GetTexturePreview()->HasPicture());
        EXPECT_EQ(greenShown("edit-material-texture-kept.png"), shownGood);
    }
    // The large picture is the last one in the loop, so the latest message is about it, and here
    // the whole text is checked, cause included.
    EXPECT_EQ(messages.back(), "Error Loading Picture:\n\nThe picture file\n" + large + refused +
                                   "The picture is 9000 x 9000 pixels. A backdrop, texture or background picture "
                                   "may have at most 67 million pixels (8192 x 8192).");
    // Takes out the recorder, so it no longer collects messages for the rest of the test.
    SetMessageBoxAnswerer({});
    // Hidden first, because the same dialog is shown again below, this time as a modal one.
    dialog.Hide();

    // Cancel after a colour and a texture changed: the library's material is as it was.
    dialog.LoadTexture(good);
    CGLColor blue;
    CColor color;
    color.SetColor(0.0f, 0.0f, 1.0f, 1.0f);
    blue.SetDiffuseColor(color);
    dialog.GetWorkingMaterial().SetGLColor(blue);
    EXPECT_NE(test::RunModal(dialog, [&] { colors_test::PressButton(&dialog, kIdCancel); }), kIdOk);
    // The material had no texture to begin with, so one being defined now would mean the dialog
    // had written through to it.
    EXPECT_FALSE(oak->GetGLTexture()->IsDefined());
    float now[4], then[4];
    oak->GetGLColor().GetDiffuseColor().GetRGBAColors(now);
    before.GetDiffuseColor().GetRGBAColors(then);
    // Wrapped in vectors so that the four components are compared by value. Comparing the arrays
    // directly would compare their addresses.
    EXPECT_EQ(std::vector<float>(now, now + 4), std::vector<float>(then, then + 4));
}

TEST_F(EditMaterial, ThePreviewIsRenderedAgainAfterAColourChange)
{
    ListShapesFont();
    WriteMaterial("Metal", "Red", 1.0f, 0.0f, 0.0f);
    LoadLibrary();
    CMaterial* red = g_materialCategories->FindMaterial("Red");
    ASSERT_NE(red, nullptr);
    CEditMaterialDlg dialog(red, 0, m_frame);
    // Classifies the preview's pixels by which of blue and red leads by more than 60. Greys and
    // weak tints count as neither: (200, 40, 40) is reddish, (120, 100, 100) is not.
    const auto blueness = [&] {
        const wxImage image = PictureToImage(dialog.GetWorkingMaterial().GetPreviewImage()->GetBitmap().GetBitmap());
        int blue = 0, reddish = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                blue += image.GetBlue(x, y) > image.GetRed(x, y) + 60;
                reddish += image.GetRed(x, y) > image.GetBlue(x, y) + 60;
            }
        return std::pair(blue, reddish);
    };
    const auto [blueBefore, redBefore] = blueness();
    // Makes sure the picture is clearly red at the start, so that the drop in red checked later
    // means something.
    EXPECT_GT(redBefore, 200);
    CGLColor blue;
    CColor color;
    color.SetColor(0.0f, 0.0f, 1.0f, 1.0f);
    // Ambient and diffuse are both changed, so neither of them keeps the old red in the picture.
    blue.SetAmbientColor(color);
    blue.SetDiffuseColor(color);
    dialog.GetWorkingMaterial().SetGLColor(blue);
    // The colour was set on the working material without using the dialog's controls, so the new
    // picture is asked for explicitly.
    dialog.RegeneratePreview();
    const auto [blueAfter, redAfter] = blueness();
    EXPECT_GT(blueAfter, blueBefore + 200);
    // The red must fall below a quarter: from 400 reddish pixels, for example, to fewer than 100.
    EXPECT_LT(redAfter, redBefore / 4);
    EXPECT_TRUE(dialog.GetMaterialPreview()->HasPicture());
}

TEST_F(EditMaterial, EveryControlShowsWholeAtTheDefaultFontAndAtOneAndAHalfTimesIt)
{
    CMaterial* oak = AddMaterial("Wood", "Oak");
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        // Made before the dialog, so that the controls are laid out with the scaled font, and
        // destroyed after it at the end of each pass.
        const test::DesktopFontScale font(scale);
        CEditMaterialDlg dialog(oak, 0, m_frame);
        dialog.Show();
        ASSERT_TRUE(test::PumpUntil([&] { return dialog.IsShownOnScreen(); }));
        // Being on screen does not mean the layout and drawing have finished, so a little more
        // time is given before anything is measured.
        test::Settle(std::chrono::milliseconds(300));
        // The colour's swatch and its Change button side by side, not one over the other.
        wxWindow* swatch = dialog.FindWindow(CEditMaterialDlg::kColorId);
        wxWindow* change = dialog.FindWindow(CEditMaterialDlg::kChangeColorId);
        ASSERT_TRUE(swatch && change);
        EXPECT_FALSE(swatch->GetScreenRect().Intersects(change->GetScreenRect()));
        // Compared with an empty list instead of testing for emptiness, so a failure prints the
        // faults found.
        EXPECT_EQ(test::LayoutFaults(dialog), std::vector<std::string>{});
        test::CaptureXWindow(dialog, scale == 1.0 ? "edit-material.png" : "edit-material-large-font.png");
        dialog.Hide();
    }
}
