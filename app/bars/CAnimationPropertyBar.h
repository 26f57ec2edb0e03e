#pragma once
// The property bar of the animation editor: the docking bar whose pages edit the
// camera's view, the document's animation parameters and the selected animation. It keeps
// what it is attached to: the camera, the object and the parameters, and the current
// time fraction for its previews.
#include "bars/PropertyBar.h"

class C3DObject;
class CAnimation;
class CAnimationParameters;
class CCameraObject;

class CAnimationPropertyBar : public PropertyBar {
    wxDECLARE_CLASS(CAnimationPropertyBar);

public:
    CAnimationPropertyBar(unsigned captionId, wxWindow* parent, int firstPage);
    ~CAnimationPropertyBar() override;

    // Each attaches after detaching the previous one: 1, or 0 for none.
    int SetCamera(CCameraObject* camera);
    int SetObject(C3DObject* object);
    int SetAnimationParameters(CAnimationParameters* parameters);
    // Detaches the object: 1.
    int ClearObject();
    // The animation the time line selected, with its owner: 1, or 0 for none.
    int SetAnimation(CAnimation* animation, C3DObject* owner);
    CAnimation* GetAnimation() const { return m_animation; }
    CCameraObject* GetCamera() const { return m_camera; }
    C3DObject* GetObject() const { return m_object; }
    CAnimationParameters* GetAnimationParameters() const { return m_parameters; }

    // Reloads the pages from what they are attached to.
    void RefreshPages();
    // Apply Now of the animation editor: the pages commit into what they edit.
    void ApplyChanges();
    // The current time as a fraction of the run time (0 to 1; other values are ignored).
    void SetTimeFraction(double fraction);
    double GetTimeFraction() const { return m_timeFraction; }

private:
    CCameraObject* m_camera = nullptr;
    C3DObject* m_object = nullptr;
    CAnimationParameters* m_parameters = nullptr;
    CAnimation* m_animation = nullptr;
    double m_timeFraction = 0.0;
};
