// The Colors and Palettes Setup pages in a sheet of their own: their edge cases, the
// sheet's Cancel turning into Close, and the user's colours and palettes back after the
// program ends and starts again.
#include "colors/ColorsFixture.h"

#include "color/CNamedColorGroup.h"
#include "colors/CColorSwatchWnd.h"
#include "colors/CColors.h"
#include "colors/CEditColorDlg.h"
#include "colors/CEditPaletteDlg.h"
#include "colors/CPalettes.h"
#include "colors/ColorDragData.h"
#include "colors/PaletteButton.h"
#include "colors/CColorPalette.h"
#include "program/DialogIds.h"
#include "dialogs/AppMessageBox.h"
#include "program/ProgramGlobals.h"
#include "support/SetupSheet.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace {

// Drives the Colors and Palettes pages through their own buttons and checks the library's globals,
// the page's controls and the sheet's Close state after each step. A test opens a page with Sheet,
// answers the modal dialogs through PressWithDialog or a message box answerer set beforehand, and
// then compares g_colorGroups or g_colorPalettes with what the page shows. The pages edit those
// shared lists directly, so the order of steps within a test matters. The restart test closes each
// sheet before it opens the next or reloads the library.
class SetupPages : public colors_test::ColorsTest {
protected:
    // The sheet goes before the frame it stands over.
    void TearDown() override
    {
        m_sheet.Close();
        colors_test::ColorsTest::TearDown();
    }
    // A sheet of one page with the sheet's OK and Cancel.
    template <class Page>
    Page* Sheet()
    {
        return m_sheet.Open<Page>(m_frame);
    }
    // The sheet goes before the library it shows changes.
    void CloseSheet() { m_sheet.Close(); }
    bool Closes() const { return m_sheet.Closes(); }
    // The id has to belong to a child of the page, since the found window is used without a null
    // check.
    bool Enabled(wxWindow* page, int id) const { return page->FindWindow(id)->IsEnabled(); }
    static void Select(wxListBox* list, int index) { test::SelectListItem(list, index); }
    // Presses a page button whose Edit dialog is answered by `drive`.
    template <class Dialog>
    void PressWithDialog(wxWindow* page, int id, std::function<void(Dialog&)> drive)
    {
        // The answerer is registered before the press because the dialog is modal: the press does
        // not come back until `drive` has ended it, by OK or EndModal. That also keeps the
        // captured references valid while the dialog runs. If the button opens no dialog, `ran`
        // stays false and the test fails instead of passing unnoticed.
        bool ran = false;
        colors_test::WhenDialogOpens<Dialog>([&](Dialog& dialog) {
            ran = true;
            drive(dialog);
        });
        colors_test::PressButton(page, id);
        EXPECT_TRUE(ran);
    }
    // Looks the group up at each call, so a call after RestartLibrary reads the group that is in
    // the list then. A reference kept from before would not follow such a change.
    static CNamedColorGroup& UserColors() { return *g_colorGroups[static_cast<std::size_t>(g_userColorGroupIndex)]; }

    test::SetupSheet m_sheet;
};

