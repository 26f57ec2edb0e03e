#include "frames/CFrameEdgeWnd.h"

#include "controls/Draw3DFrame.h"
#include "program/ProgramGlobals.h"

#include <wx/dcclient.h>

CFrameEdgeWnd::CFrameEdgeWnd()
{
    Bind(wxEVT_PAINT, &CFrameEdgeWnd::OnPaint, this);
}

bool CFrameEdgeWnd::Create(long style, const wxRect& rect, wxWindow* parent)
{
    // Resizing repaints the whole edge; nothing erases the background, as the edge is
    // all the window draws and the area inside it is covered by the bars and documents.
    if (!wxWindow::Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(),
                          style | wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE, wxString::FromUTF8(g_popupWndClass)))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    return true;
}

void CFrameEdgeWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Draw3DFrame(this, dc, true);
}
