/*
 * Shows the selected control point of the path being edited in a modeless window and lets the user
 * change its type and position or step to a neighbouring point. The selection inside the path is
 * the shared state: handlers ask GetCurrentPoint for the point to change, and Refresh fills the
 * controls from it. Coordinates are shown as multiples of m_unit, while the path itself holds path
 * units. A spin click goes through the edit box, so typed and spun values meet in ApplyEdit, which
 * corrects the value, writes the point and has the view repaint. Create must run before the other
 * methods, since it makes the controls they look up.
 */
#include "paths/CPointPropertiesDialog.h"

#include "dialogs/DialogHelp.h"
#include "controls/CDragSpinButton.h"
#include "controls/CFloatEdit.h"
#include "system/OwnWindowGroup.h"
#include "paths/CBezierPathEditorView.h"
#include "paths/PathPoints.h"
#include "path/CBezierPath.h"
#include "program/DialogIds.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// The order matters: the index of a button here is the point type that OnRadio passes to
// SetPointType and that Refresh compares with GetPointType.
constexpr int kRadioIds[3] = {CPointPropertiesDialog::IDC_CURVE, CPointPropertiesDialog::IDC_CORNER,
                              CPointPropertiesDialog::IDC_TANGENT};

// The spin position of a coordinate in path units: rounded away from zero when the
// fraction exceeds one half, truncated otherwise.
int SpinPositionFor(double value)
{
    // For example, a scaled value of 12.6 gives 13 and -12.6 gives -13, while exactly 12.5 stays
    // 12.
    const double scaled = value * CPointPropertiesDialog::kSpinScale;
    const double whole = std::trunc(scaled);
    const double fraction = std::fabs(scaled - whole);
    const double result = fraction > 0.5 ? whole + (scaled < 0 ? -1.0 : 1.0) : whole;
    // The step through int keeps the narrowing to 16 bits an integer conversion; converting a
    // double straight to a type that can't hold its value is undefined.
    return static_cast<std::int16_t>(static_cast<int>(result));
}

} // namespace

// Coordinates are divided by the unit, so a zero, negative or NaN unit is replaced by 1.
CPointPropertiesDialog::CPointPropertiesDialog(CBezierPathEditorView* view, double unit)
    : m_view(view), m_unit(unit > 0.0 ? unit : 1.0)
{
}

CPointPropertiesDialog::~CPointPropertiesDialog()
{
    // The toolkit's window destroys the edit boxes after this object is gone, and an
    // edit box that loses the focus then must not call back into it.
    for (CFloatEdit* edit : {m_xEdit, m_yEdit})
        if (edit)
            if (wxWindow* window = edit->GetWindow())
                window->Unbind(wxEVT_KILL_FOCUS, &CPointPropertiesDialog::OnEditKillFocus, this);
    // The wrappers go only after the loop above, which still needs them to find their windows.
    delete m_xEdit;
    delete m_yEdit;
    delete m_xSpin;
    delete m_ySpin;
}

