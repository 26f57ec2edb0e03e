#pragma once
// The docking bars a view works with, as the window that holds the view's frame offers
// them: the main window owns every bar and takes on this face. A view finds them from its
// frame; a view whose frame sits in no such window (or has no frame) has no bars, and every
// getter then gives none.
//
// The scene editor's bars are made with their window; the animation and picture editors'
// are made the first time they are asked for.
#include <wx/window.h>
#include <wx/weakref.h>

class CAnimationPaletteBar;
class CAnimationPropertyBar;
class CAnimationToolbar;
class CPreviewAnimationToolbar;
class CPreviewPropertyBar;
class CameraToolbar;
class CommonPropertyBar;
class LightingToolbar;
class SceneToolbar;
class SelectedToolbar;

class ViewBars {
public:
    ViewBars(const ViewBars&) = delete;
    ViewBars& operator=(const ViewBars&) = delete;

    // ---- The scene editor's bars ----
    virtual CommonPropertyBar* GetPropertyBar() const = 0;
    virtual SceneToolbar* GetSceneBar() const = 0;
    virtual SelectedToolbar* GetSelectedBar() const = 0;
    virtual LightingToolbar* GetLightingBar() const = 0;
    virtual CameraToolbar* GetCameraBar() const = 0;
    // ---- The animation editor's ----
    virtual CAnimationPropertyBar* GetAnimationPropertyBar() = 0;
    virtual CAnimationToolbar* GetAnimationTimeLineBar() = 0;
    virtual CAnimationPaletteBar* GetAnimationGallery() = 0;
    // ---- The picture editor's ----
    virtual CPreviewPropertyBar* GetPreviewPropertyBar() = 0;
    virtual CPreviewAnimationToolbar* GetAnimationReel() = 0;

protected:
    ViewBars() = default;
    ~ViewBars() = default;
};

// A view's way to the bars of its frame's window. It keeps that window (weakly) while the
// frame goes, so that a view that ends after its frame still reaches the bars to leave
// them; once the window goes too, there are none.
class ViewBarsLink {
public:
    // The bars of the window `frame` sits in, remembered for later; with no frame, those
    // last found. Never null: without bars, a stand-in whose getters give none.
    ViewBars& Of(wxWindow* frame);

private:
    wxWeakRef<wxWindow> m_window;
};
