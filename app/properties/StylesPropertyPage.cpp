/*
 * Edits how the attached text's corners and curves are shaped, plus its shadow and template
 * options. LoadControls fills the controls from the shared working copy, and the event handlers
 * mostly just mark the page modified. OnOK then writes the controls into the working copy, and
 * CommitToObject copies that into the attached text, so OnOK has to run first for an edit to
 * arrive. The methods that touch controls depend on kControlsExist, which OnInitDialog sets once
 * its wrappers exist. While kLoading is set, changes to the depth box do not count as edits.
 */
#include "properties/StylesPropertyPage.h"

#include "drawnpictures/StylePictures.h"
#include "properties/TextPageControls.h"
#include "controls/CCheckButton.h"
#include "controls/CDragSpinButton.h"
#include "controls/CFloatEdit.h"
#include "controls/CNotifySlider.h"
#include "controls/CRadioGroupButton.h"
#include "controls/FieldMessage.h"
#include "drawnpictures/LoadSysColorBitmap.h"
#include "text/CTextObject.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

wxIMPLEMENT_CLASS(StylesPropertyPage, StringPropertyPage);

using textpage::DialogRect;
using textpage::SpinRounding;

namespace {

// Shared by all instances of the page, not kept per page or per text.
bool g_templateMode = false;

// The position is the style number: a list index goes unchanged to SetCornerStyle, and the
// constructor pairs the same index with a picture. Reordering the names alone would mislabel the
// styles.
const char* const kStyleNames[6] = {"Square", "Beveled", "Outer Round", "Inner Round", "Step Down", "Step Up"};

// The depth spin counts hundredths of the depth.
constexpr double kDepthSpinUnits = 100.0;

// Does nothing when the wrapper or its box is missing. wxCheckBox::SetValue raises no check box
// event, so filling the page does not reach OnClicked.
void SetCheck(CCheckButton* check, bool on)
{
    if (wxCheckBox* box = check ? check->GetButton() : nullptr)
        box->SetValue(on);
}

// A missing check box reads as unchecked, so OnOK would clear the matching option.
bool IsChecked(const CCheckButton* check)
{
    const wxCheckBox* box = check ? check->GetButton() : nullptr;
    return box && box->GetValue();
}

// Sets or clears one bit of an object's flags after a check box.
void CopyFlag(C3DObject& object, std::uint32_t flag, bool on)
{
    // The other bits are written back as they were read: flags 5 with flag 2 become 7 when on, and
    // stay 5 when off.
    object.SetFlags(on ? object.GetFlags() | flag : object.GetFlags() & ~flag);
}

} // namespace

StylesPropertyPage::StylesPropertyPage() : StringPropertyPage(kTemplateId, 0)
{
    // The six pictures must have consecutive resource ids from IDB_STYLE_FIRST, in the order of
    // kStyleNames.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_entries[i].picture = LoadSysColorBitmap(IDB_STYLE_FIRST + static_cast<unsigned>(i));
        m_entries[i].name = kStyleNames[i];
    }
}

StylesPropertyPage::~StylesPropertyPage()
{
    // Without kControlsExist, OnInitDialog has not completed its wrappers and there is nothing to
    // release.
    if (!ControlsExist())
        return;
    delete m_depth;
    delete m_depthSpin;
    delete m_scaleWithText;
    // The fourth slot is never filled and stays null, which delete accepts.
    for (CRadioGroupButton* button : m_faces)
        delete button;
    delete m_smoothness;
    delete m_castsShadow;
    delete m_templateText;
    delete m_scaleToFit;
}

// Only stores the mode. The two template options appear or vanish at the next EnableControls,
// which LoadControls and ClearControls both call.
void StylesPropertyPage::SetTemplateMode(bool on)
{
    g_templateMode = on;
}

bool StylesPropertyPage::IsTemplateMode()
{
    return g_templateMode;
}

