/*
 * Edits a text's size and its character and line spacing through five edit boxes, each paired with
 * a spin button. One index runs through kValues, m_boxes, m_spins and the array WorkingValues
 * fills. LoadControls brings the values from the working text into the controls; OnKillActive
 * checks them, OnOK writes them back to the working text, and CommitToObject copies them from
 * there to the attached text. The kLoading flag keeps the page's own writes to the boxes from
 * counting as edits.
 */
#include "properties/SizingSettingsPage.h"

#include "properties/TextPageControls.h"
#include "controls/CDragSpinButton.h"
#include "controls/CFloatEdit.h"
#include "controls/FieldMessage.h"
#include "text/CTextObject.h"

#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cctype>

wxIMPLEMENT_CLASS(SizingSettingsPage, StringPropertyPage);

using textpage::DialogRect;
using textpage::SpinRounding;

namespace {

// The spins count tenths of their values.
constexpr double kSpinUnits = 10.0;

} // namespace

// The order is fixed: index 2 is treated as the depth, and indices 3 and 4 as the spacings, in the
// layout, the range check and OnOK. The minimum is in spin units, tenths of the value.
const SizingSettingsPage::Value SizingSettingsPage::kValues[kValueCount] = {
    {kWidthId, kWidthSpinId, -kSpinLimit, "Width"},
    {kHeightId, kHeightSpinId, -kSpinLimit, "Height"},
    {kDepthId, kDepthSpinId, 0, "Depth"},
    {kCharacterSpacingId, kCharacterSpacingSpinId, -kSpinLimit, "Inter Character"},
    {kLineSpacingId, kLineSpacingSpinId, -kSpinLimit, "Inter Line"},
};

SizingSettingsPage::SizingSettingsPage() : StringPropertyPage(kTemplateId, 0) {}

SizingSettingsPage::~SizingSettingsPage()
{
    // OnInitDialog fills both arrays, so a page that was never activated has nothing to delete.
    // The deletes run before the base destructor destroys the child windows.
    if (!ControlsExist())
        return;
    for (int i = 0; i < kValueCount; ++i) {
        delete m_boxes[i];
        delete m_spins[i];
    }
}

void SizingSettingsPage::CreateLayout()
{
    const auto at = [this](int x, int y, int w, int h) { return DialogRect(this, x, y, w, h); };
    const wxRect sizing = at(4, 2, 94, 90);
    const wxRect spacing = at(102, 2, 94, 90);
    new wxStaticBox(this, kSizingBoxId, " Sizing ", sizing.GetPosition(), sizing.GetSize());
    new wxStaticBox(this, kSpacingBoxId, " Spacing ", spacing.GetPosition(), spacing.GetSize());
    // Each value's label stands over its box: Sizing's three on the left, Spacing's two
    // on the right.
    for (int i = 0; i < kValueCount; ++i) {
        const int x = i < 3 ? 10 : 108;
        // Index 2 gives row 2 on the left, its label at y 63 and its box at y 72; index 4 gives
        // row 1 on the right, at y 37 and 46.
        const int row = i < 3 ? i : i - 3;
        const wxRect label = at(x, 11 + 26 * row, 82, 9);
        new wxStaticText(this, wxID_ANY, kValues[i].label, label.GetPosition(), label.GetSize());
        textpage::AddBoxWithSpin(this, kValues[i].boxId, kValues[i].spinId, at(x, 20 + 26 * row, 34, 12));
    }
    SetSize(ConvertDialogToPixels(wxSize(200, 98)));
}

void SizingSettingsPage::OnInitDialog()
{
    for (int i = 0; i < kValueCount; ++i) {
        m_boxes[i] = new CFloatEdit(this, kValues[i].boxId, 0);
        m_spins[i] = new CDragSpinButton(this, kValues[i].spinId);
        if (wxSpinButton* spin = m_spins[i]->GetSpin())
            spin->SetRange(kValues[i].spinMinimum, kSpinLimit);
        // Focus events do not travel up to the parent, so this one is bound on the box itself; the
        // text and spin events do, and are bound on the page by id.
        FindWindow(kValues[i].boxId)->Bind(wxEVT_KILL_FOCUS, &SizingSettingsPage::OnBoxKillFocus, this);
        Bind(wxEVT_TEXT, &SizingSettingsPage::OnBoxChanged, this, kValues[i].boxId);
        Bind(wxEVT_SPIN, &SizingSettingsPage::OnSpin, this, kValues[i].spinId);
        Bind(wxEVT_SPIN_UP, &SizingSettingsPage::OnSpin, this, kValues[i].spinId);
        Bind(wxEVT_SPIN_DOWN, &SizingSettingsPage::OnSpin, this, kValues[i].spinId);
    }
    // Set last, once every box and spin exists, because the other methods take it as leave to use
    // the arrays.
    m_pageFlags |= kControlsExist;
}

void SizingSettingsPage::WorkingValues(double values[kValueCount])
{
    const CTextObject& text = WorkingText();
    const CVector size = text.GetSize();
    values[0] = size.x;
    values[1] = size.y;
    values[2] = size.z;
    values[3] = text.GetInterCharacterSpacing();
    values[4] = text.GetInterLineSpacing();
}

