/*
 * Keeps plain pointers to the camera, object, parameters and animation being edited and deletes
 * none of them, so each must outlive its attachment. The setters for the camera, the object and
 * the parameters drop the old pointer first: null therefore detaches and returns 0 without a
 * repaint, while a new pointer repaints the bar.
 */
#include "bars/CAnimationPropertyBar.h"

wxIMPLEMENT_CLASS(CAnimationPropertyBar, PropertyBar);

CAnimationPropertyBar::CAnimationPropertyBar(unsigned captionId, wxWindow* parent, int firstPage)
    : PropertyBar(captionId, parent, firstPage)
{
}

CAnimationPropertyBar::~CAnimationPropertyBar() = default;

int CAnimationPropertyBar::SetCamera(CCameraObject* camera)
{
    m_camera = nullptr;
    if (!camera)
        return 0;
    m_camera = camera;
    RefreshPages();
    return 1;
}

int CAnimationPropertyBar::SetObject(C3DObject* object)
{
    m_object = nullptr;
    if (!object)
        return 0;
    m_object = object;
    RefreshPages();
    return 1;
}

int CAnimationPropertyBar::ClearObject()
{
    m_object = nullptr;
    RefreshPages();
    return 1;
}

// Also makes the owner the bar's object, but repaints nothing. When either argument is null, the
// animation is detached and the object stays as it was.
int CAnimationPropertyBar::SetAnimation(CAnimation* animation, C3DObject* owner)
{
    m_animation = nullptr;
    if (!animation || !owner)
        return 0;
    m_animation = animation;
    m_object = owner;
    return 1;
}

int CAnimationPropertyBar::SetAnimationParameters(CAnimationParameters* parameters)
{
    m_parameters = nullptr;
    if (!parameters)
        return 0;
    m_parameters = parameters;
    RefreshPages();
    return 1;
}

void CAnimationPropertyBar::RefreshPages()
{
    // The bar holds no pages of its own yet: it only shows itself again.
    Refresh(false);
}

void CAnimationPropertyBar::ApplyChanges()
{
    ApplyPages();
}

void CAnimationPropertyBar::SetTimeFraction(double fraction)
{
    if (fraction < 0.0 || fraction > 1.0)
        return;
    m_timeFraction = fraction;
}