// Later code finds these controls by id, through FindWindow or the wrappers made in Create, so
// each id must stay on its control.
void CPointPropertiesDialog::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* pointBox = new wxStaticBoxSizer(new wxStaticBox(this, 1373, "Point"), wxHORIZONTAL);
    pointBox->Add(new wxStaticText(pointBox->GetStaticBox(), 1374, "Number:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    pointBox->Add(new wxStaticText(pointBox->GetStaticBox(), IDC_NUMBER, "1 of 2", wxDefaultPosition, wxSize(90, -1)), 1,
                  wxALIGN_CENTER_VERTICAL | wxALL, 4);
    top->Add(pointBox, 0, wxEXPAND | wxALL, 6);

    auto* typeBox = new wxStaticBoxSizer(new wxStaticBox(this, 1358, "Type"), wxVERTICAL);
    const char* typeNames[3] = {"Curve Point", "Corner Point", "Tangent Point"};
    // Only the first button starts a group; the two after it join it, so choosing one clears the
    // others.
    for (int i = 0; i < 3; ++i)
        typeBox->Add(new wxRadioButton(typeBox->GetStaticBox(), kRadioIds[i], typeNames[i], wxDefaultPosition,
                                       wxDefaultSize, i == 0 ? wxRB_GROUP : 0),
                     0, wxALL, 3);
    top->Add(typeBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

    auto* positionBox = new wxStaticBoxSizer(new wxStaticBox(this, 1354, "Position"), wxVERTICAL);
    const struct {
        int label;
        const char* text;
        int edit;
        int spin;
    } rows[2] = {{1356, "X:", IDC_X, IDC_X_SPIN}, {1357, "Y:", IDC_Y, IDC_Y_SPIN}};
    for (const auto& row : rows) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        wxWindow* box = positionBox->GetStaticBox();
        line->Add(new wxStaticText(box, row.label, row.text), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        line->Add(new wxTextCtrl(box, row.edit, "", wxDefaultPosition, wxSize(80, -1)), 1, wxALIGN_CENTER_VERTICAL);
        line->Add(new wxSpinButton(box, row.spin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL), 0,
                  wxALIGN_CENTER_VERTICAL);
        positionBox->Add(line, 0, wxEXPAND | wxALL, 3);
    }
    top->Add(positionBox, 0, wxEXPAND | wxALL, 6);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDC_PREVIOUS, "Previous Point"), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(this, IDC_NEXT, "Next Point"), 0, wxRIGHT, 4);
    // With the id wxID_CANCEL, the Escape key presses this button too, and both arrive in
    // OnButton.
    buttons->Add(new wxButton(this, wxID_CANCEL, "Close"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 6);
    // Fitting the window here gives it the width that PlaceBesideView reads later.
    SetSizerAndFit(top);
}

bool CPointPropertiesDialog::Create(wxWindow* parent)
{
    if (!wxDialog::Create(parent, wxID_ANY, "Point Properties", wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX))
        return false;
    // The Path Editor runs modally (over the Setup sheet); outside its input grab, this
    // window takes its own clicks and keys while the editor goes on taking its own.
    platform::PutInOwnWindowGroup(*this);
    // The controls must exist before the edit and spin wrappers below are attached to their ids.
    BuildControls();
    Bind(wxEVT_BUTTON, &CPointPropertiesDialog::OnButton, this);
    BindDialogHelp(this, [](int control) { return DialogHelpContext(IDD, control); });
    Bind(wxEVT_RADIOBUTTON, &CPointPropertiesDialog::OnRadio, this);
    for (auto type : {wxEVT_SPIN, wxEVT_SPIN_UP, wxEVT_SPIN_DOWN})
        Bind(type, &CPointPropertiesDialog::OnSpin, this);
    Bind(wxEVT_CLOSE_WINDOW, &CPointPropertiesDialog::OnClose, this);

    // Initialisation: take the path and stand beside the view's top-right corner.
    m_path = m_view ? m_view->GetPath() : nullptr;
    if (m_view)
        Move(PlaceBesideView());
    // Without a path the four wrappers are not made, which is why the other methods test them
    // before use.
    if (m_path) {
        m_xEdit = new CFloatEdit(this, IDC_X, 0);
        m_yEdit = new CFloatEdit(this, IDC_Y, 0);
        m_xSpin = new CDragSpinButton(this, IDC_X_SPIN);
        m_ySpin = new CDragSpinButton(this, IDC_Y_SPIN);
        // The range stands for -1 to 2 units, the same limits that ApplyEdit puts on a typed
        // value.
        for (CDragSpinButton* spin : {m_xSpin, m_ySpin})
            if (wxSpinButton* button = spin->GetSpin())
                button->SetRange(-kSpinScale, 2 * kSpinScale);
        for (CFloatEdit* edit : {m_xEdit, m_yEdit})
            if (wxWindow* window = edit->GetWindow())
                window->Bind(wxEVT_KILL_FOCUS, &CPointPropertiesDialog::OnEditKillFocus, this);
    }
    // This is the class's own Refresh, which fills the controls, not the repaint request of
    // wxWindow.
    Refresh();
    Show();
    return true;
}

