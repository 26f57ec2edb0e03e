// The Edit Animation and Save Animation dialogs: their OK and Save rules, the camera
// buttons (held pan buttons through their own repeat, zoom to extents), names refused
// or confirmed, and the set files that Save writes, byte for byte.
#include "AnimLibFixture.h"

#include "animation/CAnimationSetCategoryList.h"
#include "controls/CImageButton.h"
#include "library/CAnimationPreviewWnd.h"
#include "library/CEditAnimationDlg.h"
#include "library/CSaveAnimationDlg.h"
#include "program/DialogIds.h"
#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/CNameDialog.h"
#include "program/ProgramGlobals.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

#include <cmath>
#include <memory>

namespace fs = std::filesystem;

namespace animlib_test {
namespace {

// Message boxes are answered by a recorder instead of a user, so a dialog under test does not wait
// for one. The texts gather in m_messages over the whole test, also when RecordMessages is called
// again to change the answer.
class Dialogs : public AnimLibTest {
protected:
    void SetUp() override
    {
        AnimLibTest::SetUp();
        RecordMessages(wxOK);
    }
    // A category with its folder.
    static void Folder(const std::string& name)
    {
        // The Save dialog needs both halves of a category: the entry in memory to offer it, and
        // the folder to write the set file into.
        fs::create_directories(AnimationsFolder() / name);
        Category(name);
    }
    void TearDown() override
    {
        // The answerer captures this fixture, so it is taken out before the fixture goes away.
        SetMessageBoxAnswerer({});
        AnimLibTest::TearDown();
    }
    static void Type(wxDialog& dialog, int id, const std::string& text)
    {
        // SetValue sends a text event, as typing would, so the dialog's rule for enabling OK runs.
        // The id must belong to a text control of the dialog.
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id))->SetValue(wxString::FromUTF8(text));
    }
    static bool OkEnabled(wxDialog& dialog) { return dialog.FindWindow(kIdOk)->IsEnabled(); }
    // Holds a pan button down through its own auto-repeat: the press, `repeats` timer
    // ticks, then the release (whose own click comes after the release notification).
    static void Hold(CImageButton& button, int repeats)
    {
        // The events go straight to the button's handler and the ticks are called directly, so no
        // real mouse or timer is involved. With 0 repeats this is a plain click.
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(wxPoint(5, 5));
        down.SetEventObject(&button);
        button.GetEventHandler()->ProcessEvent(down);
        for (int i = 0; i < repeats; ++i)
            button.RepeatTick();
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(wxPoint(5, 5));
        up.SetEventObject(&button);
        button.GetEventHandler()->ProcessEvent(up);
    }
    static double CameraX(CAnimationPreviewWnd& preview) { return preview.GetCamera().GetTranslation().x; }
    void RecordMessages(int answer)
    {
        // The answer is captured by value and replaces the earlier answerer, so a test can change
        // its reply between two presses of OK, even while the dialog is running.
        SetMessageBoxAnswerer([this, answer](const std::string& text, long) {
            m_messages.push_back(text);
            return answer;
        });
    }
    std::vector<std::string> m_messages;
};


TEST_F(Dialogs, EditAnimationNamesAndOk)
{
    CAnimationSet* walk = AddSet("Moves", "Walk");
    AddSet("Other", "Run");
    CEditAnimationDlg dialog(walk, m_frame);
    EXPECT_EQ(dialog.GetTitle(), "Edit Animation");
    EXPECT_TRUE(OkEnabled(dialog));
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CEditAnimationDlg::kNameId))->GetValue(), "Walk");
    // The fields are emptied one at a time while the other one is filled, which shows that either
    // of them alone disables OK.
    Type(dialog, CEditAnimationDlg::kNameId, "");
    EXPECT_FALSE(OkEnabled(dialog));
    Type(dialog, CEditAnimationDlg::kNameId, "W");
    EXPECT_TRUE(OkEnabled(dialog));
    Type(dialog, CEditAnimationDlg::kDisplayNameId, "");
    EXPECT_FALSE(OkEnabled(dialog));
    Type(dialog, CEditAnimationDlg::kDisplayNameId, "Walking");

    // Another set's name, in another category: refused, the dialog stays.
    RecordMessages(wxOK);
    Type(dialog, CEditAnimationDlg::kNameId, "Run");
    const int answer = test::RunModal(dialog, [&] {
        dialog.OnOK();
        EXPECT_TRUE(dialog.IsModal()) << "stays open";
        EXPECT_EQ(walk->GetName(), "Walk");
        // Its own name is accepted.
        Type(dialog, CEditAnimationDlg::kNameId, "Walk");
        // The check for taken names has to leave out the set being edited, or a set could not be
        // saved under its own name.
        dialog.OnOK();
    });
    // One message for two presses of OK: the accepted one reported nothing.
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], LoadAppString(3042));
    EXPECT_EQ(answer, kIdOk);
    EXPECT_EQ(walk->GetName(), "Walk");
    EXPECT_EQ(walk->GetDisplayName(), "Walking");
}

