/*
 * Carries a document's notifications to the main window's bars while that document is the one
 * followed. Follow moves the subscription from one document to the next, and a closing document
 * drops out through DocumentClosed. Each handler fetches its bars from the frame when it runs and
 * skips those that are null, so no bar pointer is kept between calls. The two detach handlers
 * empty the bars of what they took from the document.
 */
#include "frames/FrontDocumentBars.h"

#include "bars/CameraToolbar.h"
#include "bars/LightingToolbar.h"
#include "bars/SceneToolbar.h"
#include "bars/SelectedToolbar.h"
#include "controls/CObjectPreviewWnd.h"
#include "document/CKorvaneDoc.h"
#include "frames/CMainFrame.h"
#include "picture/CPreviewAnimationToolbar.h"
#include "picture/CPreviewPropertyBar.h"
#include "properties/CAnimationPropertyBar.h"
#include "properties/CommonPropertyBar.h"
#include "timeline/CAnimationToolbar.h"

FrontDocumentBars::~FrontDocumentBars()
{
    // Unsubscribes from the document still followed, so that it holds no pointer to this observer
    // afterwards.
    Follow(nullptr);
}

void FrontDocumentBars::Follow(CKorvaneDoc* document)
{
    // Following the same document again must not subscribe twice. When the document changes, the
    // old one is left before the new one is stored, and nullptr only leaves.
    if (document == m_document)
        return;
    if (m_document)
        m_document->Unsubscribe(this);
    m_document = document;
    if (m_document)
        m_document->Subscribe(this);
}

void FrontDocumentBars::DocumentClosed(CKorvaneDoc& document)
{
    // The pointer is dropped without Unsubscribe, so a later Follow or the destructor does not
    // call into the closed document. The close of a document other than the followed one changes
    // nothing.
    if (&document == m_document)
        m_document = nullptr;
}

CAnimationToolbar* FrontDocumentBars::FindMadeAnimationToolbar()
{
    // The cast gives null both when there is no bar under this id and when the bar is of another
    // type, so callers need just one check.
    return dynamic_cast<CAnimationToolbar*>(m_frame.FindMadeBar(CMainFrame::ID_ANIMATION_TIME_LINE_BAR));
}

// ---- What the document tells ----

void FrontDocumentBars::SelectionChanging()
{
    // The property bar asks whether to apply its pending edits; Yes applies them through
    // the view's Apply Now before the selection changes.
    if (CommonPropertyBar* bar = m_frame.GetPropertyBar())
        bar->QueryApplyChanges();
}

void FrontDocumentBars::SelectionChanged(C3DObject* selection)
{
    if (CommonPropertyBar* bar = m_frame.GetPropertyBar())
        bar->SetSelection(selection);
    if (SelectedToolbar* bar = m_frame.GetSelectedBar())
        bar->SetSelection(selection);
    if (CAnimationToolbar* bar = FindMadeAnimationToolbar())
        bar->SetObject(selection);
}

void FrontDocumentBars::CameraChanged(CCameraObject* camera, C3DObject* selection)
{
    if (SceneToolbar* bar = m_frame.GetSceneBar())
        bar->SetCamera(camera);
    if (SelectedToolbar* bar = m_frame.GetSelectedBar()) {
        bar->SetCamera(camera);
        bar->SetSelection(selection);
    }
    if (CameraToolbar* bar = m_frame.GetCameraBar())
        bar->SetCamera(camera);
}

void FrontDocumentBars::PreviewMotionChanged(float rotationStep, std::uint32_t dragFlags)
{
    // The casts to the common base let one loop serve both bars. Either may be null, and a bar may
    // have no preview; such a bar is passed over and the other still gets the values.
    for (PreviewToolbar* bar : {static_cast<PreviewToolbar*>(m_frame.GetSceneBar()),
                                static_cast<PreviewToolbar*>(m_frame.GetSelectedBar())}) {
        if (!bar || !bar->GetPreview())
            continue;
        bar->GetPreview()->m_rotationStep = rotationStep;
        bar->GetPreview()->m_dragFlags = dragFlags;
    }
}

void FrontDocumentBars::RotationIncrementChanged(double degrees)
{
    if (LightingToolbar* bar = m_frame.GetLightingBar())
        bar->SetRotationStep(degrees);
}

void FrontDocumentBars::SceneChanged()
{
    if (SceneToolbar* bar = m_frame.GetSceneBar())
        bar->UpdatePreview();
    if (SelectedToolbar* bar = m_frame.GetSelectedBar())
        bar->UpdatePreview();
}

void FrontDocumentBars::UndoDone()
{
    if (CommonPropertyBar* bar = m_frame.GetPropertyBar())
        bar->RefreshPages();
    // Redraws the previews of the scene and selected bars by the same path as an ordinary scene
    // change.
    SceneChanged();
    if (LightingToolbar* bar = m_frame.GetLightingBar())
        bar->UpdateLightControls();
    if (CameraToolbar* bar = m_frame.GetCameraBar())
        bar->UpdateLensLength();
}

void FrontDocumentBars::AnimationTimeChanged(double time)
{
    if (SceneToolbar* bar = m_frame.GetSceneBar(); bar && bar->GetPreview())
        bar->GetPreview()->SetAnimationTime(time);
    if (SelectedToolbar* bar = m_frame.GetSelectedBar(); bar && bar->GetPreview())
        bar->GetPreview()->SetAnimationTime(time);
}

void FrontDocumentBars::DocumentDetached()
{
    if (CommonPropertyBar* bar = m_frame.GetPropertyBar())
        bar->DetachAll();
    // Null for both takes the camera out of the scene, selected and camera bars and clears the
    // selected bar's selection. The lighting bar is not reached by that call and is cleared
    // separately below.
    CameraChanged(nullptr, nullptr);
    if (LightingToolbar* bar = m_frame.GetLightingBar())
        bar->SetCamera(nullptr);
    if (CPreviewPropertyBar* bar = m_frame.GetPreviewPropertyBar())
        bar->DetachBitmapData();
    if (CPreviewAnimationToolbar* bar = m_frame.GetAnimationReel())
        bar->SetFrameCount(0);
}

void FrontDocumentBars::AnimationDetached()
{
    CAnimationPropertyBar* properties = m_frame.GetAnimationPropertyBar();
    // Pending edits are discarded first, while the property bar still has its object and camera;
    // these are taken away only at the end, after the time line has been emptied.
    if (properties)
        properties->DiscardChanges();
    if (CAnimationToolbar* bar = m_frame.GetAnimationTimeLineBar()) {
        bar->SetAnimationParameters(nullptr, 0.0);
        bar->SetObject(nullptr);
    }
    if (properties) {
        properties->SetCamera(nullptr);
        properties->ClearObject();
        properties->SetAnimationParameters(nullptr);
    }
}
