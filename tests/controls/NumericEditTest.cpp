// Numeric edit fields: which keystrokes a real and an integer field accept, how values
// are written and read back.
#include "ControlsFixture.h"

#include "controls/CFloatEdit.h"
#include "controls/CIntegerEdit.h"
#include "dialogs/CNameDialog.h"
#include "support/SerialTest.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <initializer_list>
#include <string>

using controls_test::DialogTest;

namespace {

// Types one character into a taken-over field: the char event goes to the field's
// handlers, and a character they leave to the field is inserted as the field itself
// would (replacing the selection). True when the field took it.
bool Type(wxTextCtrl* edit, wxChar c)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = c;
    event.m_uniChar = c;
    event.SetEventObject(edit);
    if (edit->GetEventHandler()->ProcessEvent(event))
        return false;
    if (c == WXK_BACK) {
        long from = 0, to = 0;
        edit->GetSelection(&from, &to);
        if (from == to && from > 0)
            --from;
        edit->Remove(from, to);
    } else {
        edit->WriteText(wxString(c));
    }
    return true;
}

// One keystroke into a field: whether the field takes it and the text after it.
struct Step {
    wxChar c;
    bool accepted;
    const char* text;
};

void TypeSteps(wxTextCtrl* edit, std::initializer_list<Step> steps)
{
    for (const Step& s : steps) {
        EXPECT_EQ(Type(edit, s.c), s.accepted) << "typing " << static_cast<int>(s.c);
        EXPECT_EQ(edit->GetValue(), s.text);
    }
}

} // namespace

TEST(FloatText, AcceptsTheStartOfARealNumberOnly)
{
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},       {"-", true},      {"+", true},     {".", true},      {"-.", true},
        {"12", true},     {"12.", true},    {"12.5", true},  {".5", true},     {"12e", true},
        {"12e+", true},   {"12E-3", true},  {"1d5", true},   {"1.5D+07", true}, {"-0.25", true},
        {"e", false},     {"-e", false},    {".e", false},   {"12e+.", false}, {"1.2.3", false},
        {"1e5.", false},  {"1e++", false},  {"--1", false},  {"1-", false},    {"x", false},
        {"1.5x", false},  {" 1", false},    {"1,5", false},  {"1e5e", false},  {"+-", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFloatEdit::IsValidText(c.text), c.valid) << '"' << c.text << '"';
}

TEST(FloatText, FormatsFixedPointWithRoundingAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0.05, 2, "0.05"},     {1234.6, 0, "1235"},   {0.0, 2, "0.00"},     {-0.001, 2, "-0.00"},
        {2.5, 1, "2.5"},       {-0.25, 2, "-0.25"},   {7.0, 0, "7"},        {2.5, 0, "3"},
        {-2.5, 0, "-3"},       {0.125, 2, "0.13"},    {9.996, 2, "10.00"},  {99.5, 0, "100"},
        {1.005, 2, "1.00"},    {0.0004, 3, "0.000"},  {123456.0, 2, "123456.00"}, {0.5, 0, "1"},
        {0.3f, 3, "0.300"},    {-1e-300, 1, "-0.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.decimals, c.value), c.text) << c.value << " with " << c.decimals;
}

