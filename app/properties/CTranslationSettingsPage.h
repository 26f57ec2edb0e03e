#pragma once
// The "Path" page of the animation property bar, shown while the time line has a path
// animation selected: the animation's name, the path it follows (chosen from the path
// library with the Select Path dialog), a uniform scale, whether the path runs
// backwards, and the path's orientation, turned on a ball that draws the path, with a
// button that clears the orientation and three lock buttons. Like the other object
// pages it edits one working copy, shared by every instance of the page.
#include "properties/AnimationObjectPage.h"
#include "controls/BallLockButtons.h"
#include "controls/CPathOrientationBall.h"
#include "scene/CTranslationAnimation.h"

class CCheckButton;
class CDragSpinButton;
class CFloatEdit;
class CImageButton;
class CTextEdit;
class wxCommandEvent;
class wxFocusEvent;
class wxSpinEvent;

class CTranslationSettingsPage : public AnimationObjectPage<CTranslationAnimation, CPathOrientationBall> {
    wxDECLARE_CLASS(CTranslationSettingsPage);

public:
    static constexpr int kTemplateId = 26500;
    enum : int {
        kGroupId = 100,
        kNameLabelId = 101,
        kNameId = 102,
        kPathLabelId = 110,
        kPathNameId = 111,
        kSelectPathId = 103,
        kScaleLabelId = 106,
        kScaleId = 107,
        kScaleSpinId = 108,
        kReverseId = 104,
        kPlaceholderId = 90,
        kBallId = 150,
        kClearRotationId = 193,
    };
    static constexpr int kSpinMaximum = 10000;

    CTranslationSettingsPage();
    ~CTranslationSettingsPage() override;

    // Copies the attached animation into the working copy again, whole (the time line
    // moved its bar).
    static void RefreshAnimation();
    static CTranslationAnimation& WorkingTranslation();
    static CTranslationAnimation* AttachedTranslation();
    static bool IsTranslationAttached();

    int ClearControls() override;
    int CommitToObject() override;
    int EnableControls(bool enable) override;
    int LoadControls() override;
    // The name and the scale as typed into the working copy.
    // Refuses a scale beyond the spin's range.
    bool OnKillActive() override;
    void OnOK() override;
    // The "..." button: the Select Path dialog on the working path; on OK the working
    // copy takes a copy of the chosen path.
    void SelectPath();

    const BallLockButtons& GetLocks() const { return m_locks; }

protected:
    std::string LayoutTitle() const override { return "Path"; }
    void CreateLayout() override;
    void OnInitDialog() override;

private:
    void ShowPathName();
    void OnEditChanged(wxCommandEvent& event);
    void OnScaleKillFocus(wxFocusEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnReverse(wxCommandEvent& event);
    void OnBallNotify(wxCommandEvent& event);

    CCheckButton* m_reverse = nullptr;
    CImageButton* m_clearRotation = nullptr;
    BallLockButtons m_locks;
    CTextEdit* m_name = nullptr;
    CFloatEdit* m_scale = nullptr;
    CDragSpinButton* m_spin = nullptr;
};
