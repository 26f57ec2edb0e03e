/*
 * Edits a picture's size, units and crop marks on a private copy of the document's extents,
 * together with the pan and rotation increments and the drawing mode. BuildControls makes the wx
 * controls, and OnInitDialog then wraps them, sets the spin ranges, fills in the values and binds
 * the handlers, in that order. A spin or a field left by the user updates its partner, and a new
 * size also moves the crop marks through the stored fractions. OnKillActive checks the ranges, and
 * OnOK writes everything to the document; until then the document is unchanged.
 */
#include "document/CViewportPage.h"

#include "controls/CDialogComboBox.h"
#include "controls/CDragSpinButton.h"
#include "controls/CFloatEdit.h"
#include "controls/CRadioGroupButton.h"
#include "controls/FieldMessage.h"
#include "document/CKorvaneDoc.h"
#include "picturedata/PictureEstimates.h"
#include "picturedata/PictureLimits.h"
#include "dialogs/WizardSheet.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The order is shared with the numeric units value and the cases in OnUnitsChanged: the choice's
// selection index is used directly as the unit.
const char* const kUnitNames[3] = {"Inches", "Centimeters", "Pixels"};

// Indexed by mark: left, right, top, bottom. OnSizeEdited relies on this pairing, taking axis * 2
// as the near mark and the next index as the far one.
constexpr int kCropEditIds[4] = {CViewportPage::IDC_CROP_LEFT, CViewportPage::IDC_CROP_RIGHT,
                                 CViewportPage::IDC_CROP_TOP, CViewportPage::IDC_CROP_BOTTOM};
constexpr int kCropSpinIds[4] = {CViewportPage::IDC_CROP_LEFT_SPIN, CViewportPage::IDC_CROP_RIGHT_SPIN,
                                 CViewportPage::IDC_CROP_TOP_SPIN, CViewportPage::IDC_CROP_BOTTOM_SPIN};
constexpr int kSizeEditIds[2] = {CViewportPage::IDC_WIDTH, CViewportPage::IDC_HEIGHT};
constexpr int kSizeSpinIds[2] = {CViewportPage::IDC_WIDTH_SPIN, CViewportPage::IDC_HEIGHT_SPIN};
constexpr int kUnitLabelIds[2] = {CViewportPage::IDC_WIDTH_UNITS, CViewportPage::IDC_HEIGHT_UNITS};
constexpr int kModeIds[3] = {CViewportPage::IDC_RENDER, CViewportPage::IDC_OUTLINE, CViewportPage::IDC_BOX};

// Left and right marks follow the width (axis 0), top and bottom the height (axis 1).
constexpr int AxisOfMark(int mark)
{
    return mark < 2 ? 0 : 1;
}

void SelectText(CFloatEdit* edit)
{
    if (wxTextCtrl* text = edit ? edit->GetEdit() : nullptr)
        text->SelectAll();
}

// A missing edit counts as 0.
double EditValue(const CFloatEdit* edit)
{
    return edit ? edit->GetValue() : 0.0;
}

// The largest width or height in inches or centimetres: as far as the spin buttons reach
// (10000 tenths); in pixels the largest picture side.
constexpr double kLargestSizeInUnits = 1000.0;

// An edit with its spin button right behind it, in one row.
void AddEditRow(wxWindow* parent, wxSizer* sizer, const char* label, int editId, int spinId, int unitLabelId = 0)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* caption = new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxSize(parent->FromDIP(70), -1));
    row->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(new wxTextCtrl(parent, editId, "", wxDefaultPosition, wxSize(parent->FromDIP(80), -1)), 0,
             wxALIGN_CENTER_VERTICAL);
    row->Add(new wxSpinButton(parent, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS), 0,
             wxALIGN_CENTER_VERTICAL);
    // The longest unit name is used as the first text, so the page is fitted wide enough for the
    // others. RefreshLayout puts in the real unit.
    if (unitLabelId)
        row->Add(new wxStaticText(parent, unitLabelId, "Centimeters"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    sizer->Add(row, 0, wxALL, 3);
}

} // namespace

// The extents are copied here, and edits stay in that copy until OnOK hands it back.
CViewportPage::CViewportPage(wxWindow* parent, CKorvaneDoc* document)
    : SheetPage(parent, IDD, "View Port")
    , m_extents(document->GetExtents())
    , m_document(document)
{
    BuildControls(false);
}

