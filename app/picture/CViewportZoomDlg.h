#pragma once
// The "View Port Zoom" dialog of the views' Custom zoom command: fit the picture to the
// window, one of six magnifications or a custom percentage typed or set with a spin button.
// After OK the caller reads m_fit and m_percentage; OK without a change ends the dialog
// as Cancel, so the view does nothing.
#include <wx/dialog.h>

class CRadioGroupButton;
class wxSpinEvent;

class CViewportZoomDlg : public wxDialog {
public:
    enum : int {
        IDD = 11500,
        fitId = 102,
        percent200Id = 103,
        percent100Id = 104,
        percent50Id = 105,
        percent25Id = 106,
        customId = 107,
        percentEditId = 108,
        spinId = 109,
        percent75Id = 110,
        percent150Id = 111,
    };

    CViewportZoomDlg(double zoom, int fit, wxWindow* parent);
    ~CViewportZoomDlg() override;

    // Shows the percentage (empty and disabled while fitting) and, with `selectRadio`,
    // checks the button that matches fit or the percentage ("Custom" for any other).
    void Refresh(bool selectRadio);

    int m_percentage = 100;
    double m_zoom = 1.0;
    int m_fit = 1;
    int m_initialFit = 1;

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnRadio(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnPercentageTyped(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    // Whether the percentage field holds what the user typed rather than what Refresh wrote.
    bool m_typed = false;
    // The eight buttons in group order, then a null end.
    CRadioGroupButton* m_buttons[9] = {};
};
