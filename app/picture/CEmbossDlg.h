#pragma once
// The Emboss dialog: the direction of the light and the depth of the relief.
#include "picture/ChoiceRangeDlg.h"

class CEmbossDlg : public ChoiceRangeDlg {
public:
    static constexpr int kTemplateId = 23100;

    CEmbossDlg(int depth, int direction, wxWindow* parent);

    // After OK: depth 0 to 100 (as the edit held it) and direction 0 north to 7 north-west.
    int m_depth;
    int m_direction;

private:
    void OnOk(wxCommandEvent& event);
};