CViewportPage::CViewportPage(wxWindow* parent, CKorvaneDoc* document, WizardSheet* sheet, int wizardFlag)
    : SheetPage(parent, IDD_WIZARD, "New File")
    , m_extents(document->GetExtents())
    , m_document(document)
    , m_sheet(sheet)
    , m_wizardFlag(wizardFlag)
{
    BuildControls(true);
}

CViewportPage::~CViewportPage()
{
    // The page owns the wrapper objects, while the wx controls they stand for are children of the
    // page's windows and are destroyed by wx. The flag is set once all wrappers have been made.
    if (!(m_pageFlags & kControlsExist))
        return;
    for (CRadioGroupButton* mode : m_modes)
        delete mode;
    delete m_units;
    for (int axis = 0; axis < 2; ++axis) {
        delete m_sizeEdits[axis];
        delete m_sizeSpins[axis];
    }
    for (int mark = 0; mark < 4; ++mark) {
        delete m_cropEdits[mark];
        delete m_cropSpins[mark];
    }
    delete m_panEdit;
    delete m_panSpin;
    delete m_rotationEdit;
    delete m_rotationSpin;
}

void CViewportPage::BuildControls(bool wizard)
{
    // Fractions are taken from the extents before any control exists, so a later size edit can
    // move the marks in proportion. A right mark of 6 on a width of 8 gives 0.75. With a zero size
    // the marks default to the full span, 0 and 1.
    const CSVector2D& size = m_extents.GetDefinedExtents();
    m_cropFractions[0] = size.x != 0.0f ? m_extents.GetCropLeft() / size.x : 0.0;
    m_cropFractions[1] = size.x != 0.0f ? m_extents.GetCropRight() / size.x : 1.0;
    m_cropFractions[2] = size.y != 0.0f ? m_extents.GetCropTop() / size.y : 0.0;
    m_cropFractions[3] = size.y != 0.0f ? m_extents.GetCropBottom() / size.y : 1.0;

    auto* layout = new wxStaticBoxSizer(wxVERTICAL, this, wizard ? " View Port Layout " : " Layout ");
    wxWindow* layoutBox = layout->GetStaticBox();
    auto* unitsRow = new wxBoxSizer(wxHORIZONTAL);
    unitsRow->Add(new wxStaticText(layoutBox, wxID_ANY, "Units", wxDefaultPosition, wxSize(FromDIP(70), -1)), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    auto* units = new wxChoice(layoutBox, IDC_UNITS);
    for (const char* name : kUnitNames)
        units->Append(name);
    unitsRow->Add(units, 0, wxALIGN_CENTER_VERTICAL);
    layout->Add(unitsRow, 0, wxALL, 3);
    AddEditRow(layoutBox, layout, "Width", IDC_WIDTH, IDC_WIDTH_SPIN, IDC_WIDTH_UNITS);
    AddEditRow(layoutBox, layout, "Height", IDC_HEIGHT, IDC_HEIGHT_SPIN, IDC_HEIGHT_UNITS);

    auto* cropping = new wxStaticBoxSizer(wxVERTICAL, this, wizard ? "View Port Cropping" : "Cropping");
    wxWindow* cropBox = cropping->GetStaticBox();
    const char* cropNames[4] = {"Left", "Right", "Top", "Bottom"};
    for (int mark = 0; mark < 4; ++mark)
        AddEditRow(cropBox, cropping, cropNames[mark], kCropEditIds[mark], kCropSpinIds[mark]);

    auto* settings = new wxStaticBoxSizer(wxVERTICAL, this, wizard ? " View Port Settings " : " Settings ");
    AddEditRow(settings->GetStaticBox(), settings, "Pan Increment", IDC_PAN, IDC_PAN_SPIN);
    AddEditRow(settings->GetStaticBox(), settings, "Rotation Increment", IDC_ROTATION, IDC_ROTATION_SPIN);

    auto* motion = new wxStaticBoxSizer(wxHORIZONTAL, this, " Motion Drawing Mode ");
    const char* modeNames[3] = {"Render", "Outline", "Box"};
    for (int i = 0; i < 3; ++i)
        motion->Add(new wxRadioButton(motion->GetStaticBox(), kModeIds[i], modeNames[i], wxDefaultPosition,
                                      wxDefaultSize, i == 0 ? wxRB_GROUP : 0),
                    0, wxALL, 4);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(layout, 0, wxEXPAND | wxBOTTOM, 6);
    left->Add(settings, 0, wxEXPAND);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(cropping, 0, wxEXPAND | wxBOTTOM, 6);
    right->Add(motion, 0, wxEXPAND);
    auto* all = new wxBoxSizer(wxHORIZONTAL);
    all->Add(left, 0, wxEXPAND | wxALL, 6);
    all->Add(right, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(all);

    // One click can deliver more than one of these events. The handlers set the field from the
    // event's position instead of adding a step, so a repeat gives the same value.
    for (auto type : {wxEVT_SPIN, wxEVT_SPIN_UP, wxEVT_SPIN_DOWN})
        Bind(type, &CViewportPage::OnSpin, this);
    // SetSelection in RefreshLayout sends no choice event, so this handler does not call itself
    // again.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        OnUnitsChanged();
        SetModified(true);
    }, IDC_UNITS);
    // Called directly, once the controls with the ids it wraps have been created.
    OnInitDialog();
}

