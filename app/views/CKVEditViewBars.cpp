// The scene editor view's bars: their detaching when the last such view goes, and the
// view's answers to its tool windows (the previews' releases after a drag and the camera
// bar's lens slider).
#include "views/CKVEditView.h"

#include "bars/CameraToolbar.h"
#include "properties/CommonPropertyBar.h"
#include "bars/LightingToolbar.h"
#include "bars/SceneToolbar.h"
#include "bars/SelectedToolbar.h"
#include "controls/ControlNotify.h"
#include "document/CKorvaneDoc.h"
#include "scene/CCameraObject.h"

#include <wx/glcanvas.h>

// Carries changes between the scene editor view and its tool windows. Releases of the turning
// previews and movements of the lens slider arrive as command events and become document changes,
// redraws and fresh previews in the neighbouring bars. A lens drag is a bracket: the press saves
// the camera for undo and switches to motion drawing flags, the moves redraw, and the release
// either completes the change or drops the saved state, with kLensChanged marking the bracket as
// open. On detaching, the bars are given null pointers so that they do not go on using this
// document's camera and selection.
void CKVEditView::DetachBars()
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!doc)
        return;
    if (CommonPropertyBar* bar = FrameBars().GetPropertyBar())
        bar->DetachAll();
    if (SceneToolbar* bar = FrameBars().GetSceneBar())
        bar->SetCamera(nullptr);
    if (SelectedToolbar* bar = FrameBars().GetSelectedBar()) {
        bar->SetCamera(nullptr);
        bar->SetSelection(nullptr);
    }
    if (LightingToolbar* bar = FrameBars().GetLightingBar())
        bar->SetCamera(nullptr);
    if (CameraToolbar* bar = FrameBars().GetCameraBar())
        bar->SetCamera(nullptr);
}

void CKVEditView::BindBarNotifications()
{
    Bind(KV_EVT_COMMAND, &CKVEditView::OnPreviewNotify, this, SceneToolbar::ID_PREVIEW);
    Bind(KV_EVT_COMMAND, &CKVEditView::OnPreviewNotify, this, SelectedToolbar::ID_PREVIEW);
    Bind(KV_EVT_COMMAND, &CKVEditView::OnLensNotify, this, CameraToolbar::ID_LENS_SLIDER);
}

void CKVEditView::OnPreviewNotify(wxCommandEvent& event)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    // Other notifications of the previews are skipped, so that event handling can go on to another
    // handler.
    if (event.GetInt() != kNotifyDragReleased || !doc) {
        event.Skip();
        return;
    }
    // The turned object changes the picture as well as the document.
    doc->SetModified(true, true);
    if (event.GetId() == SceneToolbar::ID_PREVIEW) {
        // The camera turned: the selected object is seen from the new side.
        if (SelectedToolbar* bar = FrameBars().GetSelectedBar())
            bar->UpdatePreview();
        if (CCameraObject* camera = GetCamera())
            camera->SaveReferenceAspect();
        Redraw();
    } else {
        // Here the selection was turned, so the scene preview is the outdated one, and the
        // document's other views have to follow as well.
        if (SceneToolbar* bar = FrameBars().GetSceneBar())
            bar->UpdatePreview();
        doc->UpdateAllViews();
    }
    if (m_canvas)
        m_canvas->SetFocus();
}

void CKVEditView::OnLensNotify(wxCommandEvent& event)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    CCameraObject* camera = GetCamera();
    CameraToolbar* bar = doc ? FrameBars().GetCameraBar() : nullptr;
    if (!doc || !camera || !bar) {
        event.Skip();
        return;
    }
    switch (event.GetInt()) {
    case kNotifyPressed:
        BeginLensChange();
        break;
    case kNotifyDragged:
        doc->SetModified(true, true);
        Redraw();
        // wx normally paints an invalidated window when the event loop gets to it; Update paints
        // now, so the picture keeps up with the slider.
        if (m_canvas)
            m_canvas->Update();
        break;
    case kNotifyReleased:
        EndLensChange();
        break;
    default:
        event.Skip();
        break;
    }
}

void CKVEditView::BeginLensChange()
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    CCameraObject* camera = GetCamera();
    CameraToolbar* bar = doc ? FrameBars().GetCameraBar() : nullptr;
    if (!camera || !bar)
        return;
    // Saved before the lens moves; EndLensChange pops this entry when the slider ends where it
    // began.
    camera->SaveToUndo();
    m_overrideDrawingFlags = doc->GetMotionDrawingFlags() | m_motionFlags | CDrawingParameters::NoTerminate;
    m_lensSliderStart = bar->GetLensSliderPos();
    m_editFlags |= kLensChanged;
    bar->BeginLensChange();
}

void CKVEditView::EndLensChange()
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    CCameraObject* camera = GetCamera();
    CameraToolbar* bar = doc ? FrameBars().GetCameraBar() : nullptr;
    // Without the flag test, a release with no matching press could pop an undo entry of an
    // earlier change.
    if (!camera || !bar || !(m_editFlags & kLensChanged))
        return;
    m_editFlags &= ~kLensChanged;
    m_overrideDrawingFlags = m_defaultOverrideFlags;
    // Only the end positions count: a slider pressed at 40, dragged to 55 and returned to 40 takes
    // the PopUndo branch.
    if (bar->GetLensSliderPos() != m_lensSliderStart) {
        camera->CalculateBounds(doc->GetCurrentAnimationTime());
        camera->SaveReferenceAspect();
        doc->SetModified(true, true);
        if (SceneToolbar* scene = FrameBars().GetSceneBar())
            scene->UpdatePreview();
        if (SelectedToolbar* selected = FrameBars().GetSelectedBar())
            selected->UpdatePreview();
    } else {
        camera->PopUndo();
    }
    Redraw();
}
