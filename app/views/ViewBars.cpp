#include "views/ViewBars.h"

#include <wx/window.h>

namespace {

// The bars of a view whose frame's window has none.
class NoBars final : public ViewBars {
public:
    CommonPropertyBar* GetPropertyBar() const override { return nullptr; }
    SceneToolbar* GetSceneBar() const override { return nullptr; }
    SelectedToolbar* GetSelectedBar() const override { return nullptr; }
    LightingToolbar* GetLightingBar() const override { return nullptr; }
    CameraToolbar* GetCameraBar() const override { return nullptr; }
    CAnimationPropertyBar* GetAnimationPropertyBar() override { return nullptr; }
    CAnimationToolbar* GetAnimationTimeLineBar() override { return nullptr; }
    CAnimationPaletteBar* GetAnimationGallery() override { return nullptr; }
    CPreviewPropertyBar* GetPreviewPropertyBar() override { return nullptr; }
    CPreviewAnimationToolbar* GetAnimationReel() override { return nullptr; }
};

} // namespace

ViewBars& ViewBarsLink::Of(wxWindow* frame)
{
    if (frame)
        m_window = wxGetTopLevelParent(frame);
    static NoBars s_none;
    // Past the window's own destructor it no longer takes on the face: no bars then.
    auto* bars = dynamic_cast<ViewBars*>(m_window.get());
    return bars ? *bars : s_none;
}