void CViewportPage::SetLayoutEditable(bool editable)
{
    if (editable)
        m_pageFlags |= kLayoutEditable;
    else
        m_pageFlags &= ~unsigned(kLayoutEditable);
    // Without controls only the bit changes, since RefreshLayout uses the wrappers. With them, the
    // refresh also rewrites the size and crop fields from m_extents.
    if (m_pageFlags & kControlsExist)
        RefreshLayout();
}

void CViewportPage::OnInitDialog()
{
    // The array has four entries, of which this loop fills the first three.
    for (int i = 0; i < 3; ++i)
        m_modes[i] = new CRadioGroupButton(this, kModeIds[i], 0, m_modes);
    m_units = new CDialogComboBox(this, IDC_UNITS, 0);
    for (int axis = 0; axis < 2; ++axis) {
        m_sizeEdits[axis] = new CFloatEdit(this, kSizeEditIds[axis], 0);
        m_sizeSpins[axis] = new CDragSpinButton(this, kSizeSpinIds[axis]);
    }
    for (int mark = 0; mark < 4; ++mark) {
        m_cropEdits[mark] = new CFloatEdit(this, kCropEditIds[mark], 0);
        m_cropSpins[mark] = new CDragSpinButton(this, kCropSpinIds[mark]);
    }
    m_panEdit = new CFloatEdit(this, IDC_PAN, 0);
    m_panSpin = new CDragSpinButton(this, IDC_PAN_SPIN);
    m_rotationEdit = new CFloatEdit(this, IDC_ROTATION, 0);
    m_rotationSpin = new CDragSpinButton(this, IDC_ROTATION_SPIN);
    m_pageFlags |= kControlsExist;

    // The range must be set before RefreshLayout, because SetSpin clamps to it. At wx's default
    // range of 0 to 100, a width of 12.5 inches, position 125, would stop at 100.
    for (CDragSpinButton* spin : {m_sizeSpins[0], m_sizeSpins[1], m_cropSpins[0], m_cropSpins[1], m_cropSpins[2],
                                  m_cropSpins[3]})
        if (spin->GetSpin())
            spin->GetSpin()->SetRange(0, 10000);
    // Focus events do not travel up to the parent window, so each edit is bound on its own, unlike
    // the spin events bound once on the page.
    for (CFloatEdit* edit : {m_sizeEdits[0], m_sizeEdits[1], m_cropEdits[0], m_cropEdits[1], m_cropEdits[2],
                             m_cropEdits[3], m_panEdit, m_rotationEdit})
        if (edit->GetWindow())
            edit->GetWindow()->Bind(wxEVT_KILL_FOCUS, &CViewportPage::OnEditKillFocus, this);

    RefreshLayout();

    // Positions are tenths of a pan unit, so 100 stands for 10.0, the upper limit that
    // OnKillActive accepts.
    if (m_panSpin->GetSpin())
        m_panSpin->GetSpin()->SetRange(0, 100);
    m_panEdit->SetValue(float(m_document->GetPanIncrement()), 3);
    SetSpin(m_panSpin, m_document->GetPanIncrement() * 10.0);
    // One position is 5 degrees: 71 stands for 355, and 45 degrees is position 9 (45 * 0.2).
    if (m_rotationSpin->GetSpin())
        m_rotationSpin->GetSpin()->SetRange(0, 71);
    m_rotationEdit->SetValue(float(m_document->GetRotationIncrement()), 1);
    SetSpin(m_rotationSpin, m_document->GetRotationIncrement() * 0.2);
    m_modes[0]->SetCheckedIndex(m_document->GetMotionDrawingMode());

    // What the user types or pastes into a field, a new unit and a new drawing mode are
    // changes the sheet can apply. The page's own updates of the fields it does not have
    // the focus in (the crop marks following a new size) are not.
    for (CFloatEdit* edit : {m_sizeEdits[0], m_sizeEdits[1], m_cropEdits[0], m_cropEdits[1], m_cropEdits[2],
                             m_cropEdits[3], m_panEdit, m_rotationEdit})
        if (wxWindow* window = edit->GetWindow())
            window->Bind(wxEVT_TEXT, [this, window](wxCommandEvent& event) {
                // Skipping lets the text event go on to its other handlers.
                event.Skip();
                if (window->HasFocus())
                    SetModified(true);
            });
    for (int id : kModeIds)
        Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
            event.Skip();
            SetModified(true);
        }, id);
}

