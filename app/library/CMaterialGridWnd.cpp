#include "library/CMaterialGridWnd.h"

#include "controls/ControlNotify.h"
#include "library/CMaterialSwatchWnd.h"
#include "library/LibraryProgress.h"
#include "material/CMaterialList.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

constexpr int kLeftMargin = 3;
constexpr int kTopMargin = 12;
constexpr const char* kNoMaterials = "No materials are available.";
constexpr const char* kPreparingPreviews = "Preparing material previews:";

} // namespace

CMaterialGridWnd::CMaterialGridWnd() = default;

CMaterialGridWnd::~CMaterialGridWnd() = default;

bool CMaterialGridWnd::Create(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id)
{
    if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(),
                          style | wxVSCROLL | wxALWAYS_SHOW_SB | wxFULL_REPAINT_ON_RESIZE))
        return false;
    SetName(wxString::FromUTF8(name));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    SetCursor(wxCursor(wxCURSOR_ARROW));
    Bind(wxEVT_PAINT, &CMaterialGridWnd::OnPaint, this);
    Bind(wxEVT_SIZE, &CMaterialGridWnd::OnSize, this);
    Bind(wxEVT_SCROLLWIN_TOP, &CMaterialGridWnd::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_BOTTOM, &CMaterialGridWnd::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEUP, &CMaterialGridWnd::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, &CMaterialGridWnd::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEUP, &CMaterialGridWnd::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CMaterialGridWnd::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CMaterialGridWnd::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CMaterialGridWnd::OnScroll, this);
    Bind(KV_EVT_COMMAND, &CMaterialGridWnd::OnCellEdited, this);
    UpdateScrollBar();
    return true;
}

void CMaterialGridWnd::SetCategory(CMaterialList* category)
{
    wxBusyCursor wait;
    m_category = category;
    m_count = category ? int(category->GetCount()) : 0;
    RebuildCells();
    Refresh();
}

void CMaterialGridWnd::RebuildCells()
{
    if (m_count > GetCellCount()) {
        wxBusyCursor wait;
        while (GetCellCount() < m_count) {
            auto* cell = new CMaterialSwatchWnd;
            const int id = kFirstCellId + GetCellCount();
            if (!cell->Create("", 0, wxRect(0, 0, kCellSize, kCellSize), this, id)) {
                delete cell;
                break;
            }
            cell->SetOwner(this);
            cell->Hide();
            m_cells.push_back(cell);
        }
    }
    // The previews of a large category take a while: the main window's status bar
    // shows how far they are (nothing shows before there is a main window).
    LibraryStatusProgress progress;
    if (progress.HasMainWindow()) {
        progress.Begin();
        progress.SetRange(0, m_count - 1);
        progress.SetPosition(0);
        progress.SetText(kPreparingPreviews);
    }
    Layout();
    int index = 0;
    if (m_category)
        for (POSITION pos = m_category->GetHeadPosition(); pos && index < GetCellCount(); ++index) {
            m_cells[std::size_t(index)]->SetMaterial(m_category->GetNext(pos));
            progress.SetPosition(index + 1);
        }
    progress.End();
}

bool CMaterialGridWnd::Layout()
{
    const wxSize client = GetClientSize();
    m_columns = client.x / kColumnWidth;
    m_rows = 0;
    const int shown = std::min(m_count, GetCellCount());
    if (m_columns > 0)
        for (int i = 0; i < shown; ++i) {
            if (i % m_columns == 0)
                ++m_rows;
            CMaterialSwatchWnd* cell = m_cells[std::size_t(i)];
            cell->Move(kLeftMargin + kColumnWidth * (i % m_columns), kTopMargin + kRowHeight * (m_rows - 1));
            cell->Show();
        }
    for (int i = m_columns > 0 ? shown : 0; i < GetCellCount(); ++i)
        m_cells[std::size_t(i)]->Hide();
    m_contentHeight = kRowHeight * m_rows + kTopMargin;
    m_scrollPosition = 0;
    UpdateScrollBar();
    return true;
}

