// The effects' parameter dialogs and the Edit Effects List dialog, driven on the X display:
// what they show on opening, how slider, spin and edit follow each other, what OK stores,
// and how the list dialog edits the document's list at once.
#include "picture/CAddNoiseDlg.h"
#include "picturedata/CBitmapEffectList.h"
#include "picture/CEditEffectsListDlg.h"
#include "picture/CEmbossDlg.h"
#include "picture/CGammaCorrectDlg.h"
#include "picture/CRangeValueDlg.h"
#include "picture/ChangeEffects.h"
#include "program/DialogIds.h"
#include "picture/DimensionEffects.h"
#include "picture/ParameterEffects.h"
#include "picture/PlainEffects.h"
#include "dialogs/AppMessageBox.h"
#include "shell/CKorvaneApp.h"

#include "support/AppHelpHooks.h"
#include "support/SerialTest.h"
#include "support/TestPaths.h"
#include "support/ScreenCapture.h"
#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdint>
#include <string>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Tests of modal dialogs run in a fixed order: WhenOpen queues a function, EditParameters or a
// click then opens the dialog and blocks in its modal loop, the queued function runs inside that
// loop, works the controls and ends it with OK or Cancel, and the test goes on to look at the
// effect. Queued after the blocking call, the function would come too late. The helpers set a
// control and then send the event that a user's action would have caused, straight to its
// handlers. The list dialog is mostly driven without a modal loop.
class EffectDialogs : public test::WxSuiteTest {};

// Takes the first window of the type that is in a modal loop. One that is merely shown is passed
// over, and with no modal one the result is null.
template <class Dialog>
Dialog* OpenDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

// Runs `drive` on the dialog of that type once it is open in its modal loop.
template <class Dialog>
void WhenOpen(std::function<void(Dialog&)> drive)
{
    // CallAfter runs this from the event loop, which is the dialog's own once the dialog has been
    // opened modally. drive is copied, because WhenOpen has returned by then; what a driver holds
    // by reference lives on in the test, which is still waiting for the dialog.
    wxTheApp->CallAfter([drive] {
        Dialog* dialog = OpenDialog<Dialog>();
        ASSERT_NE(dialog, nullptr);
        drive(*dialog);
    });
}

