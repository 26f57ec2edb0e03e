#pragma once
// The Rotation page's ball: the selected object spinning about the rotation animation's
// axis inside a lit ball, a step of 6 degrees every 100 ms (a turn in 6 seconds, whatever
// the revolutions). A drag on the ball sets a new axis, seen through the view's camera
// and kept in the object's parent frame; the spin starts again from the new axis. It
// reports to its parent with its control id: kNotifyDragStep after every move that
// changed the axis, kNotifyDragReleased at the end of a drag that changed it.
#include "controls/CAnimationBall.h"

#include <wx/timer.h>

class CRotationAnimation;

class CRotationBall : public CAnimationBall {
public:
    enum : int {
        kSpinTimerId = 100,
        kSpinPeriod = 100, // milliseconds
        kSpinSteps = 60,   // steps a turn
    };

    CRotationBall(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id);
    ~CRotationBall() override;

    // Previews this working animation (none: ClearAnimation): its axis becomes the
    // ball's, the spin starts from its first step. 1.
    int SetAnimation(CRotationAnimation* animation);
    int ClearAnimation();
    int SetCameraAndObject(CCameraObject* camera, C3DObject* object);
    // The radius that keeps the object inside the ball through its start time; 10 when
    // there is nothing to measure. 1.
    int FitBall();
    // The document's position in the run (0 to 1); other values refused (0).
    int SetTimeFraction(double fraction);
    // One tick of the spin.
    void SpinTick();
    // Paints the ball and the spinning object into the window's context.
    void PaintBall() override;

    CRotationAnimation* GetAnimation() const { return m_animation; }
    double GetTimeFraction() const { return m_timeFraction; }
    int GetSpinCounter() const { return m_spinCounter; }
    bool IsAxisChanged() const { return m_changed != 0; }
    bool IsSpinning() const { return m_timer.IsRunning(); }

protected:
    void OnBallMove(wxMouseEvent& event) override;
    void OnBallRelease(wxMouseEvent& event) override;

private:
    void OnTimer(wxTimerEvent& event);

    CRotationAnimation* m_animation = nullptr;
    double m_timeFraction = 0.0;
    int m_spinCounter = 0;
    wxTimer m_timer;
};
