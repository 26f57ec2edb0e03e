#pragma once
// The Add Noise dialog: the colour channel and the percentage of pixels that get noise.
#include "picture/ChoiceRangeDlg.h"

class CAddNoiseDlg : public ChoiceRangeDlg {
public:
    static constexpr int kTemplateId = 23000;

    CAddNoiseDlg(int range, int channel, wxWindow* parent);

    // After OK: range 0 to 100 (as the edit held it) and channel 0 all, 1 red, 2 green, 3 blue.
    int m_range;
    int m_channel;

private:
    void OnOk(wxCommandEvent& event);
};