// Makes the plain controls under their ids; OnInitDialog later looks them up by the same ids to
// wrap them, so an id changed here must change there too. Positions are in dialog units and scale
// with the page's font.
void StylesPropertyPage::CreateLayout()
{
    const auto at = [this](int x, int y, int w, int h) { return DialogRect(this, x, y, w, h); };
    const auto box = [this](int id, const char* label, wxRect r) {
        new wxStaticBox(this, id, label, r.GetPosition(), r.GetSize());
    };
    const auto label = [this](int id, const char* text, wxRect r) {
        new wxStaticText(this, id, text, r.GetPosition(), r.GetSize());
    };
    const auto check = [this](int id, const char* text, wxRect r) {
        new wxCheckBox(this, id, text, r.GetPosition(), r.GetSize());
    };
    box(kBevelBoxId, " Bevel and Rounding ", at(4, 2, 118, 56));
    box(kFaceBoxId, " Apply To Face ", at(126, 2, 70, 44));
    box(kSmoothnessBoxId, " Curve Smoothness ", at(4, 60, 118, 32));
    box(kOptionsBoxId, " Options ", at(126, 48, 70, 44));

    label(kStyleLabelId, "Style", at(10, 14, 24, 10));
    // The owner-drawn style list takes this item's place.
    const wxRect style = at(36, 10, 80, 16);
    new wxChoice(this, kStyleId, style.GetPosition(), style.GetSize());
    label(kDepthLabelId, "Depth", at(10, 30, 24, 10));
    textpage::AddBoxWithSpin(this, kDepthId, kDepthSpinId, at(36, 28, 36, 12));
    check(kScaleWithTextId, "Scale With Text", at(10, 44, 100, 10));

    const char* faces[3] = {"Front", "Back", "Both"};
    const int faceIds[3] = {kFrontId, kBackId, kBothId};
    for (int i = 0; i < 3; ++i) {
        const wxRect r = at(132, 12 + 10 * i, 60, 10);
        // Only the first button starts a group, which makes the three exclude one another.
        new wxRadioButton(this, faceIds[i], faces[i], r.GetPosition(), r.GetSize(), i == 0 ? wxRB_GROUP : 0);
    }

    const wxRect slider = at(10, 69, 106, 12);
    new wxSlider(this, kSmoothnessId, kSmoothnessMinimum, kSmoothnessMinimum, kSmoothnessMaximum,
                 slider.GetPosition(), slider.GetSize(), wxSL_HORIZONTAL);
    label(kCoarseId, "Coarse", at(10, 81, 30, 9));
    const wxRect smooth = at(86, 81, 30, 9);
    new wxStaticText(this, kSmoothId, "Smooth", smooth.GetPosition(), smooth.GetSize(), wxALIGN_RIGHT);

    check(kCastsShadowId, "Casts Shadow", at(132, 57, 62, 10));
    check(kTemplateTextId, "Template Text", at(132, 67, 62, 10));
    check(kScaleToFitId, "Scale To Fit", at(132, 77, 62, 10));
    // The group boxes reach 196 by 92 units, so this leaves a margin of 4 at the right and 6 at
    // the bottom.
    SetSize(ConvertDialogToPixels(wxSize(200, 98)));
}

// Wraps the controls that CreateLayout made, so the layout must exist already. The handlers are
// bound after the wrappers they use have been created.
void StylesPropertyPage::OnInitDialog()
{
    m_style = new CStyleComboBox(this, kStyleId);
    m_depth = new CFloatEdit(this, kDepthId, 0);
    m_depthSpin = new CDragSpinButton(this, kDepthSpinId);
    // Positions 0 to 10000 at a hundredth each cover depths from 0 to 100. MoveSpinTo later clamps
    // to this range.
    if (wxSpinButton* spin = m_depthSpin->GetSpin())
        spin->SetRange(0, kDepthSpinMaximum);
    m_scaleWithText = new CCheckButton(this, kScaleWithTextId, 0);
    const int faceIds[3] = {kFrontId, kBackId, kBothId};
    // Each button is given the whole array, and the page then addresses the group through
    // m_faces[0].
    for (int i = 0; i < 3; ++i)
        m_faces[i] = new CRadioGroupButton(this, faceIds[i], 0, m_faces);
    m_smoothness = new CNotifySlider(this, kSmoothnessId);
    if (wxSlider* slider = m_smoothness->GetSlider()) {
        slider->SetRange(kSmoothnessMinimum, kSmoothnessMaximum);
        slider->SetLineSize(1);
        slider->SetPageSize(1);
    }
    m_castsShadow = new CCheckButton(this, kCastsShadowId, 0);
    m_templateText = new CCheckButton(this, kTemplateTextId, 0);
    m_scaleToFit = new CCheckButton(this, kScaleToFitId, 0);

    Bind(wxEVT_COMBOBOX, &StylesPropertyPage::OnStyleChanged, this, kStyleId);
    // Bound without an id, so one handler serves all radio buttons and check boxes of the page.
    Bind(wxEVT_RADIOBUTTON, &StylesPropertyPage::OnClicked, this);
    Bind(wxEVT_CHECKBOX, &StylesPropertyPage::OnClicked, this);
    Bind(wxEVT_TEXT, &StylesPropertyPage::OnDepthChanged, this, kDepthId);
    // Focus events do not travel up to the parent window, so this one is bound on the depth box
    // itself.
    FindWindow(kDepthId)->Bind(wxEVT_KILL_FOCUS, &StylesPropertyPage::OnDepthKillFocus, this);
    Bind(wxEVT_SPIN, &StylesPropertyPage::OnSpin, this, kDepthSpinId);
    Bind(wxEVT_SPIN_UP, &StylesPropertyPage::OnSpin, this, kDepthSpinId);
    Bind(wxEVT_SPIN_DOWN, &StylesPropertyPage::OnSpin, this, kDepthSpinId);
    Bind(wxEVT_SLIDER, &StylesPropertyPage::OnSlider, this, kSmoothnessId);
    // From here on LoadControls, EnableControls and the others act instead of returning early.
    m_pageFlags |= kControlsExist;

    if (m_style->GetHandle()) {
        // Leaves 4 pixels beyond the picture's height in each row. Without a picture the list
        // keeps its own row height.
        if (m_entries[0].picture.IsOk())
            m_style->SetItemHeight(m_entries[0].picture.GetHeight() + 4);
        // The list receives the addresses of the page's own entries, so m_entries must not be
        // moved or replaced while the list is in use.
        for (int i = 0; i < kOfferedStyles; ++i)
            m_style->AddEntry(&m_entries[static_cast<std::size_t>(i)]);
        m_style->SetSelection(0);
    }
}