// The handler has finished when this returns, so a check may follow in the next line. Whether the
// button is enabled is not looked at; tests that care ask Enabled.
void Click(wxWindow& dialog, int id)
{
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void LeaveEdit(wxTextCtrl* edit)
{
    wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
    leave.SetEventObject(edit);
    edit->GetEventHandler()->ProcessEvent(leave);
}

void MoveSlider(wxSlider* slider, int value)
{
    // wxSlider sends no event for SetValue, so one has to follow. The value is set first, so a
    // handler finds it both in the control and in the event.
    slider->SetValue(value);
    wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
    moved.SetInt(value);
    moved.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(moved);
}

void Spin(wxSpinButton* spin, int value)
{
    spin->SetValue(value);
    wxSpinEvent spun(wxEVT_SPIN, spin->GetId());
    spun.SetPosition(value);
    spun.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(spun);
}

std::string Label(wxWindow& dialog, int id)
{
    return dialog.FindWindow(id)->GetLabel().ToStdString();
}

TEST_F(EffectDialogs, HueOpensRangeValueWithItsRangeLabelsAndCaption)
{
    CHueEffect hue;
    // Not the default 0, so the three controls can show -40 only if the dialog takes its start
    // value from the effect.
    hue.m_angle = -40;
    WhenOpen<CRangeValueDlg>([](CRangeValueDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Hue Angle");
        EXPECT_EQ(Label(dialog, CRangeValueDlg::kMinimumLabelId), "Negative");
        EXPECT_EQ(Label(dialog, CRangeValueDlg::kMaximumLabelId), "Positive");
        RangeControls& c = dialog.Controls();
        EXPECT_EQ(c.slider->GetMin(), -359);
        EXPECT_EQ(c.slider->GetMax(), 359);
        EXPECT_EQ(c.slider->GetValue(), -40);
        EXPECT_EQ(c.spin->GetMin(), -359);
        EXPECT_EQ(c.spin->GetMax(), 359);
        EXPECT_EQ(c.spin->GetValue(), -40);
        EXPECT_EQ(c.edit->GetValue(), "-40");
        test::CaptureWindow(dialog, "range_value_hue.png");
        // OK is clicked without the edit being left first, so it has to read the typed text itself
        // and not the slider's value.
        c.edit->ChangeValue("120");
        Click(dialog, kIdOk);
    });
    EXPECT_EQ(hue.EditParameters(), 1);
    EXPECT_EQ(hue.m_angle, 120);
    EXPECT_EQ(hue.GetDescription(), "Hue - Angle: 120");
}

TEST_F(EffectDialogs, RangeValueControlsFollowEachOtherAndOkRefusesANumberBeyondTheBounds)
{
    std::vector<std::string> messages;
    // Takes the place of the message box, which would otherwise wait for a user inside the modal
    // loop. It refers to the local messages, so it has to be removed again before the test ends.
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        messages.push_back(text);
        return int(wxOK);
    });
    CBlurEffect blur;
    WhenOpen<CRangeValueDlg>([&](CRangeValueDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Blur Size");
        EXPECT_EQ(Label(dialog, CRangeValueDlg::kMinimumLabelId), "Minimum");
        EXPECT_EQ(Label(dialog, CRangeValueDlg::kMaximumLabelId), "Maximum");
        RangeControls& c = dialog.Controls();
        MoveSlider(c.slider, 7);
        EXPECT_EQ(c.edit->GetValue(), "7");
        EXPECT_EQ(c.spin->GetValue(), 7);
        Spin(c.spin, 4);
        EXPECT_EQ(c.slider->GetValue(), 4);
        EXPECT_EQ(c.edit->GetValue(), "4");
        // 1 lies below the lower bound 2. Leaving the edit raises it to 2 and carries that to
        // slider and spin, whereas OK further down refuses such a number with a message.
        c.edit->ChangeValue("1");
        LeaveEdit(c.edit);
        EXPECT_EQ(c.edit->GetValue(), "2");
        EXPECT_EQ(c.slider->GetValue(), 2);
        EXPECT_EQ(c.spin->GetValue(), 2);
        // OK while the edit still has the focus and a number beyond the bounds keeps the
        // dialog open with a message; within them it takes the number as typed.
        for (const char* typed : {"25", "0", "99999999"}) {
            c.edit->ChangeValue(typed);
            messages.clear();
            Click(dialog, kIdOk);
            EXPECT_TRUE(dialog.IsModal()) << typed;
            ASSERT_EQ(messages.size(), 1u) << typed;
            EXPECT_EQ(messages[0], "The value must be a number from 2 to 10.");
        }
        c.edit->ChangeValue("9");
        Click(dialog, kIdOk);
    });
    EXPECT_EQ(blur.EditParameters(), 1);
    EXPECT_EQ(blur.GetSize(), 9);
    SetMessageBoxAnswerer({});

    WhenOpen<CRangeValueDlg>([](CRangeValueDlg& dialog) {
        dialog.Controls().edit->ChangeValue("9");
        Click(dialog, kIdCancel);
    });
    EXPECT_EQ(blur.EditParameters(), 0);
    EXPECT_EQ(blur.GetSize(), 9);
}

TEST_F(EffectDialogs, RangeValueHelpTopicsMoveWithTheCaption)
{
    // The fourth argument is the caption's id. Its distance from 1300 is added to the high word of
    // the topic, so the Hue caption 1308 moves 23400 to 23408 there, while the low word tells the
    // controls apart: 100 for the slider, 101 for the edit.
    CRangeValueDlg sizes(2, 10, 2, 1300, 0, 0, nullptr);
    CRangeValueDlg hue(-359, 359, 0, 1308, 1508, 1509, nullptr);
    EXPECT_EQ(sizes.HelpContext(CRangeValueDlg::kSliderId), ((0x8000u | 23400u) << 16) | 100u);
    EXPECT_EQ(hue.HelpContext(CRangeValueDlg::kEditId), (((0x8000u | 23400u) + 8u) << 16) | 101u);
}

