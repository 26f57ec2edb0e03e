/*
 * Switches a status bar between its text panes and a progress window laid over them. Create makes
 * that window once, hidden; BeginProgress and EndProgress show and hide it, and m_progressShown
 * tells OnPaint whether the panes are drawn. The progress methods do nothing while there is no
 * progress window, so they may be called before Create or after it failed.
 */
#include "bars/CKVStatusBar.h"

#include "resources/AppStrings.h"
#include "ui/CProgressTextWindow.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

namespace {

// Room around an indicator's text inside its pane.
constexpr int kIndicatorMargin = 12;

} // namespace

CKVStatusBar::CKVStatusBar()
{
    Bind(wxEVT_SIZE, &CKVStatusBar::OnSize, this);
    Bind(wxEVT_PAINT, &CKVStatusBar::OnPaint, this);
}

CKVStatusBar::~CKVStatusBar() = default;

bool CKVStatusBar::Create(wxWindow* parent, int barId, long style)
{
    if (!wxStatusBar::Create(parent, wxID_ANY, style | wxCLIP_CHILDREN))
        return false;
    m_barId = barId;
    auto* window = new CProgressTextWindow;
    // Hidden before it is created, so it does not flash up over the panes.
    window->Hide();
    if (!window->Create(this, progressWindowId, GetClientRect())) {
        // The bar does not own the window until its creation succeeds, so it is deleted here;
        // m_progressWindow stays null.
        delete window;
        return false;
    }
    m_progressWindow = window;
    m_progressWindow->SetProgressRange(0, 100);
    m_progressWindow->SetProgressPosition(0);
    return true;
}

// Measures every string before touching the panes, so a missing string returns false with the old
// panes intact.
bool CKVStatusBar::SetIndicators(const unsigned* ids, int count)
{
    if (!ids || count <= 0)
        return false;
    std::vector<int> widths(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (ids[i] == 0) {
            // wx gives panes of negative width the room that the fixed panes leave.
            widths[i] = -1;
            continue;
        }
        const std::string& text = LoadAppString(ids[i]);
        if (text.empty())
            return false;
        int width = 0, height = 0;
        GetTextExtent(wxString::FromUTF8(text.c_str()), &width, &height);
        // A text 30 pixels wide gets a pane of 42.
        widths[i] = width + kIndicatorMargin;
    }
    m_indicators.assign(ids, ids + count);
    SetFieldsCount(count, widths.data());
    // The strings serve to measure the panes; the panes themselves start out empty.
    for (int i = 0; i < count; ++i)
        SetStatusText(wxEmptyString, i);
    return true;
}

bool CKVStatusBar::SetDefaultIndicators()
{
    return false;
}

unsigned CKVStatusBar::GetItemID(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_indicators.size()))
        return 0;
    return m_indicators[static_cast<size_t>(index)];
}

// When an id was given twice, the first pane with it is returned.
int CKVStatusBar::CommandToIndex(unsigned id) const
{
    for (size_t i = 0; i < m_indicators.size(); ++i)
        if (m_indicators[i] == id)
            return static_cast<int>(i);
    return -1;
}

void CKVStatusBar::BeginProgress(bool showCancel, int* cancelFlag)
{
    if (m_progressShown || !m_progressWindow)
        return;
    m_progressShown = 1;
    m_progressWindow->Show();
    m_progressWindow->ShowProgressControl();
    m_progressWindow->SetSecondaryDisplayText("");
    if (showCancel)
        m_progressWindow->ShowCancelButton(cancelFlag);
    else
        m_progressWindow->HideCancelButton();
    // Paints at once, as the work that follows may keep the event loop from running.
    RepaintNow();
}

void CKVStatusBar::EndProgress()
{
    if (!m_progressShown)
        return;
    // The work's stop flag goes with it: a later render never reads it as a stop.
    m_progressWindow->HideCancelButton();
    m_progressWindow->Hide();
    m_progressShown = 0;
    // The panes come back with the next paint event, not within this call.
    Refresh();
}

void CKVStatusBar::ShowProgressControl()
{
    if (m_progressWindow)
        m_progressWindow->ShowProgressControl();
}

void CKVStatusBar::HideProgressControl()
{
    if (m_progressWindow)
        m_progressWindow->HideProgressControl();
}

void CKVStatusBar::SetProgressText(const std::string& text)
{
    if (!m_progressWindow)
        return;
    m_progressWindow->SetDisplayText(text);
    RepaintNow();
}

void CKVStatusBar::SetSecondaryText(const std::string& text)
{
    if (!m_progressWindow)
        return;
    m_progressWindow->SetSecondaryDisplayText(text);
    RepaintNow();
}

void CKVStatusBar::SetProgressRange(int lower, int upper)
{
    if (m_progressWindow)
        m_progressWindow->SetProgressRange(lower, upper);
}

void CKVStatusBar::SetProgressPosition(int position)
{
    if (m_progressWindow)
        m_progressWindow->SetProgressPosition(position);
}

// Also runs for sizing during Create, before the progress window exists.
void CKVStatusBar::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (m_progressWindow)
        m_progressWindow->SetSize(0, 0, GetSize().x, GetClientSize().y);
}

void CKVStatusBar::OnPaint(wxPaintEvent& event)
{
    if (!m_progressShown) {
        // Passes the event on to wxStatusBar, which draws the panes. Further down it is not
        // skipped, and that keeps their texts off the bar.
        event.Skip();
        return;
    }
    // Simple mode: one empty pane without borders over the whole bar.
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
}

// Refresh just marks the bar for painting; Update carries the painting out now, which is of use
// only while the bar is on screen.
void CKVStatusBar::RepaintNow()
{
    Refresh();
    if (IsShownOnScreen())
        Update();
}
