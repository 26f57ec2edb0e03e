// The document's ways to the main window: its docking bars and its status-bar progress.
// Without a main window every bar is none, and every caller skips a missing bar.
#include "document/CKorvaneDoc.h"

#include "document/DocumentBars.h"
#include "resources/AppStrings.h"

namespace {

// The bar `get` gives, or none without bars.
template <class Bar>
Bar* BarOf(DocumentBars* bars, Bar* (DocumentBars::*get)())
{
    return bars ? (bars->*get)() : nullptr;
}

} // namespace

DocumentBars* CKorvaneDoc::GetBars() const
{
    // No bar of the main window serves a document edited in place.
    return IsEmbedded() ? nullptr : DocumentBars::OfMainWindow();
}

CProgressTextWindow* CKorvaneDoc::GetProgressWindow() const
{
    return BarOf(GetBars(), &DocumentBars::GetProgressWindow);
}

void CKorvaneDoc::OnShowControlBars(CCameraObject* camera, C3DObject* selection)
{
    if (DocumentBars* bars = GetBars())
        bars->ShowCamera(camera, selection);
    PassIncrementsToPreviews();
}

void CKorvaneDoc::PassIncrementsToPreviews()
{
    if (DocumentBars* bars = GetBars())
        bars->SetPreviewMotion(static_cast<float>(m_rotationIncrement),
                               m_motionDrawingMode | CDrawingParameters::FastRender);
}

namespace {

// Runs `action` on the main window's progress services: 1, or 0 without a main window
// (or while the document is edited in place).
template <class Action>
int OnBars(DocumentBars* bars, Action action)
{
    if (!bars)
        return 0;
    action(*bars);
    return 1;
}

} // namespace

int CKorvaneDoc::BeginProgress(bool showCancel, int* cancelFlag)
{
    return OnBars(GetBars(), [&](DocumentBars& bars) { bars.BeginProgress(showCancel, cancelFlag); });
}

int CKorvaneDoc::ShowProgressControl()
{
    return OnBars(GetBars(), [](DocumentBars& bars) { bars.ShowProgressControl(); });
}

int CKorvaneDoc::HideProgressControl()
{
    return OnBars(GetBars(), [](DocumentBars& bars) { bars.HideProgressControl(); });
}

int CKorvaneDoc::SetProgressText(const std::string& text)
{
    return OnBars(GetBars(), [&](DocumentBars& bars) { bars.SetProgressText(text); });
}

int CKorvaneDoc::SetProgressTextId(unsigned id)
{
    return SetProgressText(LoadAppString(id));
}

int CKorvaneDoc::SetProgressSecondaryText(const std::string& text)
{
    return OnBars(GetBars(), [&](DocumentBars& bars) { bars.SetProgressSecondaryText(text); });
}

int CKorvaneDoc::SetProgressSecondaryTextId(unsigned id)
{
    return SetProgressSecondaryText(LoadAppString(id));
}

int CKorvaneDoc::SetProgressRange(int low, int high)
{
    return OnBars(GetBars(), [&](DocumentBars& bars) { bars.SetProgressRange(low, high); });
}

int CKorvaneDoc::SetProgressPosition(int position)
{
    return OnBars(GetBars(), [&](DocumentBars& bars) { bars.SetProgressPosition(position); });
}

int CKorvaneDoc::EndProgress()
{
    return OnBars(GetBars(), [](DocumentBars& bars) { bars.EndProgress(); });
}
