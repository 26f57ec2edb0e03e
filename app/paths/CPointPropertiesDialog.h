#pragma once
// The modeless "Point Properties" dialog of the Path Editor: the current point's number,
// type and position in path units (canvas units divided by W, y measured downwards), with
// Next and Previous Point. It edits the points directly and repaints the editor view; its
// changes are not undoable. It deletes itself when its window is destroyed.
#include "math/CVector.h"

#include <wx/dialog.h>

class CBezierControlPoint;
class CBezierPath;
class CBezierPathEditorView;
class CDragSpinButton;
class CFloatEdit;
class wxFocusEvent;
class wxSpinEvent;

class CPointPropertiesDialog : public wxDialog {
public:
    enum : int {
        IDD = 630,
        IDC_NUMBER = 1375,
        IDC_PREVIOUS = 1340,
        IDC_NEXT = 1112,
        IDC_CURVE = 1128,
        IDC_CORNER = 1129,
        IDC_TANGENT = 1130,
        IDC_X = 1350,
        IDC_Y = 1351,
        IDC_X_SPIN = 235,
        IDC_Y_SPIN = 236,
    };
    static constexpr int kSpinScale = 100;
    static constexpr int kDecimals = 2;

    // W is the view's unit size; a W that is not positive is taken as 1.
    CPointPropertiesDialog(CBezierPathEditorView* view, double unit);
    ~CPointPropertiesDialog() override;

    // Creates the modeless dialog and shows it beside the view's top-right corner.
    bool Create(wxWindow* parent);

    // The point the dialog shows, making the selection a single point on the way.
    CBezierControlPoint* GetCurrentPoint();
    // Shows the current point again.
    void Refresh();
    // Forgets the view and its path (the view is going away).
    void DetachView();

    // The Close button and Esc.
    void OnCancel();
    // Leaving the X (axis 0) or Y (axis 1) edit.
    void ApplyEdit(int axis);
    // A spin of the X (axis 0) or Y (axis 1) position to this spin position.
    void ApplySpin(int axis, int position);
    void OnNextPoint();
    void OnPreviousPoint();
    void OnType(int type);

    int GetRadioIndex() const { return m_radioIndex; }
    const CVector& GetShownPosition() const { return m_shown; }

private:
    void BuildControls();
    // Where the dialog's window goes: beside the view's top-right corner, clear of the editor.
    wxPoint PlaceBesideView() const;
    void EnableControls(bool enable);
    void RepaintView();
    // Next (forward) or Previous Point.
    void StepPoint(bool forward);
    void ShowCoordinate(int axis, double coordinate);

    void OnButton(wxCommandEvent& event);
    void OnRadio(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnEditKillFocus(wxFocusEvent& event);
    void OnClose(wxCloseEvent& event);

    CBezierPathEditorView* m_view = nullptr;
    CBezierPath* m_path = nullptr;
    int m_radioIndex = -1;
    CFloatEdit* m_xEdit = nullptr;
    CFloatEdit* m_yEdit = nullptr;
    CDragSpinButton* m_xSpin = nullptr;
    CDragSpinButton* m_ySpin = nullptr;
    CVector m_shown{0.0, 0.0, 0.0};
    double m_unit = 1.0;
    int m_currentNumber = 0;
};
