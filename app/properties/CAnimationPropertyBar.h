#pragma once
// The property bar of the animation editor, "Animation Property Tools". While no
// animation is selected on the time line it shows the View page (how the view draws the
// scene) and the Animation page (the document's timing); while a rotation or path
// animation is selected it shows the Rotation or the Path page instead. The animation
// view attaches the camera, the selected object and the document's parameters; the time
// line attaches the selected animation; Apply Now is a command the bar makes and the
// document runs.
#include "properties/PropertyBar.h"

#include <memory>

class C3DObject;
class CAnimation;
class CAnimationParameters;
class CAnimationSettingsPage;
class CCameraObject;
class CRotationAnimation;
class CRotationSettingsPage;
class CTranslationAnimation;
class CTranslationSettingsPage;
class DocumentApply;
class ViewSettingsPage;

class CAnimationPropertyBar : public PropertyBar {
    wxDECLARE_CLASS(CAnimationPropertyBar);

public:
    static constexpr unsigned kCaptionId = 186;
    // The questions before edits are left behind.
    static constexpr unsigned kAnimationChanged = 903;
    static constexpr unsigned kViewOrParametersChanged = 904;

    CAnimationPropertyBar(unsigned captionId, wxWindow* parent, int firstPage);
    ~CAnimationPropertyBar() override;

    // The bar's window, as every property bar's, but sized for the largest of its pages.
    bool Create(wxWindow* parentFrame, long style, int barId);

    // Each attaches after detaching the previous one: 1, or 0 for none.
    int SetCamera(CCameraObject* camera);
    int SetObject(C3DObject* object);
    int SetAnimationParameters(CAnimationParameters* parameters);
    // Detach: 1.
    int ClearCamera();
    int ClearObject();
    int ClearAnimationParameters();
    // The animation the time line selected, with its owner: its page takes the place of
    // the View and Animation pages (after asking about pending edits). 1, or 0 for none.
    int SetAnimation(CAnimation* animation, C3DObject* owner);
    // Lets go of the selected animation, asking about pending edits first: 1.
    int ClearAnimation();
    int ShowRotationPage(CRotationAnimation* animation);
    int ShowTranslationPage(CTranslationAnimation* animation);
    // With a shown page modified, asks whether to apply it: Yes sends Apply Now (1), No
    // discards the pages' edits (0). Nothing modified: 0, nothing asked.
    int AskSaveChanges();
    // Drops the pages' unapplied edits without asking (the document they belong to closes).
    void DiscardChanges();

    CCameraObject* GetCamera() const { return m_camera; }
    C3DObject* GetObject() const { return m_object; }
    CAnimationParameters* GetAnimationParameters() const { return m_parameters; }
    CRotationAnimation* GetRotation() const { return m_rotation; }
    CTranslationAnimation* GetTranslation() const { return m_translation; }
    CAnimation* GetAnimation() const;

    // After the time line changed an animation's times: the shown pages reload.
    void RefreshPages();
    // Apply Now as one command for the document to run: its Apply is ApplyChanges.
    std::unique_ptr<DocumentApply> MakeApply();
    // The pages write their controls, then the shown animation page commits, or the
    // camera takes an undo snapshot and the View and Animation pages commit. 0 when the
    // shown page refused a value (nothing committed) or its commit failed.
    int ApplyChanges();
    // The document's current position in the run (0 to 1) for the rotation preview; 1,
    // or 0 without a rotation page.
    int SetTimeFraction(double fraction);

    ViewSettingsPage* GetViewPage() const { return m_viewPage.get(); }
    CAnimationSettingsPage* GetAnimationPage() const { return m_animationPage.get(); }
    CRotationSettingsPage* GetRotationPage() const { return m_rotationPage.get(); }
    CTranslationSettingsPage* GetPathPage() const { return m_pathPage.get(); }


private:
    void CreatePages();

    std::unique_ptr<ViewSettingsPage> m_viewPage;
    std::unique_ptr<CAnimationSettingsPage> m_animationPage;
    std::unique_ptr<CRotationSettingsPage> m_rotationPage;
    std::unique_ptr<CTranslationSettingsPage> m_pathPage;
    CAnimationParameters* m_parameters = nullptr;
    C3DObject* m_object = nullptr;
    CRotationAnimation* m_rotation = nullptr;
    CTranslationAnimation* m_translation = nullptr;
    CCameraObject* m_camera = nullptr;
};