TEST_F(Dialogs, EditAnimationPanningAndItsCamera)
{
    CAnimationSet* walk = AddSet("Moves", "Walk");
    CTransform stored;
    stored.SetTranslation(CVector(1.0, 2.0, -6.0));
    walk->SetPreviewCameraTransform(stored);
    // Archived after the camera is stored, so the comparison after Cancel covers the camera along
    // with the names and the animation.
    const std::vector<unsigned char> before = Archived(*walk);
    {
        CEditAnimationDlg dialog(walk, m_frame);
        CAnimationPreviewWnd& preview = *dialog.GetPreview();
        EXPECT_TRUE(preview.IsPlaying());
        EXPECT_EQ(preview.GetSize().x, preview.GetSize().y) << "square";
        EXPECT_EQ(CameraX(preview), 1.0) << "the set's stored camera";
        CImageButton& left = *dialog.GetPanButtons().GetButton(PreviewPanButtons::kPanLeftId);
        // GetBottom is the last row inside the preview, so one row stays free: a preview at y 10
        // and 100 high has its bottom at 109 and the button at 111.
        EXPECT_EQ(left.GetPosition().y, preview.GetRect().GetBottom() + 2);
        test::RunModal(dialog, [&] {
            // Held for the first click and three repeats: 0.1 three times, then 0.2; the
            // release's click moves nothing.
            Hold(left, 3);
            EXPECT_NEAR(CameraX(preview), 1.0 - 0.5, 1e-9);
            EXPECT_EQ(dialog.GetPanButtons().GetRepeatCounter(), -1);
            // Cancel: the set keeps everything.
            dialog.EndModal(kIdCancel);
        });
    }
    EXPECT_EQ(Archived(*walk), before);
    {
        CEditAnimationDlg dialog(walk, m_frame);
        CAnimationPreviewWnd& preview = *dialog.GetPreview();
        CTransform moved;
        test::RunModal(dialog, [&] {
            // The press and one repeat are two steps of 0.1, taking z from -6.0 to -5.8.
            Hold(*dialog.GetPanButtons().GetButton(PreviewPanButtons::kPanInId), 1);
            moved = preview.GetCamera().GetTransform();
            dialog.OnOK();
        });
        EXPECT_NEAR(moved.GetTranslation().z, -6.0 + 0.2, 1e-9);
        // Compared exactly, unlike the line above: OK has to store the preview's camera as it is,
        // not a recalculated one.
        EXPECT_EQ(walk->GetPreviewCameraTransform()->GetTranslation().z, moved.GetTranslation().z);
        EXPECT_EQ(walk->GetName(), "Walk");
        EXPECT_EQ(walk->GetAnimationList()->GetCount(), 1);
    }
}