TEST_F(EffectDialogs, AddNoiseBringsTheEditWithinBoundsWhenLeftAndStoresChannelAndRange)
{
    CAddNoiseEffect noise;
    WhenOpen<CAddNoiseDlg>([](CAddNoiseDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Add Noise");
        EXPECT_EQ(dialog.Combo()->GetCount(), 4u);
        EXPECT_EQ(dialog.Combo()->GetString(2), "Green Color Channel Only");
        EXPECT_EQ(dialog.Combo()->GetSelection(), 0);
        RangeControls& c = dialog.Controls();
        EXPECT_EQ(c.edit->GetValue(), "10");
        EXPECT_EQ(c.slider->GetValue(), 10);
        EXPECT_EQ(c.slider->GetPageSize(), 10);
        // 150 is cut to the upper bound 100 when the edit is left. The slider is moved to 35 after
        // that, and this later value is the one that OK stores.
        c.edit->ChangeValue("150");
        LeaveEdit(c.edit);
        EXPECT_EQ(c.edit->GetValue(), "100");
        EXPECT_EQ(c.slider->GetValue(), 100);
        EXPECT_EQ(c.spin->GetValue(), 100);
        // The line number is stored as the channel as it is: 0 for all, 3 for blue.
        dialog.Combo()->SetSelection(3);
        MoveSlider(c.slider, 35);
        Click(dialog, kIdOk);
    });
    EXPECT_EQ(noise.EditParameters(), 1);
    EXPECT_EQ(noise.m_range, 35);
    EXPECT_EQ(noise.m_channel, 3);
    EXPECT_EQ(noise.GetDescription(), "Add Noise - Channel: Blue  Range: 35");
}

SERIAL_TEST_F(EffectDialogs, AddNoiseEditTakesTypedDigitsOnlyAndBoundsThemWhenLeftWithRealInput)
{
    CAddNoiseEffect noise;
    WhenOpen<CAddNoiseDlg>([](CAddNoiseDlg& dialog) {
        RangeControls& c = dialog.Controls();
        EXPECT_EQ(c.IntegerEdit().GetWindow(), c.edit);
        EXPECT_EQ(c.NotifySlider().GetSlider(), c.slider);
        EXPECT_EQ(c.DragSpin().GetSpin(), c.spin);
        EXPECT_EQ(dialog.ComboControl().GetWindow(), dialog.Combo());
        c.edit->SetFocus();
        c.edit->SelectAll();
        // Focus changes and typed keys reach the control through the event loop, so the test has
        // to pump events until each one has taken effect before it goes on.
        test::PumpUntil([&] { return c.edit->HasFocus(); });
        wxUIActionSimulator keys;
        keys.MouseMove(c.edit->GetScreenRect().GetTopLeft() + wxPoint(4, 4));
        keys.Text("1x50"); // the letter is refused
        test::PumpUntil([&] { return c.edit->GetValue() == "150"; });
        EXPECT_EQ(c.edit->GetValue(), "150");
        // The slider stays at 10 while 150 is being typed, as the number is bounded and passed on
        // when the edit loses the focus, here by a real move to the slider.
        EXPECT_EQ(c.slider->GetValue(), 10);
        c.slider->SetFocus();
        test::PumpUntil([&] { return c.edit->GetValue() == "100"; });
        EXPECT_EQ(c.edit->GetValue(), "100");
        EXPECT_EQ(c.slider->GetValue(), 100);
        EXPECT_EQ(c.spin->GetValue(), 100);
        Click(dialog, kIdOk);
    });
    EXPECT_EQ(noise.EditParameters(), 1);
    EXPECT_EQ(noise.m_range, 100);
}

TEST_F(EffectDialogs, EmbossStoresDirectionAndDepth)
{
    CEmbossEffect emboss;
    WhenOpen<CEmbossDlg>([](CEmbossDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Emboss");
        EXPECT_EQ(dialog.Combo()->GetCount(), 8u);
        EXPECT_EQ(dialog.Combo()->GetString(7), "North-West");
        EXPECT_EQ(dialog.Controls().edit->GetValue(), "25");
        dialog.Combo()->SetSelection(5);
        dialog.Controls().edit->ChangeValue("60");
        Click(dialog, kIdOk);
    });
    EXPECT_EQ(emboss.EditParameters(), 1);
    EXPECT_EQ(emboss.m_direction, 5);
    EXPECT_EQ(emboss.m_depth, 60);
    EXPECT_EQ(emboss.GetDescription(), "Emboss - Direction: SW  Depth: 60");
}