int StylesPropertyPage::LoadControls()
{
    if (!ControlsExist())
        return 1;
    // Filling the depth box can raise a text event; OnDepthChanged ignores it while this flag is
    // set.
    m_pageFlags |= kLoading;
    EnableControls(true);
    const CTextObject& text = WorkingText();
    m_depth->SetValue(text.GetCornerDepth(), 3);
    textpage::MoveSpinTo(m_depthSpin, text.GetCornerDepth(), kDepthSpinUnits, SpinRounding::Nearest);
    // The style is remembered even when the list cannot show it. A text with style 5 gets no
    // selected item, but m_chosenStyle stays 5 and OnOK writes 5 back unless the user picks
    // another.
    m_chosenStyle = text.GetCornerStyle();
    // A style the list does not offer (step up) leaves no item selected.
    m_style->SetSelection(m_chosenStyle >= 0 && m_chosenStyle < kOfferedStyles ? m_chosenStyle : wxNOT_FOUND);
    m_faces[0]->SetCheckedIndex(text.GetCornerLocation());
    if (wxSlider* slider = m_smoothness->GetSlider())
        slider->SetValue(static_cast<int>(text.GetCurveSmoothness()));
    SetCheck(m_castsShadow, (text.GetFlags() & C3DObject::ShadowObject) != 0);
    SetCheck(m_scaleWithText, text.ShouldScaleCorners() != 0);
    SetCheck(m_templateText, text.IsTemplateObject() != 0);
    SetCheck(m_scaleToFit, text.IsScaleTemplateObject() != 0);
    m_pageFlags &= ~kLoading;
    return 1;
}

// Resets controls only and leaves the working copy alone. kLoading keeps the emptied depth box
// from counting as an edit.
int StylesPropertyPage::ClearControls()
{
    if (!ControlsExist())
        return 1;
    m_pageFlags |= kLoading;
    m_chosenStyle = 0;
    m_style->SetSelection(0);
    m_faces[0]->SetCheckedIndex(0);
    ClearWindowText(m_depth->GetWindow());
    SetCheck(m_scaleWithText, false);
    SetCheck(m_templateText, false);
    SetCheck(m_scaleToFit, false);
    EnableControls(false);
    m_pageFlags &= ~kLoading;
    SetModified(false);
    return 1;
}

int StylesPropertyPage::EnableControls(bool enable)
{
    if (!ControlsExist())
        return 1;
    for (int id : {kBevelBoxId, kFaceBoxId, kSmoothnessBoxId, kOptionsBoxId, kStyleLabelId, kCoarseId, kSmoothId,
                   kDepthLabelId, kDepthId, kDepthSpinId, kScaleWithTextId, kSmoothnessId, kStyleId,
                   kCastsShadowId, kTemplateTextId, kScaleToFitId}) {
        if (wxWindow* control = FindWindow(id))
            control->Enable(enable);
    }
    // The face buttons are missing from the id list above because they are switched as a group.
    m_faces[0]->EnableGroup(enable);
    // Visibility is renewed on each call, whether the page is being enabled or disabled, so a
    // changed template mode takes effect here.
    for (int id : {kTemplateTextId, kScaleToFitId}) {
        if (wxWindow* control = FindWindow(id))
            control->Show(g_templateMode);
    }
    return 1;
}

// The upper limit is 10000 / 100 = 100, so a depth of 120 is refused, while -3 is tested as 0 and
// passes. With no text attached the check is skipped and the base class decides.
bool StylesPropertyPage::OnKillActive()
{
    // A negative depth becomes 0 (OnOK).
    if (CanEdit() && !IsFieldInRange(m_depth->GetEdit(), std::max(m_depth->GetValue(), 0.0), 0.0,
                                     kDepthSpinMaximum / kDepthSpinUnits, 0, "depth"))
        return false;
    return StringPropertyPage::OnKillActive();
}