TEST_F(Dialogs, SavePanningZoomAndTheStoredCamera)
{
    Folder("Moves");
    std::unique_ptr<CAnimationSet> own(RotationSet("Spin"));
    CSaveAnimationDlg dialog(own.get(), m_frame);
    CAnimationPreviewWnd& preview = *dialog.GetPreview();
    // RotationSet stores no camera, so the preview starts from its default one.
    EXPECT_EQ(preview.GetCamera().GetTranslation().z, preview.GetDefaultCameraTransform().GetTranslation().z);
    CCameraObject zoomed;
    const int answer = test::RunModal(dialog, [&] {
        // PANLEFT held for the first click and six repeats: 0.1 + 0.1 + 0.1 + 0.2 + 0.2 +
        // 0.2 + 0.3 = 1.2.
        const double x = CameraX(preview);
        Hold(*dialog.GetPanButtons().GetButton(PreviewPanButtons::kPanLeftId), 6);
        // The press and six repeats make seven steps.
        EXPECT_NEAR(CameraX(preview), x - 1.2, 1e-9);
        // A click with no press before it moves nothing.
        dialog.GetPanButtons().OnClick(PreviewPanButtons::kPanLeftId);
        EXPECT_NEAR(CameraX(preview), x - 1.2, 1e-9);

        // Two PANIN clicks and zoom to extents: the zoom's camera is stored.
        Hold(*dialog.GetPanButtons().GetButton(PreviewPanButtons::kPanInId), 0);
        Hold(*dialog.GetPanButtons().GetButton(PreviewPanButtons::kPanInId), 0);
        const double panned = preview.GetCamera().GetTranslation().z;
        Hold(*dialog.GetPanButtons().GetButton(PreviewPanButtons::kZoomExtentsId), 0);
        zoomed = preview.GetCamera();
        EXPECT_GT(std::abs(zoomed.GetTranslation().z - panned), 0.1) << "the zoom undid the panning";
        // The second zoom works on a copy, because the first result is still needed for comparison
        // with the saved set.
        CCameraObject again(zoomed);
        again.ZoomExtents(0.0);
        EXPECT_NEAR(again.GetTranslation().z, zoomed.GetTranslation().z, 1e-5) << "zooming again changes nothing";
        Type(dialog, CSaveAnimationDlg::kNameId, "Spin Around");
        dialog.OnOK();
    });
    EXPECT_EQ(answer, kIdOk);
    const fs::path file = AnimationsFolder() / "Moves" / "Spin Around.kva";
    ASSERT_TRUE(fs::exists(file));
    // The category held no sets before, so its head is the one that Save added.
    CAnimationSet* saved = Category("Moves")->GetHead();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetName(), "Spin Around");
    EXPECT_EQ(saved->GetFilename(), file.string());
    EXPECT_EQ(saved->GetPreviewCameraTransform()->GetTranslation().z, zoomed.GetTranslation().z);
    EXPECT_EQ(StoredHex(file), ObjectHex(*saved));
    EXPECT_EQ(own->GetName(), "Spin") << "the object's own set is never changed";
}

TEST_F(Dialogs, SaveRulesTakenNamesAndFailures)
{
    const fs::path walkFile = WriteSet("Moves", "Walk");
    LoadLibrary();
    // Kept to tell a refused save, which leaves the file as it was, from the confirmed one, which
    // must change it.
    const std::string walkBefore = StoredHex(walkFile);
    std::unique_ptr<CAnimationSet> own(RotationSet("Walk"));
    own->SetDisplayName("Walking fast");
    CSaveAnimationDlg dialog(own.get(), m_frame);
    EXPECT_EQ(dialog.GetCategoryIndex(), 0);
    EXPECT_EQ(dialog.GetCategoryBox()->GetStringSelection(), "Moves");
    EXPECT_TRUE(OkEnabled(dialog));
    Type(dialog, CSaveAnimationDlg::kDisplayNameId, "");
    EXPECT_FALSE(OkEnabled(dialog));
    Type(dialog, CSaveAnimationDlg::kDisplayNameId, "Walking fast");
    EXPECT_TRUE(OkEnabled(dialog));

    const int answer = test::RunModal(dialog, [&] {
        // The name is taken: No keeps the dialog and the old set.
        RecordMessages(wxNO);
        dialog.OnOK();
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(StoredHex(walkFile), walkBefore);
        // A failed write (a folder where the file goes) names the file and the cause, and
        // keeps everything.
        fs::create_directory(AnimationsFolder() / "Moves" / "Stuck.kva");
        // This name is free in the category, so no question comes first and the save gets as far
        // as writing the file, where the folder stops it.
        Type(dialog, CSaveAnimationDlg::kNameId, "Stuck");
        dialog.OnOK();
        EXPECT_TRUE(dialog.IsModal());
        // The count is still 1: a set whose file could not be written does not stay in the
        // category.
        EXPECT_EQ(Category("Moves")->GetCount(), 1);
        // Yes replaces the set in the category and on disk.
        Type(dialog, CSaveAnimationDlg::kNameId, "Walk");
        RecordMessages(wxYES);
        dialog.OnOK();
    });
    // One message for each press of OK: the name is taken, the write failed, the name is taken
    // again.
    ASSERT_EQ(m_messages.size(), 3u);
    EXPECT_EQ(m_messages[0], LoadAppString(3047));
    EXPECT_EQ(m_messages[1], "Error: Save Failed\n\nKorvane could not write the file\n" +
                                 (AnimationsFolder() / "Moves" / "Stuck.kva").string() +
                                 "\n\nA folder of that name is already there.");
    EXPECT_EQ(m_messages[2], LoadAppString(3047));
    EXPECT_EQ(answer, kIdOk);
    ASSERT_EQ(Category("Moves")->GetCount(), 1);
    CAnimationSet* walk = Category("Moves")->GetHead();
    EXPECT_EQ(walk->GetDisplayName(), "Walking fast");
    // FilesOf lists folders as well as files, so the folder that blocked the write appears here
    // too.
    EXPECT_EQ(FilesOf("Moves"), (std::vector<std::string>{"Stuck.kva", "Walk.kva"}));
    // The old and new sets share the name Walk; the display name, now "Walking fast", is among
    // what differs.
    EXPECT_NE(StoredHex(walkFile), walkBefore);
    EXPECT_EQ(StoredHex(walkFile), ObjectHex(*walk));
}

