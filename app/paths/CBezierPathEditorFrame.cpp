/*
 * Lays out the tool bar, status bar and view and passes commands, update events and texts between
 * them. Create makes the three parts and only then connects the tool bar's callbacks, since these
 * lead to the view and the status bar. Commands and update events go down to the view, and a false
 * answer travels back so that the caller can let the event go on. The view's pane texts are
 * fetched in idle time rather than sent by the view.
 */
#include "paths/CBezierPathEditorFrame.h"

#include "paths/CBezierPathEditorStatusBar.h"
#include "paths/CBezierPathEditorToolBar.h"
#include "paths/CBezierPathEditorView.h"

#include <algorithm>

CBezierPathEditorFrame::CBezierPathEditorFrame(CBezierPath* path) : m_path(path)
{
}

// With spare width the tool bar gets more columns. For 444 x 366, b is 348 and 348 < 392, so there
// are 44 / 23 + 3 = 4 columns, left is 98 and the view is a square of 346 at x = 98.
CBezierPathEditorFrame::Layout CBezierPathEditorFrame::ComputeLayout(int w, int h)
{
    constexpr int button = CBezierPathEditorToolBar::kButtonWidth;
    const int b = h - kStatusBarHeight;
    if (b < w - 52) {
        const int columns = (w - b - 52) / button + 3;
        const int left = button * columns + 6;
        if (w - left >= b)
            return {columns, wxRect(w - b, 0, b, b)};
        return {columns, wxRect(left, 0, w - left, w - left)};
    }
    // Two columns take 2 * 23 + 6 = 52 pixels and the square gets the remaining width.
    return {2, wxRect(52, 0, w - 52, w - 52)};
}

// Stops at the first part that cannot be created. The view comes last because its Create rescales
// the path, so an earlier failure leaves the path in its own units.
bool CBezierPathEditorFrame::Create(wxWindow* parent, int id, const wxRect& rect)
{
    if (!wxPanel::Create(parent, id, rect.GetPosition(), rect.GetSize(), wxTAB_TRAVERSAL))
        return false;
    const wxSize client = GetClientSize();
    const Layout layout = ComputeLayout(client.x, client.y);

    m_toolBar = new CBezierPathEditorToolBar;
    if (!m_toolBar->Create(this, layout.columns, wxPoint(0, 0)))
        return false;
    m_statusBar = new CBezierPathEditorStatusBar;
    if (!m_statusBar->Create(this, wxID_ANY, 0) || !m_statusBar->SetDefaultIndicators())
        return false;
    m_statusBar->SetSize(0, client.y - kStatusBarHeight, client.x, kStatusBarHeight);

    m_view = new CBezierPathEditorView(m_path);
    if (!m_view->Create(this, kViewId, layout.view))
        return false;

    m_toolBar->SetCommandSink([this](int command) { RouteCommand(command); });
    m_toolBar->SetMessageSink([this](const std::string& text) { ShowMessage(text); });
    m_toolBar->SetUpdateSource([this](wxUpdateUIEvent& event) { return RouteUpdate(event); });
    // Gives the buttons their states before the first idle event.
    m_toolBar->UpdateButtons();
    Bind(wxEVT_IDLE, &CBezierPathEditorFrame::OnIdle, this);
    return true;
}

// Without a view the path was never scaled, so it is left as it is.
void CBezierPathEditorFrame::ScaleToPathUnits(CBezierPath& path) const
{
    if (m_view)
        m_view->ScaleToPathUnits(path);
}

bool CBezierPathEditorFrame::RouteCommand(int command)
{
    return m_view && m_view->RunCommand(command);
}

bool CBezierPathEditorFrame::RouteUpdate(wxUpdateUIEvent& event)
{
    return m_view && m_view->UpdateCommand(event);
}

void CBezierPathEditorFrame::ShowMessage(const std::string& text)
{
    if (m_statusBar)
        m_statusBar->SetStatusText(wxString::FromUTF8(text), 0);
}

void CBezierPathEditorFrame::UpdateStatusPanes()
{
    if (!m_statusBar || !m_view)
        return;
    const struct {
        int pane;
        std::string text;
    } panes[2] = {{CBezierPathEditorStatusBar::kInsertPane, m_view->GetInsertPaneText()},
                  {CBezierPathEditorStatusBar::kPositionPane, m_view->GetPositionPaneText()}};
    // This runs on each idle event, so a pane is written only when its text differs, which spares
    // needless repaints.
    for (const auto& pane : panes) {
        const wxString text = wxString::FromUTF8(pane.text);
        if (m_statusBar->GetStatusText(pane.pane) != text)
            m_statusBar->SetStatusText(text, pane.pane);
    }
}

void CBezierPathEditorFrame::OnIdle(wxIdleEvent& event)
{
    UpdateStatusPanes();
    event.Skip();
}
