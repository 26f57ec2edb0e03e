#pragma once
// The "Animation" page of the animation property bar: the document's animation timing,
// that is the total run time, the frame rate, motion blur with its frame decay rate,
// cyclic looping and reversal. Like the other object pages it edits one working copy,
// shared by every instance of the page, and writes it into the attached parameters on
// Apply.
#include "properties/ObjectPropertyPage.h"

#include "animation/CAnimationParameters.h"

class CCheckButton;
class CDragSpinButton;
class CFloatEdit;
class CIntegerEdit;
class wxCommandEvent;
class wxFocusEvent;
class wxSpinButton;
class wxSpinEvent;

class CAnimationSettingsPage : public ObjectPropertyPage {
    wxDECLARE_CLASS(CAnimationSettingsPage);

public:
    static constexpr int kTemplateId = 24000;
    // Controls.
    enum : int {
        kLengthBoxId = 110,
        kRunTimeLabelId = 100,
        kRunTimeId = 101,
        kRunTimeSpinId = 102,
        kSecondsLabelId = 1288,
        kFrameRateLabelId = 104,
        kFrameRateId = 105,
        kFrameRateSpinId = 106,
        kBlurBoxId = 111,
        kBlurCheckId = 112,
        kDecayLabelId = 113,
        kDecayId = 114,
        kDecaySpinId = 115,
        kFramesLabelId = 1297,
        kGeneralBoxId = 121,
        kCyclicId = 122,
        kReverseId = 123,
    };
    // Spin ranges: the run time in tenths of a second, frames a second, decay frames.
    static constexpr int kRunTimeSpinMaximum = 10000;
    static constexpr int kFrameRateSpinMaximum = 200;
    static constexpr int kDecayMinimum = 1;
    static constexpr int kDecayMaximum = 100;

    CAnimationSettingsPage();
    ~CAnimationSettingsPage() override;

    // The document's parameters: copied into the working copy and remembered.
    static void AttachParameters(CAnimationParameters* parameters);
    static int DetachParameters();
    // Copies the attached parameters into the working copy again.
    static void RefreshParameters();
    static CAnimationParameters& WorkingParameters();
    static CAnimationParameters* AttachedParameters();
    static bool IsParametersAttached();

    int ClearControls() override;
    int CommitToObject() override;
    int EnableControls(bool enable) override;
    int LoadControls() override;
    // Writes the controls into the working copy as typed; the decay rate only while
    // motion blur is on.
    // Refuses a run time or frame rate out of the spin buttons' ranges, with a message at
    // the field: the frame count follows from both.
    bool OnKillActive() override;
    void OnOK() override;
    // Shows the motion-blur flag and enables the decay field with it (emptied when off).
    void UpdateMotionBlurControls();

protected:
    std::string LayoutTitle() const override { return "Animation"; }
    bool IsKindAttached() const override { return IsParametersAttached(); }
    void CreateLayout() override;
    void OnInitDialog() override;

private:
    void OnEditChanged(wxCommandEvent& event);
    void OnRunTimeKillFocus(wxFocusEvent& event);
    void OnFrameRateKillFocus(wxFocusEvent& event);
    void OnDecayKillFocus(wxFocusEvent& event);
    void OnCheck(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    // The spin of this id, or none.
    wxSpinButton* Spin(int id) const;

    CFloatEdit* m_runTime = nullptr;
    CDragSpinButton* m_runTimeSpin = nullptr;
    CIntegerEdit* m_frameRate = nullptr;
    CDragSpinButton* m_frameRateSpin = nullptr;
    CCheckButton* m_blur = nullptr;
    CIntegerEdit* m_decay = nullptr;
    CDragSpinButton* m_decaySpin = nullptr;
    CCheckButton* m_cyclic = nullptr;
    CCheckButton* m_reverse = nullptr;
};

// A value as a spin holds it in tenths: truncated towards zero, then the low 16 bits.
int TenthsForSpin(double value);
