// The program's dialog controls take over items of a dialog: events reach them first,
// Shift (and Tab when asked) goes to the parent, radio groups, pick lists.
#include "ControlsFixture.h"

#include "controls/CCheckButton.h"
#include "controls/CDialogComboBox.h"
#include "controls/CPickListBox.h"
#include "controls/CRadioGroupButton.h"
#include "controls/CTextEdit.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

using controls_test::DialogTest;

namespace {

// Binds control objects to ordinary wx items by id and checks what the objects do with the items'
// events. An object puts itself in front of its item as event handler, so the tests send made-up
// events to the item's GetEventHandler() and look at the item, its neighbours and what arrives at
// the dialog. Key supplies such a key event by filling in the public key code field. Items belong
// to the dialog, while the objects belong to the tests and let go of their items when destroyed.
wxKeyEvent Key(wxEventType type, int code)
{
    wxKeyEvent event(type);
    event.m_keyCode = code;
    return event;
}

} // namespace

TEST_F(DialogTest, TakesOverTheItemWithItsIdAndLetsItGoAgain)
{
    auto* edit = new wxTextCtrl(m_dialog, 111, "", wxPoint(10, 10), wxSize(100, 24));
    auto* other = new wxTextCtrl(m_dialog, 112, "", wxPoint(10, 40), wxSize(100, 24));
    {
        // The inner block ends the object's life while the dialog and both items live on, so that
        // the release can be checked.
        CTextEdit control(m_dialog, 111, 0);
        EXPECT_EQ(control.GetEdit(), edit);
        EXPECT_EQ(edit->GetEventHandler(), &control) << "the item's events reach the object first";
        EXPECT_EQ(other->GetEventHandler(), other);
    }
    EXPECT_EQ(edit->GetEventHandler(), edit) << "the object lets the item go";
    EXPECT_EQ(m_dialog->FindWindow(111), edit) << "the item stays with its dialog";

    CTextEdit unbound(nullptr, 111, 0);
    EXPECT_EQ(unbound.GetWindow(), nullptr);
    CTextEdit missing(m_dialog, 999, 0);
    EXPECT_EQ(missing.GetWindow(), nullptr);
}

TEST_F(DialogTest, AnItemDestroyedBeforeItsObjectLeavesTheObjectUnbound)
{
    auto* box = new wxCheckBox(m_dialog, 120, "Box");
    auto control = std::make_unique<CCheckButton>(m_dialog, 120, 0);
    ASSERT_EQ(control->GetButton(), box);
    // The usual order is reversed here: the item goes first, and the object has to drop its
    // pointer by itself, or its destructor would work on freed memory.
    delete box;
    EXPECT_EQ(control->GetWindow(), nullptr);
    control.reset(); // must not touch the destroyed item
}

TEST_F(DialogTest, ShiftGoesToTheParentAndTabOnlyWhenTheControlAsksForIt)
{
    new wxTextCtrl(m_dialog, 111, "");
    new wxChoice(m_dialog, 113);
    // wx does not pass key events up to parent windows by itself, so whatever is recorded here was
    // forwarded by a control object. The two handlers do not skip the event, so a forwarded key
    // also counts as handled.
    std::vector<std::pair<wxEventType, int>> atParent;
    m_dialog->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& e) { atParent.emplace_back(e.GetEventType(), e.GetKeyCode()); });
    m_dialog->Bind(wxEVT_KEY_UP, [&](wxKeyEvent& e) { atParent.emplace_back(e.GetEventType(), e.GetKeyCode()); });

    CTextEdit plain(m_dialog, 111, 0);
    CDialogComboBox withTab(m_dialog, 113, 1);
    ASSERT_NE(withTab.GetItems(), nullptr);
    EXPECT_TRUE(withTab.GetWindow()->HasFlag(wxWANTS_CHARS));
    EXPECT_FALSE(plain.GetWindow()->HasFlag(wxWANTS_CHARS));

    struct Case {
        CDialogControl* control;
        wxEventType type;
        int key;
        bool toParent;
    };
    // Shift is forwarded on press and release by either control. Tab is forwarded only by the
    // control made with 1 as its last argument, and only on the press.
    const Case cases[] = {
        {&plain, wxEVT_KEY_DOWN, WXK_SHIFT, true},  {&plain, wxEVT_KEY_UP, WXK_SHIFT, true},
        {&plain, wxEVT_KEY_DOWN, WXK_TAB, false},   {&plain, wxEVT_KEY_DOWN, 'A', false},
        {&withTab, wxEVT_KEY_DOWN, WXK_TAB, true},  {&withTab, wxEVT_KEY_UP, WXK_TAB, false},
        {&withTab, wxEVT_KEY_DOWN, WXK_SHIFT, true}, {&withTab, wxEVT_KEY_DOWN, WXK_DOWN, false},
    };
    for (const Case& c : cases) {
        atParent.clear();
        wxKeyEvent event = Key(c.type, c.key);
        event.SetEventObject(c.control->GetWindow());
        const bool handled = c.control->GetWindow()->GetEventHandler()->ProcessEvent(event);
        SCOPED_TRACE(testing::Message() << "key " << c.key << " type " << c.type);
        EXPECT_EQ(handled, c.toParent) << "a forwarded key skips the control's own processing";
        if (c.toParent) {
            ASSERT_EQ(atParent.size(), 1u);
            EXPECT_EQ(atParent[0].first, c.type);
            EXPECT_EQ(atParent[0].second, c.key);
        } else {
            EXPECT_TRUE(atParent.empty());
        }
    }
}