// Shows a value on a spin button, already scaled to positions by the caller. The fraction is cut
// off, so 125.7 becomes 125. A null wrapper or one without a button is ignored.
void CViewportPage::SetSpin(CDragSpinButton* spin, double position)
{
    // A typed number far beyond the spin's range (1e30) puts it at its end; the int
    // conversion alone would overflow.
    if (wxSpinButton* button = spin ? spin->GetSpin() : nullptr)
        button->SetValue(int(std::clamp(std::trunc(position), double(button->GetMin()), double(button->GetMax()))));
}

float CViewportPage::GetSize(int axis) const
{
    const CSVector2D& size = m_extents.GetDefinedExtents();
    return axis == 0 ? size.x : size.y;
}

float CViewportPage::GetCrop(int mark) const
{
    switch (mark) {
    case 0:
        return m_extents.GetCropLeft();
    case 1:
        return m_extents.GetCropRight();
    case 2:
        return m_extents.GetCropTop();
    default:
        return m_extents.GetCropBottom();
    }
}

// Returns the value the extents kept, which can differ from the one passed in when the mark is
// clamped. Callers show the returned value, so the field agrees with m_extents.
float CViewportPage::SetCrop(int mark, float value)
{
    switch (mark) {
    case 0:
        return m_extents.SetCropLeft(value);
    case 1:
        return m_extents.SetCropRight(value);
    case 2:
        return m_extents.SetCropTop(value);
    default:
        return m_extents.SetCropBottom(value);
    }
}

void CViewportPage::UpdateFraction(int mark, float value)
{
    // A zero width or height leaves the fraction as it was: the marks cannot follow a
    // size of nothing, and a division by it would carry no proportion.
    const float size = GetSize(AxisOfMark(mark));
    // With a width of 8, a right mark of 6 stores 0.75; when the width becomes 12, OnSizeEdited
    // puts the mark at 9.
    if (size != 0.0f)
        m_cropFractions[mark] = value / size;
}

void CViewportPage::ShowCrop(int mark, float value)
{
    // The field shows the value itself and the spin its scaled position: 2.5 inches is position
    // 25, as the factor is 10.
    m_cropEdits[mark]->SetValue(value, m_decimals);
    SetSpin(m_cropSpins[mark], value * m_spinFactor);
}

void CViewportPage::ShowSize(int axis, float value)
{
    m_sizeEdits[axis]->SetValue(value, m_decimals);
    SetSpin(m_sizeSpins[axis], value * m_spinFactor);
}