TEST_F(SetupPages, ColorsAddEditAndRemoveTheUserColours)
{
    std::vector<long> asked;
    long answer = wxYES;
    // `answer` is captured by reference, so assigning it later switches the reply from Yes to No
    // and back without a new answerer. Only the first 32 characters of the text are compared; each
    // call also leaves its style in `asked`, which counts the questions.
    SetMessageBoxAnswerer([&](const std::string& text, long style) {
        asked.push_back(style);
        EXPECT_EQ(text.substr(0, 32), "Removing a color cannot be undon");
        return int(answer);
    });
    CColors* page = Sheet<CColors>();
    EXPECT_EQ(page->GetCurrentIndex(), -1);
    EXPECT_FALSE(page->GetPreview()->m_flags & CColorSwatchWnd::holdsColor) << "an empty group: an empty preview";
    EXPECT_FALSE(Enabled(page, CColors::kEditId));
    EXPECT_FALSE(Enabled(page, CColors::kRemoveId));
    EXPECT_FALSE(Closes());

    for (const char* name : {"Mine", "Second"}) {
        PressWithDialog<CEditColorDlg>(page, CColors::kAddId, [&](CEditColorDlg& d) {
            EXPECT_EQ(d.GetNameEdit()->GetValue(), "") << "a new colour starts without a name";
            d.GetNameEdit()->ChangeValue(name);
            colors_test::PressButton(&d, kIdOk);
        });
    }
    // Fatal, because the next line reads the element at index 1.
    ASSERT_EQ(UserColors().GetSize(), 2);
    EXPECT_EQ(UserColors().GetAt(1).GetColorGroup(), UserColors().GetGroupNumber()) << "stamped with the group";
    EXPECT_EQ(page->GetList()->GetCount(), 2u);
    EXPECT_EQ(page->GetList()->GetSelection(), 1);
    EXPECT_TRUE(Enabled(page, CColors::kEditId));
    EXPECT_TRUE(Closes());

    // Adding left the second colour selected, so the first one has to be picked before Edit can
    // act on it.
    Select(page->GetList(), 0);
    PressWithDialog<CEditColorDlg>(page, CColors::kEditId, [](CEditColorDlg& d) {
        EXPECT_EQ(d.GetNameEdit()->GetValue(), "Mine");
        d.GetNameEdit()->ChangeValue("First");
        colors_test::PressButton(&d, kIdOk);
    });
    EXPECT_EQ(UserColors().GetAt(0).GetName(), "First");
    EXPECT_EQ(page->GetList()->GetString(0), "First");

    // Cancelled edits change nothing; a No keeps the colour.
    PressWithDialog<CEditColorDlg>(page, CColors::kEditId, [](CEditColorDlg& d) {
        d.GetNameEdit()->ChangeValue("Dropped");
        // Ends the dialog after the name was typed, which shows that the text reaches the colour
        // through OK alone.
        d.EndModal(kIdCancel);
    });
    answer = wxNO;
    colors_test::PressButton(page, CColors::kRemoveId);
    EXPECT_EQ(UserColors().GetSize(), 2);
    EXPECT_EQ(UserColors().GetAt(0).GetName(), "First");

    answer = wxYES;
    // With two colours and index 1 selected, the removal leaves index 1 past the end, so the page
    // has to step down to 0 and show that colour in the preview.
    Select(page->GetList(), 1);
    colors_test::PressButton(page, CColors::kRemoveId);
    EXPECT_EQ(page->GetCurrentIndex(), 0) << "lowered to the new last colour";
    EXPECT_EQ(page->GetPreview()->GetMaterialColor().GetName(), "First");
    colors_test::PressButton(page, CColors::kRemoveId);
    EXPECT_EQ(UserColors().GetSize(), 0);
    EXPECT_FALSE(page->GetPreview()->m_flags & CColorSwatchWnd::holdsColor) << "the last one gone: empty preview";
    EXPECT_FALSE(Enabled(page, CColors::kEditId));
    EXPECT_FALSE(Enabled(page, CColors::kRemoveId));
    // Three questions for three presses of Remove: one answered No and two answered Yes.
    EXPECT_EQ(asked, (std::vector<long>{wxYES_NO | wxICON_QUESTION, wxYES_NO | wxICON_QUESTION,
                                        wxYES_NO | wxICON_QUESTION}));
}

