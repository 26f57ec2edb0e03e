#pragma once
// The "Rotation" page of the animation property bar, shown while the time line has a
// rotation animation selected: the animation's name, its number of revolutions and its
// axis, set on a ball that spins the selected object about it, with three lock buttons.
// The start and end times are edited on the time line. Like the other object pages it
// edits one working copy, shared by every instance of the page.
#include "properties/AnimationObjectPage.h"
#include "controls/BallLockButtons.h"
#include "controls/CRotationBall.h"
#include "scene/CRotationAnimation.h"

class CDragSpinButton;
class CFloatEdit;
class CTextEdit;
class wxCommandEvent;
class wxFocusEvent;
class wxSpinEvent;

class CRotationSettingsPage : public AnimationObjectPage<CRotationAnimation, CRotationBall> {
    wxDECLARE_CLASS(CRotationSettingsPage);

public:
    static constexpr int kTemplateId = 26000;
    enum : int {
        kGroupId = 100,
        kNameLabelId = 110,
        kNameId = 111,
        kPlaceholderId = 90,
        kRevolutionsLabelId = 102,
        kRevolutionsId = 103,
        kRevolutionsSpinId = 104,
        kBallId = 100,
    };
    static constexpr int kSpinMaximum = 10000;

    CRotationSettingsPage();
    ~CRotationSettingsPage() override;

    // Takes the attached animation's start and end times again (the time line moved its
    // bar) and refits the ball.
    static void RefreshTimes();
    static CRotationAnimation& WorkingRotation();
    static CRotationAnimation* AttachedRotation();
    static bool IsRotationAttached();

    int ClearControls() override;
    int CommitToObject() override;
    int EnableControls(bool enable) override;
    int LoadControls() override;
    // The name and the revolutions as typed into the working copy.
    // Refuses a number of revolutions beyond what the spin reaches either way.
    bool OnKillActive() override;
    void OnOK() override;
    // The document's position in the run, for the ball.
    void SetTimeFraction(double fraction);

    const BallLockButtons& GetLocks() const { return m_locks; }

protected:
    std::string LayoutTitle() const override { return "Rotation"; }
    void CreateLayout() override;
    void OnInitDialog() override;

private:
    void OnEditChanged(wxCommandEvent& event);
    void OnRevolutionsKillFocus(wxFocusEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnBallNotify(wxCommandEvent& event);

    CTextEdit* m_name = nullptr;
    CFloatEdit* m_revolutions = nullptr;
    CDragSpinButton* m_spin = nullptr;
    BallLockButtons m_locks;
};