wxPoint CPointPropertiesDialog::PlaceBesideView() const
{
    // Level with the view's top, to the right of the editor's whole window (its frame
    // included): the view's right edge lies inside the editor, and a dialog standing
    // there covers the editor's edge. Where the screen has no room on the right, the
    // dialog stands left of the editor instead, if it fits there.
    wxPoint at = m_view->ClientToScreen(wxPoint(m_view->GetSize().x, 0));
    const wxWindow* editor = wxGetTopLevelParent(m_view);
    if (!editor || editor == this)
        return at;
    const wxRect outside = editor->GetRect();
    // GetRight is the last column inside the rectangle, hence the + 1 here and below. An editor at
    // x 400 and 600 wide ends at 999, so the dialog starts at 1000. If it is 350 wide on a screen
    // of 1280, it would end at 1350, so it moves to 400 - 350 = 50.
    at.x = std::max(at.x, outside.GetRight() + 1);
    const int display = wxDisplay::GetFromWindow(editor);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const int width = GetSize().x;
    if (at.x + width > screen.GetRight() + 1 && outside.x - width >= screen.x)
        at.x = outside.x - width;
    return at;
}

// Cuts the link to the view and the path without closing the window. Unlike OnCancel it does not
// notify the view, and the controls keep what they show until the next Refresh.
void CPointPropertiesDialog::DetachView()
{
    m_view = nullptr;
    m_path = nullptr;
}

// Asking for the point can change the selection: afterwards exactly one point is selected, unless
// there is none to select and the result is nullptr. Of several selected points the first stays;
// with none selected the first live point is taken. No repaint is requested here, so that is left
// to the caller.
CBezierControlPoint* CPointPropertiesDialog::GetCurrentPoint()
{
    const std::vector<CBezierControlPoint*> selected = SelectedPoints(m_path);
    if (selected.size() == 1)
        return selected.front();
    const std::vector<CBezierControlPoint*> live = LivePoints(m_path);
    if (live.empty())
        return nullptr;
    CBezierControlPoint* current = selected.empty() ? live.front() : selected.front();
    m_path->ClearAllSelectedPoints();
    current->SetSelected();
    return current;
}

// The Close button is not in the list, so the window can be closed even when there is no point to
// edit.
void CPointPropertiesDialog::EnableControls(bool enable)
{
    for (int id : {int(IDC_CURVE), int(IDC_CORNER), int(IDC_TANGENT), int(IDC_X), int(IDC_Y), int(IDC_X_SPIN), int(IDC_Y_SPIN),
                   int(IDC_NEXT), int(IDC_PREVIOUS)})
        if (wxWindow* item = FindWindow(id))
            item->Enable(enable);
}

// Changes only the two controls of one axis; storing the coordinate in m_shown and in the point is
// up to the caller.
void CPointPropertiesDialog::ShowCoordinate(int axis, double coordinate)
{
    CFloatEdit* edit = axis == 0 ? m_xEdit : m_yEdit;
    CDragSpinButton* spin = axis == 0 ? m_xSpin : m_ySpin;
    if (edit)
        edit->SetValue(static_cast<float>(coordinate / m_unit), kDecimals);
    if (spin && spin->GetSpin())
        spin->GetSpin()->SetValue(SpinPositionFor(coordinate / m_unit));
}