TEST_F(EffectDialogs, GammaShowsTwoDecimalsAndStoresHundredthsCut)
{
    std::vector<std::string> messages;
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        messages.push_back(text);
        return int(wxOK);
    });
    CGammaCorrectEffect gamma;
    WhenOpen<CGammaCorrectDlg>([&](CGammaCorrectDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Gamma Correct");
        EXPECT_EQ(dialog.Edit()->GetValue(), "2.35");
        EXPECT_EQ(dialog.FloatEdit().GetWindow(), dialog.Edit());
        // No gamma, or one beyond what its 16-bit hundredths hold, keeps the dialog open.
        for (const char* typed : {"0", "-1", "1e9"}) {
            // The limits in the message follow from hundredths in a signed 16-bit number: 1 is
            // 0.01 and 32767 is 327.67. 0 and -1 fall below the smallest gamma, and 1e9 lies far
            // above the largest.
            dialog.Edit()->ChangeValue(typed);
            messages.clear();
            Click(dialog, kIdOk);
            EXPECT_TRUE(dialog.IsModal()) << typed;
            ASSERT_EQ(messages.size(), 1u) << typed;
            EXPECT_EQ(messages[0], "The gamma value must be a number from 0.01 to 327.67.");
        }
        dialog.Edit()->ChangeValue("1.879");
        Click(dialog, kIdOk);
    });
    EXPECT_EQ(gamma.EditParameters(), 1);
    EXPECT_EQ(gamma.m_gamma, 187);
    EXPECT_EQ(gamma.GetDescription(), "Gamma Correct - Gamma: 1.87");
    SetMessageBoxAnswerer({});
}

// An Edit Effects List dialog whose Delete All question is answered by the test.
class AnsweredListDlg : public CEditEffectsListDlg {
public:
    using CEditEffectsListDlg::CEditEffectsListDlg;
    bool answer = false;
    int asked = 0;

protected:
    // Replaces the question box, so a click on Delete All runs to its end without a user; asked
    // shows whether the question came up at all.
    bool ConfirmDeleteAll() override
    {
        ++asked;
        return answer;
    }
};

void Select(CEditEffectsListDlg& dialog, std::initializer_list<int> lines)
{
    wxListBox* box = dialog.List();
    box->DeselectAll();
    // wxListBox sends no event for selections made by code, so a single one follows when the whole
    // set is in place, and the dialog counts the final selection.
    for (int line : lines)
        box->SetSelection(line);
    wxCommandEvent selected(wxEVT_LISTBOX, CEditEffectsListDlg::kListId);
    selected.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(selected);
}

bool Enabled(wxWindow& dialog, int id)
{
    return dialog.FindWindow(id)->IsEnabled();
}