TEST(FloatText, ReadsNumbersAsAtofDoes)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"12.5", 12.5}, {"-", 0.0}, {".", 0.0}, {"1e", 1.0}, {"1e-", 1.0}, {"2e3", 2000.0},
        {"1d5", 1.0},   {"abc", 0.0}, {"", 0.0}, {"-.5", -0.5}, {"+7", 7.0}, {"1.5x", 1.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ParseReal(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(DialogTest, FloatFieldRefusesKeystrokesThatBreakTheNumber)
{
    auto* edit = new wxTextCtrl(m_dialog, 103, "");
    CFloatEdit field(m_dialog, 103, 0);
    ShowDialog();

    // Typing into the empty field, one character after the other.
    TypeSteps(edit, {
        {'e', false, ""}, {'-', true, "-"}, {'.', true, "-."}, {'.', false, "-."}, {WXK_BACK, true, "-"},
        {'1', true, "-1"}, {'2', true, "-12"}, {'e', true, "-12e"}, {'+', true, "-12e+"}, {'.', false, "-12e+"},
        {'3', true, "-12e+3"}, {'x', false, "-12e+3"},
    });
    EXPECT_DOUBLE_EQ(field.GetValue(), -12000.0);

    // Typing over a selection judges the text the field would then hold.
    field.SetValue(1.5f, 1);
    edit->SelectAll();
    EXPECT_FALSE(Type(edit, 'x'));
    EXPECT_EQ(edit->GetValue(), "1.5");
    EXPECT_TRUE(Type(edit, '7'));
    EXPECT_EQ(edit->GetValue(), "7");
    edit->SetValue("1.5");
    edit->SetSelection(0, 1); // the 1
    EXPECT_FALSE(Type(edit, 'e')) << "e.5 has no digit before the exponent";
    edit->SetSelection(1, 2); // the point
    EXPECT_TRUE(Type(edit, 'e'));
    EXPECT_EQ(edit->GetValue(), "1e5");
}

SERIAL_TEST_F(DialogTest, FloatFieldWritesAndReadsValuesAndHoldsEightCharactersWithRealInput)
{
    auto* edit = new wxTextCtrl(m_dialog, 103, "");
    CFloatEdit field(m_dialog, 103, 0);
    ShowDialog();
    EXPECT_EQ(field.SetValue(2.5f, 1), 1);
    EXPECT_EQ(edit->GetValue(), "2.5");
    EXPECT_DOUBLE_EQ(field.GetValue(), 2.5);
    field.SetValue(-0.25f, 2);
    EXPECT_EQ(edit->GetValue(), "-0.25");
    field.SetValue(7.0f, 0);
    EXPECT_EQ(edit->GetValue(), "7");
    // Pages write back values they clamped: the field clamps nothing itself.
    field.SetValue(-250.0f, 1);
    EXPECT_DOUBLE_EQ(field.GetValue(), -250.0);

    // Keys typed for real: the field itself refuses the ninth character.
    edit->SetValue("");
    edit->SetFocus();
    wxUIActionSimulator keyboard;
    keyboard.Text("123456789");
    test::PumpUntil([&] { return edit->GetValue().length() >= 8; });
    wxYield();
    EXPECT_EQ(edit->GetValue(), "12345678");
    EXPECT_EQ(ClearWindowText(edit), 1);
    EXPECT_EQ(edit->GetValue(), "");
    EXPECT_DOUBLE_EQ(field.GetValue(), 0.0);
}

// Tab and Shift+Tab leave a numeric field for the dialog's next and previous control, as
// they leave any field; the field keeps its text.
SERIAL_TEST_F(DialogTest, TabAndShiftTabLeaveANumericFieldWithRealInput)
{
    auto* before = new wxButton(m_dialog, wxID_ANY, "Before", wxPoint(10, 10));
    auto* real = new wxTextCtrl(m_dialog, 103, "1.5", wxPoint(10, 50));
    auto* whole = new wxTextCtrl(m_dialog, 105, "42", wxPoint(10, 90));
    auto* after = new wxButton(m_dialog, wxID_ANY, "After", wxPoint(10, 130));
    CFloatEdit realField(m_dialog, 103, 0);
    CIntegerEdit wholeField(m_dialog, 105, 0);
    ShowDialog();
    wxUIActionSimulator keyboard;
    // Presses the key from `from` and answers where the focus went.
    const auto press = [&](wxWindow* from, int modifiers) -> wxWindow* {
        from->SetFocus();
        EXPECT_TRUE(test::PumpUntil([&] { return from->HasFocus(); }));
        keyboard.Char(WXK_TAB, modifiers);
        test::PumpUntil([&] { return !from->HasFocus(); });
        return wxWindow::FindFocus();
    };
    EXPECT_EQ(press(real, wxMOD_NONE), whole);
    EXPECT_EQ(press(whole, wxMOD_NONE), after);
    EXPECT_EQ(press(whole, wxMOD_SHIFT), real);
    EXPECT_EQ(press(real, wxMOD_SHIFT), before);
    EXPECT_EQ(real->GetValue(), "1.5");
    EXPECT_EQ(whole->GetValue(), "42");
}

TEST_F(DialogTest, IntegerFieldTakesDigitsAndBackspaceOnly)
{
    auto* edit = new wxTextCtrl(m_dialog, 105, "");
    CIntegerEdit field(m_dialog, 105, 0);
    ShowDialog();
    TypeSteps(edit, {
        {'-', false, ""}, {'4', true, "4"}, {'.', false, "4"}, {'2', true, "42"}, {'e', false, "42"},
        {' ', false, "42"}, {WXK_BACK, true, "4"}, {'0', true, "40"},
    });
    EXPECT_EQ(field.GetValue(), 40);
    EXPECT_EQ(field.SetValue(1250), 1);
    EXPECT_EQ(edit->GetValue(), "1250");
    EXPECT_EQ(field.GetValue(), 1250);
    // Text put there by a program still reads as atoi reads it.
    edit->SetValue("12ab");
    EXPECT_EQ(field.GetValue(), 12);
    edit->SetValue("x");
    EXPECT_EQ(field.GetValue(), 0);
}

TEST_F(DialogTest, FloatFieldJudgesATypedCharacterAgainstItsSelection)
{
    auto* edit = new wxTextCtrl(m_dialog, 107, "1.5");
    CFloatEdit field(m_dialog, 107, 0);
    ShowDialog();
    struct Case {
        long from, to;
        wxChar key;
        bool valid;
    };
    const Case cases[] = {
        {0, 3, 'x', false}, {0, 3, '7', true}, {0, 3, 'e', false}, // the whole text replaced
        {3, 3, 'e', true},  {0, 0, '-', true}, {1, 2, '.', true},  // inserted at the caret
        {1, 1, '-', false}, {2, 3, 'e', true},
    };
    for (const Case& c : cases) {
        edit->SetSelection(c.from, c.to);
        EXPECT_EQ(field.IsValidChar(c.key), c.valid) << c.from << "-" << c.to << " " << char(c.key);
        EXPECT_EQ(edit->GetValue(), "1.5");
    }
}

// The usual keys of an edit field, pressed for real: Ctrl+A selects the whole text so
// that what is typed next replaces it, and Return presses the dialog's default button.
SERIAL_TEST_F(DialogTest, NumericFieldsTakeSelectAllAndReturnWithRealInput)
{
    wxDialog dialog(nullptr, wxID_ANY, "Numbers");
    auto* real = new wxTextCtrl(&dialog, 111, "0.25");
    auto* whole = new wxTextCtrl(&dialog, 112, "250");
    auto* ok = new wxButton(&dialog, wxID_OK, "OK");
    ok->SetDefault();
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* window : {static_cast<wxWindow*>(real), static_cast<wxWindow*>(whole), static_cast<wxWindow*>(ok)})
        column->Add(window, 0, wxALL, 4);
    dialog.SetSizerAndFit(column);
    CFloatEdit realField(&dialog, 111, 0);
    CIntegerEdit wholeField(&dialog, 112, 0);
    wxUIActionSimulator keyboard;
    const int answer = test::RunModal(dialog, [&] {
        for (wxTextCtrl* edit : {real, whole}) {
            // Keys go to the window under the pointer on a display without a window manager.
            keyboard.MouseMove(edit->GetScreenRect().GetPosition() + wxPoint(5, 5));
            edit->SetFocus();
            test::PumpUntil([&] { return edit->HasFocus(); });
            edit->SetInsertionPointEnd();
            keyboard.Char('a', wxMOD_CONTROL);
            keyboard.Char('4');
            test::PumpUntil([&] { return edit->GetValue() == "4"; });
        }
        keyboard.Char(WXK_RETURN);
        test::PumpUntil([&] { return !dialog.IsModal(); });
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(real->GetValue(), "4");
    EXPECT_EQ(whole->GetValue(), "4");
    EXPECT_EQ(answer, wxID_OK) << "Return in a numeric field did not press the default button";
}

SERIAL_TEST_F(DialogTest, ReturnInTheNewCategoryNameDialogPressesOKWithRealInput)
{
    CNameDialog dialog(0, nullptr);
    dialog.m_caption = "New Category";
    wxUIActionSimulator keyboard;
    const int answer = test::RunModal(dialog, [&] {
        wxWindow* field = dialog.FindWindow(CNameDialog::nameId);
        keyboard.MouseMove(field->GetScreenRect().GetPosition() + wxPoint(5, 5));
        field->SetFocus();
        test::PumpUntil([&] { return field->HasFocus(); });
        keyboard.Text("Jumps");
        keyboard.Char(WXK_RETURN);
        test::PumpUntil([&] { return !dialog.IsModal(); });
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.m_name, "Jumps");
}