TEST_F(Dialogs, SaveRefusesANameWhoseFileIsAnotherSets)
{
    const fs::path file = WriteSet("Moves", "Walk Run");
    LoadLibrary();
    const std::string before = StoredHex(file);
    // The names differ, so the check for taken names does not catch this. The test rests on
    // "Walk/Run" leading to the file name "Walk Run.kva", which belongs to the loaded set.
    std::unique_ptr<CAnimationSet> own(RotationSet("Walk/Run"));
    CSaveAnimationDlg dialog(own.get(), m_frame);
    // Yes is the answer that would allow a replacement, so the unchanged file shows that this case
    // is a refusal and not a question.
    RecordMessages(wxYES);
    test::RunModal(dialog, [&] {
        dialog.OnOK();
        EXPECT_TRUE(dialog.IsModal());
        // The refused dialog is still open and has to be ended here for RunModal to return.
        dialog.EndModal(kIdCancel);
    });
    EXPECT_EQ(m_messages, (std::vector<std::string>{LoadAppString(3046)}));
    EXPECT_EQ(StoredHex(file), before);
    EXPECT_EQ(Category("Moves")->GetCount(), 1);
}

TEST_F(Dialogs, SaveWithoutCategoriesClosesWithoutWriting)
{
    std::unique_ptr<CAnimationSet> own(RotationSet("Spin"));
    CSaveAnimationDlg dialog(own.get(), m_frame);
    // With no category to choose, the index is -1, and OK then closes the dialog with nothing
    // saved.
    EXPECT_EQ(dialog.GetCategoryIndex(), -1);
    EXPECT_EQ(test::RunModal(dialog, [&] { dialog.OnOK(); }), kIdOk);
    // An empty category name makes FilesOf list the Animations folder itself, so this also shows
    // that no category folder was made.
    EXPECT_TRUE(FilesOf("").empty());
    EXPECT_TRUE(g_animationCategories.IsEmpty());
}

TEST_F(Dialogs, SaveMakesANewCategory)
{
    Folder("Moves");
    std::unique_ptr<CAnimationSet> own(RotationSet("Spin"));
    CSaveAnimationDlg dialog(own.get(), m_frame);
    // Set up before OnNewCategory, which opens the name dialog and does not return until that is
    // closed.
    colors_test::WhenDialogOpens<CNameDialog>([](CNameDialog& names) {
        dynamic_cast<wxTextCtrl*>(names.FindWindow(CNameDialog::nameId))->SetValue("Jumps");
        colors_test::PressButton(&names, wxID_OK);
    });
    dialog.OnNewCategory();
    EXPECT_TRUE(fs::is_directory(AnimationsFolder() / "Jumps"));
    // "Jumps" sorts before "Moves", so the new category takes index 0, and it is selected in place
    // of the old one.
    EXPECT_EQ(dialog.GetCategoryIndex(), 0);
    EXPECT_EQ(dialog.GetCategoryBox()->GetCount(), 2u);
    EXPECT_EQ(dialog.GetCategoryBox()->GetStringSelection(), "Jumps");
    EXPECT_EQ(test::RunModal(dialog, [&] { dialog.OnOK(); }), kIdOk);
    // The set landed in the new category without a further choice, under the name it already had.
    EXPECT_EQ(FilesOf("Jumps"), (std::vector<std::string>{"Spin.kva"}));
}

} // namespace
} // namespace animlib_test