TEST_F(EffectDialogs, EffectsListEnablesButtonsBySelectionAndDeletesAtOnce)
{
    CBitmapEffectList list;
    list.AddTail(new CBlurEffect);
    list.AddTail(new CInvertEffect);
    list.AddTail(new CSharpenEffect);
    list.AddTail(new CFlipEffect);
    AnsweredListDlg dialog(&list, nullptr);
    dialog.Show();
    wxListBox* box = dialog.List();
    ASSERT_EQ(box->GetCount(), 4u);
    EXPECT_EQ(box->GetString(0), "Blur - Size: 2");
    EXPECT_EQ(box->GetString(1), "Invert");
    EXPECT_EQ(box->GetString(2), "Sharpen - Change: 10");
    EXPECT_FALSE(Enabled(dialog, CEditEffectsListDlg::kEditId));
    EXPECT_FALSE(Enabled(dialog, CEditEffectsListDlg::kDeleteId));
    EXPECT_TRUE(Enabled(dialog, CEditEffectsListDlg::kDeleteAllId));
    test::CaptureWindow(dialog, "edit_effects_list.png");

    // Edit needs exactly one selected line whose effect has parameters; Delete needs at least one
    // line.
    Select(dialog, {0, 2, 3});
    EXPECT_EQ(dialog.m_selectedCount, 3);
    EXPECT_FALSE(Enabled(dialog, CEditEffectsListDlg::kEditId));
    EXPECT_TRUE(Enabled(dialog, CEditEffectsListDlg::kDeleteId));
    Select(dialog, {1});
    EXPECT_FALSE(Enabled(dialog, CEditEffectsListDlg::kEditId)); // Invert has no parameters
    EXPECT_TRUE(Enabled(dialog, CEditEffectsListDlg::kDeleteId));
    Select(dialog, {0});
    EXPECT_TRUE(Enabled(dialog, CEditEffectsListDlg::kEditId));

    Select(dialog, {0, 2});
    Click(dialog, CEditEffectsListDlg::kDeleteId);
    EXPECT_TRUE(dialog.m_changed);
    EXPECT_EQ(dialog.m_count, 2);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetHead()->GetName(), "Invert");
    EXPECT_EQ(list.GetTail()->GetName(), "Flip");
    ASSERT_EQ(box->GetCount(), 2u);
    wxArrayInt selections;
    EXPECT_EQ(box->GetSelections(selections), 0);
    EXPECT_FALSE(Enabled(dialog, CEditEffectsListDlg::kDeleteId));

    // Closing does not bring the deleted effects back.
    dialog.Close();
    EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(EffectDialogs, DeleteAllAsksFirstAndNoChangesNothing)
{
    CBitmapEffectList list;
    list.AddTail(new CBlurEffect);
    list.AddTail(new CFlipEffect);
    AnsweredListDlg dialog(&list, nullptr);
    // A selection is made first, so the test can tell that answering No leaves it alone, along
    // with the list and the changed flag.
    Select(dialog, {1});
    dialog.answer = false;
    Click(dialog, CEditEffectsListDlg::kDeleteAllId);
    EXPECT_EQ(dialog.asked, 1);
    EXPECT_FALSE(dialog.m_changed);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(dialog.m_selectedCount, 1);

    dialog.answer = true;
    Click(dialog, CEditEffectsListDlg::kDeleteAllId);
    EXPECT_TRUE(dialog.m_changed);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(dialog.m_count, 0);
    EXPECT_EQ(dialog.List()->GetCount(), 0u);
    EXPECT_FALSE(Enabled(dialog, CEditEffectsListDlg::kDeleteAllId));
    EXPECT_FALSE(Enabled(dialog, CEditEffectsListDlg::kDeleteId));
}

TEST_F(EffectDialogs, EditShowsTheNewParametersAndKeepsTheLineSelected)
{
    CBitmapEffectList list;
    list.AddTail(new CInvertEffect);
    list.AddTail(new CMosaicEffect);
    AnsweredListDlg dialog(&list, nullptr);
    dialog.Show();
    Select(dialog, {1});
    // Queued before the click, because Click does not return until the Range Value dialog opened
    // by Edit has closed.
    WhenOpen<CRangeValueDlg>([](CRangeValueDlg& range) {
        EXPECT_EQ(range.GetTitle(), "Mosaic Size");
        range.Controls().edit->ChangeValue("6");
        Click(range, kIdOk);
    });
    Click(dialog, CEditEffectsListDlg::kEditId);
    EXPECT_TRUE(dialog.m_changed);
    EXPECT_EQ(dialog.List()->GetString(1), "Mosaic - Size: 6");
    // The line gets a new text, and the selection has to survive that, or Edit would be disabled
    // and could not be used twice in a row.
    EXPECT_TRUE(dialog.List()->IsSelected(1));
    EXPECT_TRUE(Enabled(dialog, CEditEffectsListDlg::kEditId));

    // Cancelled editing leaves the flag and the line as they were.
    AnsweredListDlg second(&list, nullptr);
    // A second dialog starts with a clear m_changed; in the first one it is already set.
    second.Show();
    Select(second, {1});
    WhenOpen<CRangeValueDlg>([](CRangeValueDlg& range) { Click(range, kIdCancel); });
    Click(second, CEditEffectsListDlg::kEditId);
    EXPECT_FALSE(second.m_changed);
    EXPECT_EQ(second.List()->GetString(1), "Mosaic - Size: 6");
}