TEST_F(DialogTest, RadioGroupChecksThePressedButtonAndReportsTheCheckedIndex)
{
    for (int i = 0; i < 3; ++i)
        new wxRadioButton(m_dialog, 130 + i, wxString::Format("Choice %d", i), wxPoint(10, 10 + 25 * i),
                          wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    // A second group after it, whose check must survive the first group's changes.
    auto* other = new wxRadioButton(m_dialog, 140, "Other", wxPoint(150, 10), wxDefaultSize, wxRB_GROUP);
    other->SetValue(true);
    // All the objects share this one array, which must outlive them and is filled while they are
    // being made. No count is passed: the fourth entry stays null and ends the group, just as the
    // single null in the empty array further down makes a group of none.
    CRadioGroupButton* group[4] = {};
    for (int i = 0; i < 3; ++i)
        group[i] = new CRadioGroupButton(m_dialog, 130 + i, 0, group);
    ShowDialog();
    CRadioGroupButton& first = *group[0];

    first.SetCheckedIndex(2);
    EXPECT_EQ(first.GetCheckedIndex(), 2);
    EXPECT_EQ(group[1]->GetCheckedIndex(), 2) << "every button answers for the whole group";
    EXPECT_FALSE(group[0]->GetButton()->GetValue());

    int selections = 0;
    m_dialog->Bind(wxEVT_RADIOBUTTON, [&](wxCommandEvent& e) { selections += e.GetId() == 131; });
    // A made-up mouse event does not reach the native button, so the change of check can only come
    // from the object's handler. The checks follow the press directly, with no release sent.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(group[1]->GetButton());
    group[1]->GetButton()->GetEventHandler()->ProcessEvent(press);
    EXPECT_FALSE(group[0]->GetButton()->GetValue());
    EXPECT_TRUE(group[1]->GetButton()->GetValue());
    EXPECT_FALSE(group[2]->GetButton()->GetValue());
    EXPECT_EQ(first.GetCheckedIndex(), 1);
    EXPECT_EQ(selections, 1) << "the parent hears of the newly checked button";
    group[1]->GetButton()->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(selections, 1) << "pressing the checked button again changes nothing";

    first.EnableGroup(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(group[i]->GetWindow()->IsEnabled());
    // Enabling goes through another member than disabling did, since each button acts for the
    // whole group.
    group[2]->EnableGroup(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(group[i]->GetWindow()->IsEnabled());
    // An index outside the group unchecks every button, on GTK too, where a radio group
    // always holds one check; the group takes its checks again afterwards.
    for (int n : {3, -1}) {
        // 3 is one past the last button and -1 lies before the first; both must end as -1, not as
        // the nearest valid index.
        first.SetCheckedIndex(n);
        EXPECT_EQ(first.GetCheckedIndex(), -1) << n;
        EXPECT_TRUE(other->GetValue()) << "the other group keeps its check";
    }
    first.SetCheckedIndex(0);
    EXPECT_EQ(first.GetCheckedIndex(), 0);
    EXPECT_TRUE(other->GetValue());
    EXPECT_EQ(m_dialog->GetChildren().GetLast()->GetData()->IsShown(), false)
        << "the hidden button comes last; the group's buttons keep their tab order";
    // A hidden button placed directly after the group would come between 132 and the next group's
    // first button and change the tab order.
    EXPECT_EQ(m_dialog->FindWindow(132)->GetNextSibling(), other);
    // The objects go while their buttons still exist. Button 130 is then free to be taken over
    // again by the object below.
    for (int i = 0; i < 3; ++i)
        delete group[i];

    CRadioGroupButton* empty[1] = {};
    CRadioGroupButton outside(m_dialog, 130, 0, empty);
    EXPECT_EQ(outside.GetCheckedIndex(), -1) << "a group without buttons has none checked";
}

TEST_F(DialogTest, PickListCopiesTheDoubleClickedItemIntoItsCompanion)
{
    const std::string longItem(150, 'x');
    wxArrayString items;
    items.Add("Arial");
    items.Add(wxString::FromUTF8("Zapf Dingbats \xc3\xa9"));
    items.Add(longItem);
    auto* list = new wxListBox(m_dialog, 140, wxPoint(10, 10), wxSize(150, 100), items);
    auto* companion = new wxTextCtrl(m_dialog, 141, "before", wxPoint(170, 10));
    CPickListBox pick(m_dialog, 140, 0, 141);
    ASSERT_EQ(pick.GetList(), list);
    int atParent = 0;
    m_dialog->Bind(wxEVT_LISTBOX_DCLICK, [&](wxCommandEvent&) { ++atParent; });

    // Setting the selection from code sends no event, so the double-click is sent by hand after
    // it. The item must be selected first, as it would be after a real double-click.
    const auto doubleClick = [&](int item) {
        list->SetSelection(item);
        wxCommandEvent event(wxEVT_LISTBOX_DCLICK, 140);
        event.SetEventObject(list);
        event.SetInt(item);
        list->GetEventHandler()->ProcessEvent(event);
    };
    doubleClick(1);
    EXPECT_EQ(companion->GetValue().utf8_string(), "Zapf Dingbats \xc3\xa9");
    EXPECT_EQ(atParent, 1) << "the parent still hears of the double-click";
    doubleClick(2);
    // The long item has 150 characters, and the companion gets no more than kMaxPickedText of
    // them. They are plain ASCII, so cutting bytes with substr is the same as cutting characters.
    EXPECT_EQ(companion->GetValue().utf8_string(), longItem.substr(0, CPickListBox::kMaxPickedText));

    // Without a companion only the list's own selection changes.
    companion->SetValue("kept");
    // The first object must let go of the list before the second takes it; otherwise it would
    // still hear the double-click and overwrite "kept" in the companion.
    pick.Detach();
    CPickListBox alone(m_dialog, 140, 0, 0);
    doubleClick(0);
    EXPECT_EQ(companion->GetValue(), "kept");
    EXPECT_EQ(list->GetSelection(), 0);
}