// Brings every layout control in line with m_extents and the editable flag. Text in the size and
// crop fields that m_extents has not taken yet is overwritten.
void CViewportPage::RefreshLayout()
{
    const std::uint32_t units = m_extents.GetUnits();
    auto* list = static_cast<wxChoice*>(m_units->GetWindow());
    // A units value outside the three names selects nothing, and the unit labels then become
    // empty.
    if (list)
        list->SetSelection(units < 3 ? int(units) : wxNOT_FOUND);
    const wxString unitText = list ? list->GetStringSelection() : wxString();
    for (int id : kUnitLabelIds)
        if (wxWindow* label = FindWindow(id))
            label->SetLabel(unitText);
    // Both must be set before the values are shown, as ShowSize and ShowCrop use them. 640 pixels
    // appear as 640 at position 640, 21 centimeters as 21.0 at 210, and 8.27 inches as 8.27 at 82.
    // IsSizeInRange also takes its step from the decimals.
    m_decimals = units == ExtentObject::pixels ? 0 : units == ExtentObject::centimeters ? 1 : 2;
    m_spinFactor = units == ExtentObject::pixels ? 1.0 : 10.0;
    for (int axis = 0; axis < 2; ++axis)
        ShowSize(axis, GetSize(axis));
    for (int mark = 0; mark < 4; ++mark)
        ShowCrop(mark, GetCrop(mark));

    // Only units, size and crop controls follow the flag; the increments and the drawing mode stay
    // usable.
    const bool editable = (m_pageFlags & kLayoutEditable) != 0;
    std::vector<int> layoutIds{IDC_UNITS};
    layoutIds.insert(layoutIds.end(), std::begin(kSizeEditIds), std::end(kSizeEditIds));
    layoutIds.insert(layoutIds.end(), std::begin(kSizeSpinIds), std::end(kSizeSpinIds));
    layoutIds.insert(layoutIds.end(), std::begin(kCropEditIds), std::end(kCropEditIds));
    layoutIds.insert(layoutIds.end(), std::begin(kCropSpinIds), std::end(kCropSpinIds));
    for (int id : layoutIds)
        if (wxWindow* item = FindWindow(id))
            item->Enable(editable);
    // The unit labels may have changed width, so the rows are laid out again.
    Layout();
}

// Converts the working extents, then shows them again with the decimals and spin factor of the new
// unit. The crop fractions are left alone, since a ratio does not depend on the unit. With no
// selection the units stay as they are.
void CViewportPage::OnUnitsChanged()
{
    auto* list = static_cast<wxChoice*>(m_units->GetWindow());
    switch (list ? list->GetSelection() : wxNOT_FOUND) {
    case 0:
        m_extents.ConvertUnitsToInches();
        break;
    case 1:
        m_extents.ConvertUnitsToCentimeters();
        break;
    case 2:
        m_extents.ConvertUnitsToPixels();
        break;
    default:
        break;
    }
    RefreshLayout();
}

// Works out the range in whole field steps, so that the limits named in the message can be typed
// as shown. It needs m_decimals to match the units in m_extents, which RefreshLayout sees to. A
// null message asks for the verdict alone.
bool CViewportPage::IsSizeInRange(int axis, double value, std::string* message) const
{
    // The picture is made at the document's picture resolution: a size must give it at
    // least one pixel and no more than the largest side.
    const int resolution = picture::EffectiveResolution(*m_document->GetBitmapData());
    const std::uint32_t units = m_extents.GetUnits();
    const bool inPixels = units == ExtentObject::pixels;
    const bool inCentimeters = units == ExtentObject::centimeters;
    const double pixelsPerUnit = inPixels        ? 1.0
                                 : inCentimeters ? resolution / double(ExtentObject::centimetersPerInch)
                                                 : double(resolution);
    // The smallest difference the field can show: 0.01 for two decimals, 1 for pixels.
    const double step = std::pow(10.0, -m_decimals);
    // Each end is a number the field can show that lies inside the range: the smallest
    // must keep one pixel after its product with the resolution is truncated.
    const double minimum = inPixels ? 1.0 : std::ceil(1.001 / pixelsPerUnit / step - 1e-4) * step;
    // Rounded down for the same reason. If the side limit were 20000 pixels at 300 per inch, the
    // result would be 66.66 inches, because 66.67 would already need 20001 pixels. The small
    // constant keeps an exact quotient from falling one step short.
    const double largest = std::floor(picture::kMaximumPictureSide / pixelsPerUnit / step + 1e-4) * step;
    const double maximum = inPixels ? largest : std::min(largest, kLargestSizeInUnits);
    // A thousandth of a step is allowed at both ends, so rounding in the float and double
    // conversions does not refuse a limit typed exactly.
    if (value >= minimum - step / 1000.0 && value <= maximum + step / 1000.0)
        return true;
    if (message) {
        const char* side = axis == 0 ? "width" : "height";
        char text[400];
        if (inPixels)
            std::snprintf(text, sizeof text, "The %s must be a number from %s to %s pixels.", side,
                          FormatFixed(0, minimum).c_str(), FormatFixed(0, maximum).c_str());
        else
            std::snprintf(text, sizeof text,
                          "The %s must be a number from %s to %s %s.\n\nThe picture is made at %d pixels per inch, "
                          "and may be 1 to %d pixels %s.",
                          side, FormatFixed(m_decimals, minimum).c_str(), FormatFixed(m_decimals, maximum).c_str(),
                          inCentimeters ? "centimeters" : "inches", resolution, picture::kMaximumPictureSide,
                          axis == 0 ? "wide" : "high");
        *message = text;
    }
    return false;
}