TEST_F(EffectDialogs, AnEmptyElementEmptiesTheLines)
{
    CBitmapEffectList list;
    list.AddTail(new CInvertEffect);
    list.AddTail(static_cast<CBitmapEffect*>(nullptr));
    list.AddTail(new CFlipEffect);
    AnsweredListDlg dialog(&list, nullptr);
    // One empty element leaves the box without lines, even for the two real effects. Delete All
    // stays enabled all the same, as it goes by the three elements of the list and not by the
    // lines shown.
    EXPECT_EQ(dialog.List()->GetCount(), 0u);
    EXPECT_TRUE(Enabled(dialog, CEditEffectsListDlg::kDeleteAllId));
}

TEST_F(EffectDialogs, DoneClosesWithOk)
{
    CBitmapEffectList list;
    list.AddTail(new CInvertEffect);
    AnsweredListDlg dialog(&list, nullptr);
    WhenOpen<AnsweredListDlg>([](AnsweredListDlg& open) { Click(open, CEditEffectsListDlg::kDoneId); });
    // OK is returned although nothing was edited, so a caller has to look at m_changed to learn
    // whether the list is different.
    EXPECT_EQ(dialog.ShowModal(), kIdOk);
    EXPECT_FALSE(dialog.m_changed);
}

SERIAL_TEST_F(EffectDialogs, TheHelpKeyOverAControlPopsUpItsTopicWithRealInput)
{
    test::AppHelpHooks help;
    CBitmapEffectList list;
    // open makes the dialog when its turn comes, so one exists at a time. context is the topic
    // expected for the help key over control, with the dialog in the high word and the control in
    // the low word.
    const struct {
        std::function<std::unique_ptr<wxDialog>()> open;
        int control;
        std::uint32_t context;
    } cases[] = {
        // Range Value opened for Hue (caption 1308): its topics move up by 8.
        {[] { return std::make_unique<CRangeValueDlg>(-359, 359, 0, 1308, 1508, 1509, nullptr); },
         CRangeValueDlg::kSliderId, (((0x8000u | 23400u) << 16) | 100u) + (8u << 16)},
        {[] { return std::make_unique<CAddNoiseDlg>(10, 0, nullptr); }, CAddNoiseDlg::kSliderId,
         ((0x8000u | 23000u) << 16) | 101u},
        {[] { return std::make_unique<CEmbossDlg>(10, 0, nullptr); }, CEmbossDlg::kEditId,
         ((0x8000u | 23100u) << 16) | 102u},
        {[] { return std::make_unique<CGammaCorrectDlg>(1.0f, nullptr); }, CGammaCorrectDlg::kEditId,
         ((0x8000u | 23200u) << 16) | 1248u},
        {[&list] { return std::make_unique<CEditEffectsListDlg>(&list, nullptr); }, CEditEffectsListDlg::kListId,
         ((0x8000u | 23300u) << 16) | 100u},
    };
    for (const auto& c : cases) {
        std::unique_ptr<wxDialog> dialog = c.open();
        SCOPED_TRACE(dialog->GetTitle().utf8_string());
        // help goes on collecting over the cases, so the wait is for one call more than before,
        // not for a first one.
        const std::size_t before = help.calls.size();
        test::RunModal(*dialog, [&] {
            wxWindow* control = dialog->FindWindow(c.control);
            ASSERT_NE(control, nullptr);
            control->SetFocus();
            test::PumpUntil([&] { return control->HasFocus(); });
            wxUIActionSimulator keys;
            keys.MouseMove(control->GetScreenRect().GetTopLeft() + wxPoint(4, 4));
            keys.Char(WXK_F1);
            test::PumpUntil([&] { return help.calls.size() > before; });
            dialog->EndModal(wxID_CANCEL);
        });
        ASSERT_EQ(help.calls.size(), before + 1);
        EXPECT_EQ(help.calls.back().command, 0x0008u); // a pop-up
        EXPECT_EQ(help.calls.back().data, c.context);
        EXPECT_EQ(theApp.GetLastHelpId(), c.context);
    }
}

} // namespace
