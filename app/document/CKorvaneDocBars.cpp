// The document's ways to the main window: its docking bars and its status-bar progress.
// Bars that the main window does not make (yet) are none, and every caller skips them.
#include "document/CKorvaneDoc.h"

#include "bars/CKVStatusBar.h"
#include "resources/AppStrings.h"

#include "ui/CProgressTextWindow.h"

#include <wx/app.h>
#include <wx/frame.h>

CommonPropertyBar* CKorvaneDoc::GetCommonPropertyBar() const { return nullptr; }
SceneToolbar* CKorvaneDoc::GetSceneToolbar() const { return nullptr; }
SelectedToolbar* CKorvaneDoc::GetSelectedToolbar() const { return nullptr; }
LightingToolbar* CKorvaneDoc::GetLightingToolbar() const { return nullptr; }
CameraToolbar* CKorvaneDoc::GetCameraToolbar() const { return nullptr; }
CPreviewPropertyBar* CKorvaneDoc::GetPreviewPropertyBar() const { return nullptr; }
CPreviewAnimationToolbar* CKorvaneDoc::GetPreviewAnimationToolbar() const { return nullptr; }
CAnimationPropertyBar* CKorvaneDoc::GetAnimationPropertyBar() const { return nullptr; }
CMainStatusBar* CKorvaneDoc::GetMainStatusBar() const { return nullptr; }
CAnimationToolbar* CKorvaneDoc::GetAnimationToolbar() const { return nullptr; }
CAnimationPaletteBar* CKorvaneDoc::GetAnimationPaletteBar() const { return nullptr; }
CMaterialPaletteBar* CKorvaneDoc::GetMaterialPaletteBar() const { return nullptr; }

CKVStatusBar* CKorvaneDoc::GetFrameStatusBar() const
{
    if (IsEmbedded() || !wxTheApp)
        return nullptr;
    auto* frame = dynamic_cast<wxFrame*>(wxTheApp->GetTopWindow());
    return frame ? dynamic_cast<CKVStatusBar*>(frame->GetStatusBar()) : nullptr;
}

CProgressTextWindow* CKorvaneDoc::GetProgressWindow() const
{
    CKVStatusBar* bar = GetFrameStatusBar();
    return bar && bar->IsShown() ? bar->GetProgressWindow() : nullptr;
}

namespace {

// Runs `action` on the status bar: 1, or 0 without one.
template <class Action>
int OnBar(CKVStatusBar* bar, Action action)
{
    if (!bar)
        return 0;
    action(*bar);
    return 1;
}

} // namespace

int CKorvaneDoc::BeginProgress(bool showCancel, int* cancelFlag)
{
    return OnBar(GetFrameStatusBar(), [&](CKVStatusBar& bar) { bar.BeginProgress(showCancel, cancelFlag); });
}

int CKorvaneDoc::ShowProgressControl()
{
    return OnBar(GetFrameStatusBar(), [](CKVStatusBar& bar) { bar.ShowProgressControl(); });
}

int CKorvaneDoc::HideProgressControl()
{
    return OnBar(GetFrameStatusBar(), [](CKVStatusBar& bar) { bar.HideProgressControl(); });
}

int CKorvaneDoc::SetProgressText(const std::string& text)
{
    return OnBar(GetFrameStatusBar(), [&](CKVStatusBar& bar) { bar.SetProgressText(text); });
}

int CKorvaneDoc::SetProgressTextId(unsigned id)
{
    return SetProgressText(LoadAppString(id));
}

int CKorvaneDoc::SetProgressSecondaryText(const std::string& text)
{
    return OnBar(GetFrameStatusBar(), [&](CKVStatusBar& bar) { bar.SetSecondaryText(text); });
}

int CKorvaneDoc::SetProgressSecondaryTextId(unsigned id)
{
    return SetProgressSecondaryText(LoadAppString(id));
}

int CKorvaneDoc::SetProgressRange(int low, int high)
{
    return OnBar(GetFrameStatusBar(), [&](CKVStatusBar& bar) { bar.SetProgressRange(low, high); });
}

int CKorvaneDoc::SetProgressPosition(int position)
{
    return OnBar(GetFrameStatusBar(), [&](CKVStatusBar& bar) { bar.SetProgressPosition(position); });
}

int CKorvaneDoc::EndProgress()
{
    return OnBar(GetFrameStatusBar(), [](CKVStatusBar& bar) { bar.EndProgress(); });
}
