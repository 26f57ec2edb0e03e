// The document's ways to the main window: its docking bars and its status-bar progress.
// Without a main window every bar is none, and every caller skips a missing bar.
#include "document/CKorvaneDoc.h"

#include "bars/CKVStatusBar.h"
#include "bars/CameraToolbar.h"
#include "bars/SceneToolbar.h"
#include "bars/SelectedToolbar.h"
#include "controls/CObjectPreviewWnd.h"
#include "frames/CMainFrame.h"
#include "resources/AppStrings.h"
#include "timeline/CAnimationToolbar.h"

#include "ui/CProgressTextWindow.h"

namespace {

// The main window, unless the document is edited in place (no bar of the main window
// serves it then).
CMainFrame* FrameFor(const CKorvaneDoc& doc)
{
    return doc.IsEmbedded() ? nullptr : GetMainFrame();
}

} // namespace

CommonPropertyBar* CKorvaneDoc::GetCommonPropertyBar() const
{
    CMainFrame* frame = FrameFor(*this);
    return frame ? frame->GetPropertyBar() : nullptr;
}

SceneToolbar* CKorvaneDoc::GetSceneToolbar() const
{
    CMainFrame* frame = FrameFor(*this);
    return frame ? frame->GetSceneBar() : nullptr;
}

SelectedToolbar* CKorvaneDoc::GetSelectedToolbar() const
{
    CMainFrame* frame = FrameFor(*this);
    return frame ? frame->GetSelectedBar() : nullptr;
}

LightingToolbar* CKorvaneDoc::GetLightingToolbar() const
{
    CMainFrame* frame = FrameFor(*this);
    return frame ? frame->GetLightingBar() : nullptr;
}

CameraToolbar* CKorvaneDoc::GetCameraToolbar() const
{
    CMainFrame* frame = FrameFor(*this);
    return frame ? frame->GetCameraBar() : nullptr;
}

CPreviewPropertyBar* CKorvaneDoc::GetPreviewPropertyBar() const
{
    CMainFrame* frame = FrameFor(*this);
    return frame ? frame->GetPreviewPropertyBar() : nullptr;
}

CPreviewAnimationToolbar* CKorvaneDoc::GetPreviewAnimationToolbar() const
{
    CMainFrame* frame = FrameFor(*this);
    return frame ? frame->GetAnimationReel() : nullptr;
}

CAnimationPropertyBar* CKorvaneDoc::GetAnimationPropertyBar() const
{
    CMainFrame* frame = FrameFor(*this);
    return frame ? frame->GetAnimationPropertyBar() : nullptr;
}

CMainStatusBar* CKorvaneDoc::GetMainStatusBar() const
{
    CMainFrame* frame = FrameFor(*this);
    return frame ? frame->GetMainStatusBar() : nullptr;
}

CAnimationToolbar* CKorvaneDoc::GetAnimationToolbar() const
{
    CMainFrame* frame = FrameFor(*this);
    return frame ? frame->GetAnimationTimeLineBar() : nullptr;
}

CAnimationToolbar* CKorvaneDoc::FindMadeAnimationToolbar() const
{
    CMainFrame* frame = FrameFor(*this);
    return frame ? dynamic_cast<CAnimationToolbar*>(frame->FindMadeBar(CMainFrame::ID_ANIMATION_TIME_LINE_BAR)) : nullptr;
}

CAnimationPaletteBar* CKorvaneDoc::GetAnimationPaletteBar() const
{
    CMainFrame* frame = FrameFor(*this);
    return frame ? frame->GetAnimationGallery() : nullptr;
}

CMaterialPaletteBar* CKorvaneDoc::GetMaterialPaletteBar() const
{
    CMainFrame* frame = FrameFor(*this);
    return frame ? frame->GetMaterialGallery() : nullptr;
}

void CKorvaneDoc::OnShowControlBars(CCameraObject* camera, C3DObject* selection)
{
    if (SceneToolbar* bar = GetSceneToolbar())
        bar->SetCamera(camera);
    if (SelectedToolbar* bar = GetSelectedToolbar()) {
        bar->SetCamera(camera);
        bar->SetSelection(selection);
    }
    if (CameraToolbar* bar = GetCameraToolbar())
        bar->SetCamera(camera);
    PassIncrementsToPreviews();
}

void CKorvaneDoc::PassIncrementsToPreviews()
{
    for (PreviewToolbar* bar : {static_cast<PreviewToolbar*>(GetSceneToolbar()),
                                static_cast<PreviewToolbar*>(GetSelectedToolbar())}) {
        if (!bar || !bar->GetPreview())
            continue;
        bar->GetPreview()->m_rotationStep = static_cast<float>(m_rotationIncrement);
        bar->GetPreview()->m_dragFlags = m_motionDrawingMode | CDrawingParameters::FastRender;
    }
}

CKVStatusBar* CKorvaneDoc::GetFrameStatusBar() const
{
    CMainFrame* frame = FrameFor(*this);
    return frame ? frame->GetMessageBar() : nullptr;
}

CProgressTextWindow* CKorvaneDoc::GetProgressWindow() const
{
    CKVStatusBar* bar = GetFrameStatusBar();
    return bar ? bar->GetProgressWindow() : nullptr;
}

namespace {

// Runs `action` on the main window's progress services: 1, or 0 without a main window
// (or while the document is edited in place).
template <class Action>
int OnFrame(const CKorvaneDoc& doc, Action action)
{
    CMainFrame* frame = FrameFor(doc);
    if (!frame)
        return 0;
    action(*frame);
    return 1;
}

} // namespace

int CKorvaneDoc::BeginProgress(bool showCancel, int* cancelFlag)
{
    return OnFrame(*this, [&](CMainFrame& frame) { frame.BeginProgress(showCancel, cancelFlag); });
}

int CKorvaneDoc::ShowProgressControl()
{
    return OnFrame(*this, [](CMainFrame& frame) { frame.ShowProgressControl(); });
}

int CKorvaneDoc::HideProgressControl()
{
    return OnFrame(*this, [](CMainFrame& frame) { frame.HideProgressControl(); });
}

int CKorvaneDoc::SetProgressText(const std::string& text)
{
    return OnFrame(*this, [&](CMainFrame& frame) { frame.SetProgressText(text); });
}

int CKorvaneDoc::SetProgressTextId(unsigned id)
{
    return SetProgressText(LoadAppString(id));
}

int CKorvaneDoc::SetProgressSecondaryText(const std::string& text)
{
    return OnFrame(*this, [&](CMainFrame& frame) { frame.SetProgressSecondaryText(text); });
}

int CKorvaneDoc::SetProgressSecondaryTextId(unsigned id)
{
    return SetProgressSecondaryText(LoadAppString(id));
}

int CKorvaneDoc::SetProgressRange(int low, int high)
{
    return OnFrame(*this, [&](CMainFrame& frame) { frame.SetProgressRange(low, high); });
}

int CKorvaneDoc::SetProgressPosition(int position)
{
    return OnFrame(*this, [&](CMainFrame& frame) { frame.SetProgressPosition(position); });
}

int CKorvaneDoc::EndProgress()
{
    return OnFrame(*this, [](CMainFrame& frame) { frame.EndProgress(); });
}