void CPointPropertiesDialog::Refresh()
{
    // This comes first because it may change the selection, which the number on the next line is
    // read from.
    CBezierControlPoint* current = GetCurrentPoint();
    m_currentNumber = m_path ? m_path->GetFirstSelectedBCPIndex() : 0;
    int count = 0;
    if (current) {
        EnableControls(true);
        count = m_path->GetBCPCount();
        m_radioIndex = current->GetPointType();
        m_shown = current->GetPoint();
        // An open path has ends, so the button leading past an end is disabled. On a closed path
        // both stay enabled, because StepPoint wraps round.
        if (!m_path->IsClosedPath()) {
            const std::vector<CBezierControlPoint*> live = LivePoints(m_path);
            FindWindow(IDC_NEXT)->Enable(live.back() != current);
            FindWindow(IDC_PREVIOUS)->Enable(live.front() != current);
        }
    } else {
        m_radioIndex = -1;
        m_shown = CVector(0.0, 0.0, 0.0);
        EnableControls(false);
    }
    char number[48];
    std::snprintf(number, sizeof number, " %d of %d ", m_currentNumber, count);
    if (wxWindow* text = FindWindow(IDC_NUMBER))
        text->SetLabel(number);
    // Testing one edit box is enough, as Create makes both together.
    if (m_xEdit) {
        m_xEdit->SetValue(static_cast<float>(m_shown.x / m_unit), kDecimals);
        m_yEdit->SetValue(static_cast<float>(m_shown.y / m_unit), kDecimals);
    }
    for (auto [spin, coordinate] : {std::pair{m_xSpin, m_shown.x}, std::pair{m_ySpin, m_shown.y}})
        if (spin && spin->GetSpin())
            spin->GetSpin()->SetValue(static_cast<std::int16_t>(static_cast<int>(coordinate / m_unit * kSpinScale)));
    // An index of -1 matches no button. Setting a radio button from code sends no event, so this
    // does not lead back into OnType.
    for (int i = 0; i < 3; ++i)
        if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(kRadioIds[i])))
            radio->SetValue(i == m_radioIndex);
}

void CPointPropertiesDialog::RepaintView()
{
    if (m_view)
        m_view->Refresh(false);
}

void CPointPropertiesDialog::OnType(int type)
{
    CBezierControlPoint* current = GetCurrentPoint();
    if (!current)
        return;
    current->SetPointType(type);
    m_radioIndex = type;
    RepaintView();
}

// Takes the value in the edit box of one axis (0 for x, otherwise y) as the new coordinate of the
// current point, then writes the corrected result back to the box, the spin button and the point.
void CPointPropertiesDialog::ApplyEdit(int axis)
{
    CBezierControlPoint* current = GetCurrentPoint();
    CFloatEdit* edit = axis == 0 ? m_xEdit : m_yEdit;
    if (!current || !edit)
        return;
    double value = edit->GetValue();
    // A value beyond one end of the range continues at the other end.
    if (value > 2.0)
        value = -1.0;
    else if (value < -1.0)
        value = 2.0;
    const CVector position = current->GetPoint();
    const double old = axis == 0 ? position.x : position.y;
    double coordinate = value * m_unit;
    // Keep both handles inside the canvas: a handle that the move would take outside
    // stops the point where that handle meets the crossed bound. The previous handle is
    // checked last, so its correction prevails.
    const double change = std::trunc(coordinate - old);
    // With a unit of 100, take a point at 150 whose handle is at 170, and a typed 1.9. The change
    // is 40 and would put the handle at 210, beyond 200, so the point stops at 200 - 20 = 180.
    // Both handles are tested against the move first asked for, not against one already corrected.
    for (const CVector& handle : {current->CalcNextTangentPoint(), current->CalcPreviousTangentPoint()}) {
        const double end = (axis == 0 ? handle.x : handle.y);
        const double reach = end - old;
        if (end + change < -m_unit)
            coordinate = -m_unit - reach;
        else if (end + change > 2.0 * m_unit)
            coordinate = 2.0 * m_unit - reach;
    }
    if (axis == 0)
        m_shown.x = coordinate;
    else
        m_shown.y = coordinate;
    ShowCoordinate(axis, coordinate);
    // The coordinates of the other axes come from m_shown, not from the point. Refresh must
    // therefore have run since the point was selected or moved elsewhere, or this would write old
    // values over them.
    current->SetPoint(m_shown.x, m_shown.y, m_shown.z);
    RepaintView();
}