TEST_F(SetupPages, PalettesOfferOnlyUserPalettesForEditing)
{
    SetMessageBoxAnswerer([](const std::string& text, long) {
        EXPECT_EQ(text.substr(0, 34), "Removing a palette cannot be undon");
        return int(wxYES);
    });
    // Taken before the page opens as the baseline: a palette added later gets this number as its
    // zero-based index, and removing it must bring the size back to it.
    const std::size_t builtIn = g_colorPalettes.size();
    CPalettes* page = Sheet<CPalettes>();
    EXPECT_EQ(page->GetList()->GetCount(), builtIn);

    // Add, then Cancel: nothing changes.
    PressWithDialog<CEditPaletteDlg>(page, CPalettes::kAddId, [](CEditPaletteDlg& d) {
        EXPECT_EQ(d.GetNameEdit()->GetValue(), "New Palette");
        EXPECT_EQ(d.GetWorkingCopy()->GetCount(), 256);
        d.EndModal(kIdCancel);
    });
    EXPECT_EQ(g_colorPalettes.size(), builtIn);
    EXPECT_EQ(page->GetList()->GetCount(), builtIn);
    EXPECT_FALSE(Closes());

    PressWithDialog<CEditPaletteDlg>(page, CPalettes::kAddId, [](CEditPaletteDlg& d) {
        d.GetNameEdit()->ChangeValue("Mine");
        // The point (2, 2) is the first pixel inside the button's frame, so the colour goes to
        // cell 0. The drop works on the dialog's palette, which joins the library when OK is
        // pressed.
        d.GetPaletteButton()->DropPayload(PaletteColorDragFormat(), StorePaletteColorPayload(0x00123456), {2, 2});
        colors_test::PressButton(&d, kIdOk);
    });
    ASSERT_EQ(g_colorPalettes.size(), builtIn + 1);
    EXPECT_EQ(g_currentPalette, int(builtIn));
    EXPECT_EQ(page->GetCurrentPalette()->GetName(), "Mine");
    // Compares pointers: the button on the page shows the library's palette object itself, not a
    // copy of it.
    EXPECT_EQ(page->GetPaletteButton()->GetPalette(), page->GetCurrentPalette());
    EXPECT_TRUE(Enabled(page, CPalettes::kEditId));
    EXPECT_TRUE(Closes());

    // Index 2 is below `builtIn`, so this moves from the user's palette to a built-in one and must
    // switch Edit and Remove off again.
    Select(page->GetList(), 2);
    EXPECT_FALSE(Enabled(page, CPalettes::kEditId)) << "a built-in palette";
    EXPECT_FALSE(Enabled(page, CPalettes::kRemoveId));
    EXPECT_EQ(page->GetPaletteButton()->GetPalette(), g_colorPalettes[2]);
    Select(page->GetList(), int(builtIn));
    EXPECT_TRUE(Enabled(page, CPalettes::kRemoveId));

    colors_test::PressButton(page, CPalettes::kRemoveId);
    EXPECT_EQ(g_colorPalettes.size(), builtIn);
    EXPECT_EQ(g_currentPalette, g_lastBuiltInPalette) << "the last built-in palette becomes current";
    EXPECT_EQ(page->GetList()->GetSelection(), g_lastBuiltInPalette);
    EXPECT_FALSE(Enabled(page, CPalettes::kEditId));
    EXPECT_FALSE(Enabled(page, CPalettes::kRemoveId));
}

TEST_F(SetupPages, ColoursAndPalettesMadeOnThePagesAreBackAfterARestart)
{
    CColors* colors = Sheet<CColors>();
    PressWithDialog<CEditColorDlg>(colors, CColors::kAddId, [](CEditColorDlg& d) {
        d.GetNameEdit()->ChangeValue("Kept Colour");
        colors_test::PressButton(&d, kIdOk);
    });
    CloseSheet();
    CPalettes* palettes = Sheet<CPalettes>();
    PressWithDialog<CEditPaletteDlg>(palettes, CPalettes::kAddId, [](CEditPaletteDlg& d) {
        d.GetNameEdit()->ChangeValue("Kept Palette");
        d.GetPaletteButton()->DropPayload(PaletteColorDragFormat(), StorePaletteColorPayload(0x00ABCDEF), {2, 2});
        colors_test::PressButton(&d, kIdOk);
    });
    CloseSheet();

    // The page pointers from the two closed sheets are not used past this point; everything below
    // is read afresh from the globals.
    RestartLibrary();
    ASSERT_EQ(UserColors().GetSize(), 1);
    EXPECT_EQ(UserColors().GetAt(0).GetName(), "Kept Colour");
    // Built-in palettes fill indexes 0 to g_lastBuiltInPalette, which makes g_lastBuiltInPalette +
    // 1 of them, and the kept palette adds one more.
    ASSERT_EQ(int(g_colorPalettes.size()), g_lastBuiltInPalette + 2);
    const CColorPalette* kept = g_colorPalettes.back();
    EXPECT_EQ(kept->GetName(), "Kept Palette");
    EXPECT_EQ(kept->GetColor(0), 0x00ABCDEFu);
    // A cell that was never edited comes back white, so the file holds the whole palette and not
    // just the dropped colour.
    EXPECT_EQ(kept->GetColor(1), 0x00FFFFFFu);
    EXPECT_EQ(kept->IsEditable(), 1);
    // The choice of palette survives too: the kept one sits right after the last built-in one and
    // is current again.
    EXPECT_EQ(g_currentPalette, g_lastBuiltInPalette + 1);

    // The pages open on them again.
    CColors* again = Sheet<CColors>();
    // With a stored colour the page opens on index 0, where an empty group gave -1.
    EXPECT_EQ(again->GetCurrentIndex(), 0);
    EXPECT_EQ(again->GetPreview()->GetMaterialColor().GetName(), "Kept Colour");
}

} // namespace
