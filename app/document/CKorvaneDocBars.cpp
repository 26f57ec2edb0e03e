// The document's followers, and its ways to the main window: the services it asks of it
// and its status-bar progress. Without a main window there are none, and every caller
// goes on without them.
#include "document/CKorvaneDoc.h"

#include "document/DocumentBars.h"
#include "resources/AppStrings.h"

#include <algorithm>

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

void CKorvaneDoc::Subscribe(DocumentObserver* observer)
{
    if (observer && !IsSubscribed(observer))
        m_observers.push_back(observer);
}

void CKorvaneDoc::Unsubscribe(DocumentObserver* observer)
{
    std::erase(m_observers, observer);
}

bool CKorvaneDoc::IsSubscribed(const DocumentObserver* observer) const
{
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
}

void CKorvaneDoc::Publish(const std::function<void(DocumentObserver&)>& notify)
{
    // A follower may unsubscribe itself or another while it is told.
    const std::vector<DocumentObserver*> observers = m_observers;
    for (DocumentObserver* observer : observers)
        if (IsSubscribed(observer))
            notify(*observer);
}

void CKorvaneDoc::ReleaseObservers()
{
    const std::vector<DocumentObserver*> observers = std::move(m_observers);
    m_observers.clear();
    for (DocumentObserver* observer : observers)
        observer->DocumentClosed(*this);
}

CProgressTextWindow* CKorvaneDoc::GetProgressWindow() const
{
    return BarOf(GetBars(), &DocumentBars::GetProgressWindow);
}

void CKorvaneDoc::OnShowControlBars(CCameraObject* camera, C3DObject* selection)
{
    Publish([&](DocumentObserver& observer) { observer.CameraChanged(camera, selection); });
    PassIncrementsToPreviews();
}

void CKorvaneDoc::PassIncrementsToPreviews()
{
    const float step = static_cast<float>(m_rotationIncrement);
    const std::uint32_t flags = m_motionDrawingMode | CDrawingParameters::FastRender;
    Publish([&](DocumentObserver& observer) { observer.PreviewMotionChanged(step, flags); });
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
