#pragma once
// The Path page's ball: the path animation's path drawn on a lit ball with its scale,
// orientation and direction, as the view's camera sees the object. A drag turns the
// path's orientation relative to the object, step by step. It reports to its parent
// with its control id: kNotifyDragStep after every step that turned the orientation,
// kNotifyDragReleased at the end of a drag that turned it.
#include "controls/CAnimationBall.h"

class CTranslationAnimation;

class CPathOrientationBall : public CAnimationBall {
public:
    CPathOrientationBall(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id);
    ~CPathOrientationBall() override;

    // Previews this working animation (none: ClearAnimation) and fits the ball. 1.
    int SetAnimation(CTranslationAnimation* animation);
    int ClearAnimation();
    int SetCameraAndObject(CCameraObject* camera, C3DObject* object);
    // The radius of the animation's motion; 10 when there is none. 1.
    int FitBall();
    // Paints the ball and the path into the window's context.
    void PaintBall() override;

    CTranslationAnimation* GetAnimation() const { return m_animation; }
    bool IsOrientationChanged() const { return m_changed != 0; }

protected:
    void OnBallMove(wxMouseEvent& event) override;
    void OnBallRelease(wxMouseEvent& event) override;

private:
    CTranslationAnimation* m_animation = nullptr;
};