int SizingSettingsPage::LoadControls()
{
    if (!ControlsExist())
        return 1;
    // Setting a box can raise wxEVT_TEXT, which OnBoxChanged ignores while this flag is set;
    // otherwise loading would mark the page modified.
    m_pageFlags |= kLoading;
    EnableControls(true);
    double values[kValueCount];
    WorkingValues(values);
    for (int i = 0; i < kValueCount; ++i) {
        m_boxes[i]->SetValue(static_cast<float>(values[i]), 3);
        textpage::MoveSpinTo(m_spins[i], values[i], kSpinUnits, SpinRounding::TowardZero);
    }
    m_pageFlags &= ~kLoading;
    return 1;
}

int SizingSettingsPage::ClearControls()
{
    if (!ControlsExist())
        return 1;
    m_pageFlags |= kLoading;
    for (CFloatEdit* box : m_boxes)
        ClearWindowText(box->GetWindow());
    EnableControls(false);
    m_pageFlags &= ~kLoading;
    // Goes through SetModified, not the bare flag, so that the bar looks at its Apply button
    // again.
    SetModified(false);
    return 1;
}

int SizingSettingsPage::EnableControls(bool enable)
{
    if (!ControlsExist())
        return 1;
    for (wxWindow* child : GetChildren())
        child->Enable(enable);
    return 1;
}

bool SizingSettingsPage::OnKillActive()
{
    if (CanEdit()) {
        for (int i = 0; i < kValueCount; ++i) {
            // A negative depth becomes 0 (OnOK); every other value stays within its
            // spin button's reach.
            const double value = m_boxes[i]->GetValue();
            // Turns the spin's limit back into a value; kSpinUnits is a double, so tenths survive
            // the division.
            const double lowest = kValues[i].spinMinimum / kSpinUnits;
            if (i == 2 && value < 0.0)
                continue;
            std::string what = kValues[i].label;
            for (char& c : what)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            if (i >= 3)
                what += " spacing";
            // The first value out of range makes the page refuse: later boxes are not checked and
            // the base's own transfer does not run.
            if (!IsFieldInRange(m_boxes[i]->GetEdit(), value, lowest, kSpinLimit / kSpinUnits, 0, what))
                return false;
        }
    }
    return StringPropertyPage::OnKillActive();
}

void SizingSettingsPage::OnOK()
{
    // The modified flag is not cleared here as in the base page; CommitToObject clears it once the
    // values have reached the attached text.
    if (!CanEdit())
        return;
    CTextObject& text = WorkingText();
    double depth = m_boxes[2]->GetValue();
    if (depth < 0.0) {
        depth = 0.0;
        m_boxes[2]->SetValue(0.0f, 3);
        textpage::MoveSpinTo(m_spins[2], 0.0, kSpinUnits, SpinRounding::TowardZero);
    }
    text.SetSize(CVector(m_boxes[0]->GetValue(), m_boxes[1]->GetValue(), depth));
    text.SetInterCharacterSpacing(static_cast<float>(m_boxes[3]->GetValue()));
    text.SetInterLineSpacing(static_cast<float>(m_boxes[4]->GetValue()));
}

int SizingSettingsPage::CommitToObject()
{
    CTextObject* target = AttachedText();
    if (!CanEdit() || !target)
        return 0;
    // Reads the working text, not the controls, so OnOK must have run first for the latest input
    // to arrive. Returns 0 when nothing was written.
    const CTextObject& text = WorkingText();
    target->SetSize(text.GetSize());
    target->SetInterCharacterSpacing(text.GetInterCharacterSpacing());
    target->SetInterLineSpacing(text.GetInterLineSpacing());
    SetModified(false);
    return 1;
}

int SizingSettingsPage::IndexOfBox(int boxId) const
{
    for (int i = 0; i < kValueCount; ++i) {
        if (kValues[i].boxId == boxId)
            return i;
    }
    return -1;
}

int SizingSettingsPage::IndexOfSpin(int spinId) const
{
    for (int i = 0; i < kValueCount; ++i) {
        if (kValues[i].spinId == spinId)
            return i;
    }
    return -1;
}

void SizingSettingsPage::OnBoxChanged(wxCommandEvent&)
{
    if (!IsLoading())
        SetModified(true);
}

void SizingSettingsPage::OnBoxKillFocus(wxFocusEvent& event)
{
    // Skipped on every path, so that the edit control still does its own handling of the focus
    // loss.
    event.Skip();
    const auto* box = dynamic_cast<wxWindow*>(event.GetEventObject());
    const int i = box ? IndexOfBox(box->GetId()) : -1;
    // The spin follows typed input only when the box loses focus, so that its next step starts
    // from the typed value.
    if (i >= 0)
        textpage::MoveSpinTo(m_spins[i], m_boxes[i]->GetValue(), kSpinUnits, SpinRounding::TowardZero);
}

void SizingSettingsPage::OnSpin(wxSpinEvent& event)
{
    const int i = IndexOfSpin(event.GetId());
    if (i < 0)
        return;
    // Position 125 shows as 12.5; dividing by an integer 10 would lose the tenth and give 12.
    textpage::ShowSpinValue(m_boxes[i], event.GetPosition() / kSpinUnits);
    SetModified(true);
}
