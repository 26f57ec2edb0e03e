#pragma once
// The Gamma Correct dialog: one real number in a real-number edit, shown with two decimals.
#include "controls/CFloatEdit.h"

#include <wx/dialog.h>

#include <memory>

class wxTextCtrl;

class CGammaCorrectDlg : public wxDialog {
public:
    static constexpr int kTemplateId = 23200;
    static constexpr int kEditId = 1248;

    CGammaCorrectDlg(float gamma, wxWindow* parent);

    // After OK: the number read from the edit (0 when it holds none).
    float m_gamma;

    wxTextCtrl* Edit() { return m_edit; }
    CFloatEdit& FloatEdit() { return *m_floatEdit; }

private:
    void OnOk(wxCommandEvent& event);

    wxTextCtrl* m_edit = nullptr;
    std::unique_ptr<CFloatEdit> m_floatEdit;
};
