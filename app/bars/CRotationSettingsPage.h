#pragma once
// The "Rotation" page of the animation property bar, shown while the time line has a
// rotation animation selected: the animation's name, its number of revolutions and its
// axis, set on a ball that spins the selected object about it, with three lock buttons.
// The start and end times are edited on the time line. Like the other object pages it
// edits one working copy, shared by every instance of the page.
#include "bars/BallLockButtons.h"
#include "bars/ObjectPropertyPage.h"

class C3DObject;
class CCameraObject;
class CDragSpinButton;
class CFloatEdit;
class CRotationAnimation;
class CRotationBall;
class CTextEdit;
class wxCommandEvent;
class wxFocusEvent;
class wxSpinEvent;

class CRotationSettingsPage : public ObjectPropertyPage {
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

    // The selected animation: copied into the working copy, which the ball previews. 1.
    static int AttachAnimation(CRotationAnimation* animation);
    // Forgets the animation; the ball stops previewing it. 1.
    static int DetachAnimation();
    static int AttachObject(C3DObject* object);
    static int DetachObject();
    static int AttachCamera(CCameraObject* camera);
    static int DetachCamera();
    // Forgets everything attached.
    static void DetachAll();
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
    void OnOK() override;
    // The document's position in the run, for the ball.
    void SetTimeFraction(double fraction);

    CRotationBall* GetBall() const { return m_ball; }
    const BallLockButtons& GetLocks() const { return m_locks; }

protected:
    std::string LayoutTitle() const override { return "Rotation"; }
    bool IsKindAttached() const override { return IsRotationAttached(); }
    void CreateLayout() override;
    void OnInitDialog() override;

private:
    // Hands the attached camera and object to the ball of the page that is created.
    static void PassToBall();
    void OnEditChanged(wxCommandEvent& event);
    void OnRevolutionsKillFocus(wxFocusEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnBallNotify(wxCommandEvent& event);

    CRotationBall* m_ball = nullptr;
    CTextEdit* m_name = nullptr;
    CFloatEdit* m_revolutions = nullptr;
    CDragSpinButton* m_spin = nullptr;
    BallLockButtons m_locks;
};
