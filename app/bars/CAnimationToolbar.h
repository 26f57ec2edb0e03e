#pragma once
// The animation time-line bar of the animation editor: the tool window that holds the
// time line of the selected object's animations. It keeps the animation parameters, the
// current time and the object it is handed, and tells the animation property bar which
// object is shown. The bar is enabled while the parameters have a run time, or while it
// shows an object.
#include "bars/CKVControlBar.h"

class C3DObject;
class CAnimationParameters;
class CAnimationPropertyBar;
class wxUpdateUIEvent;

class CAnimationToolbar : public CKVControlBar {
    wxDECLARE_CLASS(CAnimationToolbar);

public:
    CAnimationToolbar();
    ~CAnimationToolbar() override;

    // Makes the bar window, `size` pixels square, with the bar style and id.
    bool Create(wxWindow* parentFrame, int size, long style, int barId);

    // The property bar that hears of the object shown.
    void SetPropertyBar(CAnimationPropertyBar* bar) { m_propertyBar = bar; }
    CAnimationPropertyBar* GetPropertyBar() const { return m_propertyBar; }
    // Keeps the parameters with the current time as a fraction of the run time; the bar
    // is enabled only for a run time above 0. Without parameters no object is shown
    // either.
    void SetAnimationParameters(CAnimationParameters* parameters, double fraction);
    CAnimationParameters* GetAnimationParameters() const { return m_parameters; }
    double GetCurrentFraction() const { return m_fraction; }
    // Shows an object's animations (none: no object) and tells the property bar; without
    // an object the bar stays enabled only with animation parameters.
    void SetObject(C3DObject* object);
    C3DObject* GetObject() const { return m_object; }
    // Enables the bar by the run time again and repaints the scale.
    void RefreshTimeLine();
    // Repaints the rows while an object is shown.
    void RefreshRows();
    // The key-frame steps of the time line; nothing while no key time lies beyond the
    // cursor.
    void GoToNextKeyFrame();
    void GoToPreviousKeyFrame();
    void UpdateNextKeyFrame(wxUpdateUIEvent& event);
    void UpdatePreviousKeyFrame(wxUpdateUIEvent& event);

private:
    bool HasRunTime() const;

    CAnimationPropertyBar* m_propertyBar = nullptr;
    CAnimationParameters* m_parameters = nullptr;
    double m_fraction = 0.0;
    C3DObject* m_object = nullptr;
};
