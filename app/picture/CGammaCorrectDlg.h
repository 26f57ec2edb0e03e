#pragma once
// The Gamma Correct dialog: one real number, shown with two decimals.
#include <wx/dialog.h>

class wxTextCtrl;

class CGammaCorrectDlg : public wxDialog {
public:
    static constexpr int kTemplateId = 23200;
    static constexpr int kEditId = 1248;

    CGammaCorrectDlg(float gamma, wxWindow* parent);

    // After OK: the number read from the edit (0 when it holds none).
    float m_gamma;

    wxTextCtrl* Edit() { return m_edit; }

private:
    void OnOk(wxCommandEvent& event);

    wxTextCtrl* m_edit = nullptr;
};