void CPointPropertiesDialog::ApplySpin(int axis, int position)
{
    CFloatEdit* edit = axis == 0 ? m_xEdit : m_yEdit;
    if (!edit)
        return;
    // The position is absolute, not a step. It is written as text first because ApplyEdit reads
    // its value from the edit box.
    edit->SetValue(static_cast<float>(static_cast<double>(position) / kSpinScale), kDecimals);
    if (wxTextCtrl* text = edit->GetEdit()) {
        text->SelectAll();
        text->ShowPosition(text->GetLastPosition());
    }
    ApplyEdit(axis);
}

void CPointPropertiesDialog::StepPoint(bool forward)
{
    // Walking backwards is done as a forward walk over the reversed list, so the code below needs
    // only one direction.
    std::vector<CBezierControlPoint*> live = LivePoints(m_path);
    if (!forward)
        std::reverse(live.begin(), live.end());
    const std::vector<CBezierControlPoint*> selected = SelectedPoints(m_path);
    if (!selected.empty()) {
        // The first selected point in list order, whichever way the walk goes.
        const auto at = std::find(live.begin(), live.end(), selected.front());
        const bool several = selected.size() > 1;
        m_path->ClearAllSelectedPoints();
        // On a closed path of four points, Previous from point 1 alone wraps to point 4. With
        // points 1 and 3 selected nothing is selected here, and Refresh then picks point 1 by
        // itself. The selected point must be in the live list, since the step past it assumes it
        // was found.
        if (at + 1 != live.end())
            at[1]->SetSelected();
        else if (!several && m_path->IsClosedPath())
            live.front()->SetSelected();
    }
    Refresh();
    RepaintView();
}

void CPointPropertiesDialog::OnNextPoint()
{
    StepPoint(true);
}

void CPointPropertiesDialog::OnPreviousPoint()
{
    StepPoint(false);
}

// The view is told first, while the pointer to it is still held. Destroy puts off deleting a
// top-level window until pending events are handled, so the event handler that led here can still
// return.
void CPointPropertiesDialog::OnCancel()
{
    if (m_view)
        m_view->PointPropertiesClosed();
    m_view = nullptr;
    m_path = nullptr;
    Destroy();
}

void CPointPropertiesDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case IDC_NEXT:
        OnNextPoint();
        break;
    case IDC_PREVIOUS:
        OnPreviousPoint();
        break;
    case wxID_CANCEL:
        OnCancel();
        break;
    default:
        // Other buttons are passed on to whatever else handles them.
        event.Skip();
        break;
    }
}

void CPointPropertiesDialog::OnRadio(wxCommandEvent& event)
{
    for (int i = 0; i < 3; ++i)
        if (event.GetId() == kRadioIds[i])
            OnType(i);
}

void CPointPropertiesDialog::OnSpin(wxSpinEvent& event)
{
    if (event.GetId() == IDC_X_SPIN)
        ApplySpin(0, event.GetPosition());
    else if (event.GetId() == IDC_Y_SPIN)
        ApplySpin(1, event.GetPosition());
    event.Skip();
}

// Leaving an edit box is what commits a typed value; the spin buttons commit through ApplySpin
// instead.
void CPointPropertiesDialog::OnEditKillFocus(wxFocusEvent& event)
{
    const wxWindow* edit = static_cast<wxWindow*>(event.GetEventObject());
    if (edit && m_xEdit && edit == m_xEdit->GetWindow())
        ApplyEdit(0);
    else if (edit && m_yEdit && edit == m_yEdit->GetWindow())
        ApplyEdit(1);
    // The toolkit needs to see focus events itself, so this one is passed on even after it was
    // used.
    event.Skip();
}

// The event is not skipped, so the default close handling of wxDialog does not run and closing the
// window takes the same route as the Close button.
void CPointPropertiesDialog::OnClose(wxCloseEvent&)
{
    OnCancel();
}