void StylesPropertyPage::OnOK()
{
    if (!CanEdit())
        return;
    CTextObject& text = WorkingText();
    // Taken from m_chosenStyle rather than from the list, which has no selection for a style it
    // does not offer.
    text.SetCornerStyle(m_chosenStyle);
    const int face = m_faces[0]->GetCheckedIndex();
    // A negative index means that no face is checked; the working copy then keeps its location.
    if (face >= 0)
        text.SetCornerLocation(face);
    if (const wxSlider* slider = m_smoothness->GetSlider())
        text.SetCurveSmoothness(static_cast<unsigned>(slider->GetValue()));
    double depth = m_depth->GetValue();
    // The box is corrected along with the value, so that the page shows what is stored.
    if (depth < 0.0) {
        depth = 0.0;
        m_depth->SetValue(0.0f, 3);
    }
    text.SetCornerDepth(static_cast<float>(depth));
    // Only the spin is rounded. A typed depth of 0.257 is stored as such, while the spin goes to
    // position 26, from which its next step starts.
    textpage::MoveSpinTo(m_depthSpin, depth, kDepthSpinUnits, SpinRounding::Nearest);
    if (IsChecked(m_scaleWithText))
        text.SetScaleCorners();
    else
        text.ClearScaleCorners();
    CopyFlag(text, C3DObject::ShadowObject, IsChecked(m_castsShadow));
    CopyFlag(text, C3DObject::TemplateObject, IsChecked(m_templateText));
    CopyFlag(text, C3DObject::ScaleTemplateObject, IsChecked(m_scaleToFit));
}

// Reads the working copy, not the controls. Returns 0 when there is no text to write to or the
// controls do not exist, and 1 after copying.
int StylesPropertyPage::CommitToObject()
{
    CTextObject* target = AttachedText();
    if (!CanEdit() || !target)
        return 0;
    const CTextObject& text = WorkingText();
    m_chosenStyle = text.GetCornerStyle();
    target->SetCornerStyle(text.GetCornerStyle());
    target->SetCornerLocation(text.GetCornerLocation());
    target->SetCornerDepth(text.GetCornerDepth());
    target->SetCurveSmoothness(text.GetCurveSmoothness());
    if (text.ShouldScaleCorners())
        target->SetScaleCorners();
    else
        target->ClearScaleCorners();
    CopyFlag(*target, C3DObject::ShadowObject, text.IsShadowObject() != 0);
    CopyFlag(*target, C3DObject::TemplateObject, text.IsTemplateObject() != 0);
    CopyFlag(*target, C3DObject::ScaleTemplateObject, text.IsScaleTemplateObject() != 0);
    SetModified(false);
    return 1;
}

// Remembers the choice until OnOK stores it. A selection outside 0 to 5, such as wxNOT_FOUND,
// falls back to style 0 without marking the page modified.
void StylesPropertyPage::OnStyleChanged(wxCommandEvent&)
{
    const int selection = m_style->GetSelection();
    if (selection < 0 || selection > 5) {
        m_chosenStyle = 0;
        return;
    }
    m_chosenStyle = selection;
    SetModified(true);
    // Style 0, "Square", disables the choice of faces; any other style enables it.
    m_faces[0]->EnableGroup(selection != 0);
}

// The new state is not read here, since OnOK reads the buttons and boxes itself. Skip lets further
// handlers see the click.
void StylesPropertyPage::OnClicked(wxCommandEvent& event)
{
    event.Skip();
    SetModified(true);
}

void StylesPropertyPage::OnDepthChanged(wxCommandEvent&)
{
    if (!IsLoading())
        SetModified(true);
}

void StylesPropertyPage::OnDepthKillFocus(wxFocusEvent& event)
{
    // The native text control needs to see the loss of focus as well, so the event is passed on.
    event.Skip();
    double depth = m_depth->GetValue();
    if (depth < 0.0) {
        depth = 0.0;
        m_depth->SetValue(0.0f, 3);
    }
    textpage::MoveSpinTo(m_depthSpin, depth, kDepthSpinUnits, SpinRounding::Nearest);
}

void StylesPropertyPage::OnSpin(wxSpinEvent& event)
{
    // The divisor is a double, so position 257 shows as 2.570 and not as 2. The depth goes only
    // into the box, from which OnOK reads it. One step may raise more than one of the bound spin
    // events; showing the position again gives the same result.
    textpage::ShowSpinValue(m_depth, event.GetPosition() / kDepthSpinUnits);
    SetModified(true);
}

void StylesPropertyPage::OnSlider(wxCommandEvent&)
{
    SetModified(true);
}
