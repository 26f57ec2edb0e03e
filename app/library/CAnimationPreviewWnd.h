#pragma once
// A small window that plays one animation set on the sample text "KV" (face "KVN
// Futurist"), so that the user sees what a set does before using it. Every preview
// window draws one shared scene (black background, two lights, the sample text) through
// its own camera, with its own copy of the set, into an off-screen surface that is its
// own or one shared with its siblings (the gallery's).
//
// Playing steps the set's time through 40 frames, one every 100 ms. A gallery preview
// plays while it has the focus, and a click toggles that. Pressing the left button and
// moving the pointer out of the system drag rectangle drags the set in the "Korvane
// Animation Set" format: the set's stored form, then the drop mode and the drop target
// (two 32-bit integers) as the animation gallery's toggles stand.
//
// Without the face "KVN Futurist" there is no sample text: the window paints the button
// face, SetAnimationSet answers 0 and no drag starts.
#include "animation/CAnimationSet.h"
#include "colors/DragGesture.h"
#include "math/CTransform.h"
#include "render/CDrawingParameters.h"
#include "scene/CCameraObject.h"

#include <wx/image.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <string>
#include <vector>

class CGLMemoryDIB;
class CSceneObject;
class CStringObject;

class CAnimationPreviewWnd : public wxWindow {
public:
    enum Flags : unsigned {
        playing = 0x1,
        galleryPreview = 0x2,
        holdsSet = 0x4,
        sharedSurface = 0x8,
    };
    static constexpr int kTimerId = 100;
    static constexpr int kTimerPeriod = 100;
    static constexpr double kFrameCount = 40.0;
    static constexpr const char* kSampleFace = "KVN Futurist";
    static constexpr const char* kSampleText = "KV";

    // An own surface is made when the window is created.
    CAnimationPreviewWnd();
    // Draws into a surface owned by another window.
    explicit CAnimationPreviewWnd(CGLMemoryDIB* surface);
    ~CAnimationPreviewWnd() override;

    // Creates the window with a sunken edge.
    bool Create(const std::string& title, long style, const wxRect& rect, wxWindow* parent, int id);

    // Shows a copy of the set (none: shows nothing), through the set's stored preview
    // camera when cameraChoice is non-zero, else through the camera that frames the
    // sample text. 1 when there is a sample text to draw it on, else 0.
    int SetAnimationSet(const CAnimationSet* set, int cameraChoice);
    // The window's copy of the set; with storeCamera the camera's placement is first
    // stored in it as its preview camera.
    CAnimationSet* GetAnimationSet(int storeCamera);
    // The copy while the window shows a set, else nullptr.
    CAnimationSet* GetShownAnimationSet();

    void StartAnimation();
    void StopAnimation();
    bool IsPlaying() const { return (m_flags & playing) != 0; }
    // Marks the window a gallery preview (plays while focused, clicks toggle playing).
    void SetGalleryPreview() { m_flags |= galleryPreview; }
    unsigned GetFlags() const { return m_flags; }

    // A surface owned by another window: only when none is attached yet; 1 when taken.
    int AttachSharedSurface(CGLMemoryDIB* surface);
    // Forgets a shared surface; 1 when there was one.
    int DetachSharedSurface();
    CGLMemoryDIB* GetSurface() const { return m_surface; }

    // The camera the owners pan and zoom.
    CCameraObject& GetCamera() { return m_camera; }
    const CTransform& GetDefaultCameraTransform() const { return m_defaultCameraTransform; }
    // The time (0 to 1) at which the set is drawn now.
    double GetAnimationTime() const { return m_drawingParameters.GetCurrentAnimationTime(); }
    CDrawingParameters& GetDrawingParameters() { return m_drawingParameters; }

    // One step of the play timer: the next of the 40 frames, back to 0 after the last.
    void Tick();
    // The picture the window shows now: the set drawn at its time, or the button face.
    wxImage RenderPicture();
    // The drag payload of the shown set with the gallery's drop mode and target; empty
    // without a sample text.
    std::vector<unsigned char> DragPayload();
    // The tip: the set's name, at most 79 characters.
    std::string TipText() const;

    // The scene every preview draws, and its sample text; nullptr while no preview
    // window exists (the text also without the face).
    static CSceneObject* GetPreviewScene() { return s_scene; }
    static CStringObject* GetSampleText() { return s_text; }
    static int GetLiveCount() { return s_liveCount; }

private:
    void Construct();
    void SetUpScene();
    void RunDrag();
    void Redraw(bool erase);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);

    CDrawingParameters m_drawingParameters;
    CGLMemoryDIB* m_surface = nullptr;
    unsigned m_flags = 0;
    CAnimationSet m_set;
    CTransform m_defaultCameraTransform;
    double m_frame = 0.0;
    double m_frameCount = kFrameCount;
    CCameraObject m_camera;
    wxTimer m_timer;
    DragGesture m_gesture;

    static CSceneObject* s_scene;
    static CStringObject* s_text;
    static int s_liveCount;
};