// Only checks, and takes nothing into the extents or the document. The increments are tested even
// when the layout is locked, since their fields remain enabled.
bool CViewportPage::OnKillActive()
{
    if (!(m_pageFlags & kControlsExist))
        return true;
    // The increments as far as their spin buttons reach: a pan of 10 units, a turn of 355
    // degrees.
    if (!IsFieldInRange(m_panEdit->GetEdit(), EditValue(m_panEdit), 0.0, 10.0, 1, "pan increment") ||
        !IsFieldInRange(m_rotationEdit->GetEdit(), EditValue(m_rotationEdit), 0.0, 355.0, 0, "rotation increment",
                        " degrees"))
        return false;
    // Locked size fields are not checked: the user could not correct them and would be held on the
    // page.
    if (!(m_pageFlags & kLayoutEditable))
        return true;
    for (int axis = 0; axis < 2; ++axis) {
        // A negative size keeps the current one (OnOK).
        const double value = EditValue(m_sizeEdits[axis]);
        std::string message;
        if (value < 0.0 || IsSizeInRange(axis, value, &message))
            continue;
        TellAtField(m_sizeEdits[axis]->GetEdit(), message);
        return false;
    }
    return true;
}

// Takes a typed or spun size into the working extents and moves that axis's two crop marks in
// proportion. The stored fractions are read but not rewritten, so shrinking a picture and
// enlarging it again brings the marks back to the same proportions.
void CViewportPage::OnSizeEdited(int axis)
{
    double value = EditValue(m_sizeEdits[axis]);
    // A negative entry is replaced in the field by the current size, and the rest then runs with
    // that size.
    if (value < 0.0) {
        value = GetSize(axis);
        m_sizeEdits[axis]->SetValue(float(value), m_decimals);
    }
    // A size out of its range stays in the field untaken: confirming the page names the
    // range at the field.
    if (!IsSizeInRange(axis, value, nullptr))
        return;
    // Starts from the current pair, so the other axis keeps its value.
    CSVector2D size = m_extents.GetDefinedExtents();
    (axis == 0 ? size.x : size.y) = float(value);
    m_extents.SetDefinedExtents(size);
    SetSpin(m_sizeSpins[axis], value * m_spinFactor);
    // The near mark goes first, as it must stay below the far one; when the picture grew
    // past the far mark's old place it is clamped there, and it is placed again once
    // the far mark has moved.
    const float extent = GetSize(axis);
    const int nearMark = axis * 2, farMark = nearMark + 1;
    const float nearValue = float(extent * m_cropFractions[nearMark]);
    float nearSet = SetCrop(nearMark, nearValue);
    const float farSet = SetCrop(farMark, float(extent * m_cropFractions[farMark]));
    // Say the width goes from 8 to 32 with marks at 2 and 6. The near mark should go to 8 but is
    // held by the far one, still at 6; once the far mark is at 24, the second call can place the
    // near one at 8.
    if (nearSet != nearValue)
        nearSet = SetCrop(nearMark, nearValue);
    ShowCrop(nearMark, nearSet);
    ShowCrop(farMark, farSet);
}

void CViewportPage::OnCropEdited(int mark)
{
    // The fraction comes from the value the extents accepted, not from the typed one, so later
    // size changes scale the mark that is really in force.
    const float value = SetCrop(mark, float(EditValue(m_cropEdits[mark])));
    ShowCrop(mark, value);
    UpdateFraction(mark, value);
}

void CViewportPage::OnSizeSpin(int axis, int position)
{
    // Position 85 becomes 8.5 inches, or 85 in pixels. OnSizeEdited then reads the field back, so
    // a spun size passes the same range test as a typed one.
    m_sizeEdits[axis]->SetValue(float(position / m_spinFactor), m_decimals);
    SelectText(m_sizeEdits[axis]);
    OnSizeEdited(axis);
    // Needed here because the text handler counts a change only while the field has the focus,
    // which it may lack when its spin is clicked.
    SetModified(true);
}

