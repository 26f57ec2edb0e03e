#pragma once
// What the two balls of the animation pages share: a direction ball that previews the
// selected object as the view's camera sees it, remembers the press and the current
// point of a drag (drawn as a white line over the picture, in OpenGL, since nothing can
// be drawn over an OpenGL window with the toolkit), and maps the ball's drag axis into
// the object's parent frame. The rotation page's ball spins the object about the
// animation's axis; the path page's ball draws the animation's path.
#include "controls/CDirectionBall.h"
#include "render/CDrawingParameters.h"
#include "system/Event.h"

#include <cstdint>

class C3DObject;
class CCameraObject;
class CVector;

class CAnimationBall : public CDirectionBall {
public:
    // Drawing flags: render, fast render and show children.
    static constexpr std::uint32_t kDrawingFlags = 0x800003;

    CAnimationBall(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id);
    ~CAnimationBall() override;

    // Paints the ball and what it previews into the window's context.
    virtual void PaintBall() = 0;

    C3DObject* GetObject() const { return m_object; }
    CCameraObject* GetCamera() const { return m_camera; }
    std::uint32_t GetDrawingFlags() const { return m_drawingFlags; }
    const CDrawingParameters& GetDrawingParameters() const { return m_parameters; }
    const wxPoint& GetPressPoint() const { return m_pressPoint; }
    const wxPoint& GetCurrentPoint() const { return m_currentPoint; }

protected:
    // Begins a paint: the context current, the colour (and, unless the object is drawn
    // as a box, the depth) cleared, the eye's translation loaded, no depth test. False
    // without a context.
    bool BeginPaint();
    // Turns the model-view by the rotation of the object's parents as the camera sees
    // them.
    void ApplyViewRotation();
    // The flags the object is drawn with.
    std::uint32_t ObjectDrawingFlags() const;
    // Ends a paint: the drag line while dragging, the buffers swapped, the context let go.
    void EndPaint();
    // The current drag axis, normalised, in the object's parent frame.
    CVector DragAxisInParentFrame() const;
    // The mouse as both balls take it, each adding its part. A press takes an undo
    // snapshot of the object; a move while dragging is remembered for the drag line
    // (true); a release keeps the snapshot only when the drag changed the animation
    // (true), else drops it.
    virtual void OnBallPress(wxMouseEvent& event);
    virtual void OnBallMove(wxMouseEvent& event) = 0;
    virtual void OnBallRelease(wxMouseEvent& event) = 0;
    bool MoveBall(wxMouseEvent& event);
    bool ReleaseBall(wxMouseEvent& event, bool hasAnimation);
    void Notify(int code);

    // Set when a drag changed the animation.
    int m_changed = 0;

    std::uint32_t m_drawingFlags = kDrawingFlags;
    C3DObject* m_object = nullptr;
    CDrawingParameters m_parameters;
    // Set to stop a drawing under way; never set by the ball itself.
    platform::Event m_event{platform::Event::Mode::autoReset};
    CCameraObject* m_camera = nullptr;
    wxPoint m_pressPoint;
    wxPoint m_currentPoint;
};