void CMaterialGridWnd::UpdateScrollBar()
{
    const int clientHeight = GetClientSize().y;
    m_scrollBarEnabled = clientHeight < m_contentHeight;
    if (m_scrollBarEnabled) {
        // The bar's range runs to the content height itself, so that its largest
        // position is the content less the page, plus one.
        SetScrollbar(wxVERTICAL, m_scrollPosition, clientHeight, m_contentHeight + 1);
    } else {
        SetScrollbar(wxVERTICAL, 0, 0, 0);
    }
}

int CMaterialGridWnd::GetLargestPosition() const
{
    return m_contentHeight - GetClientSize().y + 1;
}

void CMaterialGridWnd::ScrollBy(wxEventType type, int thumb)
{
    const int largest = std::max(0, GetLargestPosition());
    const int page = GetClientSize().y;
    int position = m_scrollPosition;
    if (type == wxEVT_SCROLLWIN_LINEUP && position > 0)
        position -= kRowHeight;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN && position < largest)
        position += kRowHeight;
    else if (type == wxEVT_SCROLLWIN_PAGEUP && position > 0)
        position -= page;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN && position < largest)
        position += page;
    else if (type == wxEVT_SCROLLWIN_THUMBTRACK)
        position = thumb;
    else
        return;
    position = std::clamp(position, 0, largest);
    if (position == m_scrollPosition)
        return;
    const int delta = m_scrollPosition - position;
    m_scrollPosition = position;
    UpdateScrollBar();
    for (CMaterialSwatchWnd* cell : m_cells) {
        const wxPoint at = cell->GetPosition();
        cell->Move(at.x, at.y + delta);
    }
    Refresh(true);
}

void CMaterialGridWnd::OnScroll(wxScrollWinEvent& event)
{
    if (event.GetOrientation() == wxVERTICAL)
        ScrollBy(event.GetEventType(), event.GetPosition());
}

void CMaterialGridWnd::OnSize(wxSizeEvent& event)
{
    event.Skip();
    Layout();
}

void CMaterialGridWnd::OnCellEdited(wxCommandEvent& event)
{
    // The notification goes on to the grid's parents either way.
    event.Skip();
    const int id = event.GetId();
    if (event.GetInt() != kNotifyMaterialEdited || id < kFirstCellId || id > kLastCellId)
        return;
    RebuildCells();
    Refresh();
}

void CMaterialGridWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    if (m_count == 0) {
        const wxSize text = dc.GetTextExtent(kNoMaterials);
        dc.DrawText(kNoMaterials, (client.x - text.x) / 2, (client.y - text.y) / 2);
        return;
    }
    const wxPen darkShadow(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW));
    const wxPen highlight(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
    const int shown = std::min(m_count, GetCellCount());
    for (int i = 0; i < shown; ++i) {
        CMaterialSwatchWnd* cell = m_cells[std::size_t(i)];
        CMaterial* material = cell->GetMaterial();
        if (!cell->IsShown() || !material)
            continue;
        const wxRect box = cell->GetRect();
        const int bottom = box.GetBottom() + 1;
        const wxString name = wxString::FromUTF8(material->GetDisplayName());
        const wxSize text = dc.GetTextExtent(name);
        wxRect label(box.x + 2, bottom + 2, box.width - 4, text.y + 1);
        if (text.x < box.width - 4)
            label = wxRect(box.x + (box.width - text.x - 1) / 2, bottom + 2, text.x + 1, text.y + 1);
        {
            wxDCClipper clip(dc, label);
            dc.DrawText(name, label.x + (label.width - text.x) / 2, label.y);
        }
        // The sunken frame around the name.
        const int left = box.x, right = box.x + box.width - 1;
        const int top = bottom + 1, lower = bottom + text.y + 5;
        dc.SetPen(darkShadow);
        dc.DrawLine(left, lower, left, top);
        dc.DrawLine(left, top, right, top);
        dc.SetPen(highlight);
        dc.DrawLine(right, top, right, lower);
        dc.DrawLine(right, lower, left - 1, lower);
    }
}
