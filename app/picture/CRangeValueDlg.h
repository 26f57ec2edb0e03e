#pragma once
// The Range Value dialog: one whole number between two bounds, edited with a slider, an
// edit field and a spin button. Its caption and end labels name what is edited.
#include "picture/RangeControls.h"

#include <wx/dialog.h>

#include <memory>

class wxStaticText;

class CRangeValueDlg : public wxDialog {
public:
    static constexpr int kTemplateId = 23400;
    static constexpr int kSliderId = 100;
    static constexpr int kEditId = 101;
    static constexpr int kSpinId = 102;
    static constexpr int kMinimumLabelId = 1227;
    static constexpr int kMaximumLabelId = 1228;

    // Label ids of 0 keep the labels "Minimum" and "Maximum".
    CRangeValueDlg(int minimum, int maximum, int value, unsigned captionId, unsigned minimumLabelId,
                   unsigned maximumLabelId, wxWindow* parent);

    // The help context of a control: the dialog's and the control's numbers, the high word
    // moved on by the caption's place among the effect captions, so that each use of the
    // dialog has topics of its own.
    unsigned HelpContext(int controlId) const;

    int m_minimum;
    int m_maximum;
    // After OK: the number in the edit as it stood, bounds not applied.
    int m_value;
    unsigned m_captionId;
    unsigned m_minimumLabelId;
    unsigned m_maximumLabelId;

    RangeControls& Controls() { return *m_controls; }

private:
    void OnOk(wxCommandEvent& event);

    std::unique_ptr<RangeControls> m_controls;
};