void CViewportPage::OnCropSpin(int mark, int position)
{
    const double value = position / m_spinFactor;
    m_cropEdits[mark]->SetValue(float(value), m_decimals);
    SelectText(m_cropEdits[mark]);
    // The spun value goes into the field and the fraction, so a following size edit scales from
    // it. m_extents gets it when OnCropEdited or OnOK reads the field.
    UpdateFraction(mark, float(value));
    SetModified(true);
}

void CViewportPage::OnPanSpin(int position)
{
    // Position 25 gives a pan increment of 2.5. The document gets it in OnOK.
    m_panEdit->SetValue(float(position * 0.1), 3);
    SelectText(m_panEdit);
    SetModified(true);
}

void CViewportPage::OnRotationSpin(int position)
{
    m_rotationEdit->SetValue(float(position * 5), 1);
    SelectText(m_rotationEdit);
    SetModified(true);
}

void CViewportPage::OnPanEdited()
{
    // Moves only the spin and leaves the typed number in the field: 2.57 stays there while the
    // spin goes to 25.
    SetSpin(m_panSpin, EditValue(m_panEdit) * 10.0);
}

void CViewportPage::OnRotationEdited()
{
    // 47 degrees gives 9.4 and so position 9; the next step up is position 10, which puts 50 in
    // the field.
    SetSpin(m_rotationSpin, EditValue(m_rotationEdit) * 0.2);
}

// Finds the control by its id and passes on the position. An id that matches none of the page's
// spins is ignored.
void CViewportPage::OnSpin(wxSpinEvent& event)
{
    const int id = event.GetId();
    const int position = event.GetPosition();
    for (int axis = 0; axis < 2; ++axis)
        if (id == kSizeSpinIds[axis])
            return OnSizeSpin(axis, position);
    for (int mark = 0; mark < 4; ++mark)
        if (id == kCropSpinIds[mark])
            return OnCropSpin(mark, position);
    if (id == IDC_PAN_SPIN)
        OnPanSpin(position);
    else if (id == IDC_ROTATION_SPIN)
        OnRotationSpin(position);
}

void CViewportPage::OnEditKillFocus(wxFocusEvent& event)
{
    // The text control needs the focus event for its own handling, so it is skipped before any of
    // the early returns.
    event.Skip();
    const int id = event.GetId();
    for (int axis = 0; axis < 2; ++axis)
        if (id == kSizeEditIds[axis])
            return OnSizeEdited(axis);
    for (int mark = 0; mark < 4; ++mark)
        if (id == kCropEditIds[mark])
            return OnCropEdited(mark);
    if (id == IDC_PAN)
        OnPanEdited();
    else if (id == IDC_ROTATION)
        OnRotationEdited();
}

// Commits the page: increments and mode go straight to the document, size and crop marks through
// the working extents. It does no range check of its own; that is OnKillActive's part.
void CViewportPage::OnOK()
{
    m_document->SetPanIncrement(EditValue(m_panEdit));
    m_document->SetRotationIncrement(EditValue(m_rotationEdit));
    m_document->SetMotionDrawingMode(m_modes[0]->GetCheckedIndex());

    // A negative size left in an edit (confirmed before the edit lost the focus) keeps
    // the current size, as leaving the edit would.
    CSVector2D size = m_extents.GetDefinedExtents();
    const double width = EditValue(m_sizeEdits[0]);
    const double height = EditValue(m_sizeEdits[1]);
    if (width >= 0.0)
        size.x = float(width);
    if (height >= 0.0)
        size.y = float(height);
    m_extents.SetDefinedExtents(size);
    // Reads each mark from its field, so marks spun but not yet taken are included, and writes
    // back the value that was accepted.
    for (int mark = 0; mark < 4; ++mark)
        m_cropEdits[mark]->SetValue(SetCrop(mark, float(EditValue(m_cropEdits[mark]))), m_decimals);
    m_document->SetExtents(m_extents);
    // Comes last, because rewriting a field that has the focus may mark the page modified again
    // through its text handler.
    SetModified(false);
}

void CViewportPage::OnSetActive()
{
    // Outside a wizard there is no sheet and no buttons to set.
    if (m_sheet)
        m_sheet->SetWizardButtons(WizardSheet::kBack | WizardSheet::kNext);
}

int CViewportPage::OnWizardBack()
{
    // Going back commits nothing, so the document keeps its earlier values.
    return kTemplatePage;
}

int CViewportPage::OnWizardNext()
{
    // The document is updated before the wizard moves on.
    OnOK();
    return kDefaultPage;
}
