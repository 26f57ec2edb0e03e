#include "views/CKVPreviewView.h"

#include "document/CKorvaneDoc.h"
#include "picture/PictureImage.h"
#include "shell/AppMessageBox.h"

#include "imaging/Bitmap.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <new>

wxIMPLEMENT_DYNAMIC_CLASS(CKVPreviewView, CKorvaneView);

CKVPreviewView::~CKVPreviewView()
{
    DestroyViewWindow();
}

bool CKVPreviewView::CreateViewWindow(wxWindow* parent)
{
    if (m_window || !parent)
        return m_window != nullptr;
    m_window = new wxWindow(parent, wxID_ANY, wxDefaultPosition, parent->GetClientSize(),
                            wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS);
    m_window->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_window->Bind(wxEVT_PAINT, &CKVPreviewView::OnPaintEvent, this);
    m_window->Bind(wxEVT_MOTION, &CKVPreviewView::OnMouseMove, this);
    m_window->Bind(wxEVT_DESTROY, &CKVPreviewView::OnWindowDestroyed, this);
    return true;
}

void CKVPreviewView::DestroyViewWindow()
{
    if (!m_window)
        return;
    wxWindow* window = m_window;
    window->Unbind(wxEVT_DESTROY, &CKVPreviewView::OnWindowDestroyed, this);
    m_window = nullptr;
    window->Destroy();
}

void CKVPreviewView::OnWindowDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    if (event.GetEventObject() == m_window)
        m_window = nullptr;
}

CSize CKVPreviewView::GetPictureSize()
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!doc)
        return CSize(0, 0);
    const CSize pixels = doc->GetPictureSizeInPixels();
    return CSize(int(pixels.cx * m_zoomX), int(pixels.cy * m_zoomY));
}

void CKVPreviewView::SetViewOffset(int x, int y)
{
    m_offset = wxPoint(std::max(x, 0), std::max(y, 0));
    Redraw();
}

void CKVPreviewView::Redraw()
{
    if (m_window)
        m_window->Refresh(false);
}

void CKVPreviewView::OnUpdate(wxView*, wxObject*)
{
    Redraw();
}

bool CKVPreviewView::RenderPreview()
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!doc)
        return false;
    try {
        if (!doc->PrepareRendering())
            return false;
        platform::Bitmap picture;
        const int rendered = doc->RenderPicture(doc->GetCurrentAnimationTime(), &picture, 1);
        if (rendered) {
            doc->ApplyBitmapEffects(&picture);
            doc->ApplyPictureColorSettings(&picture);
            m_picture = PictureToImage(picture);
        }
        doc->FreeRendering();
        return rendered != 0;
    } catch (const std::bad_alloc&) {
        doc->FreeRendering();
        return false;
    }
}

void CKVPreviewView::UpdatePreviewOnIdle()
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!doc || !(doc->Flags() & CKorvaneDoc::kPreviewStale))
        return;
    // The mark is cleared first, so that a failure is reported once, not at every idle
    // pass.
    doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kPreviewStale);
    if (!RenderPreview())
        AppMessageBoxId(kPreviewFailedMessage, wxOK | wxICON_EXCLAMATION, m_window);
    if (wxWindow* frame = GetParentFrame())
        frame->Layout();
    Redraw();
}

void CKVPreviewView::OnDraw(wxDC* dc)
{
    if (!dc || !m_window)
        return;
    const wxSize client = m_window->GetClientSize();
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE)));
    dc->DrawRectangle(0, 0, client.x, client.y);
    if (!m_picture.IsOk())
        return;
    const CSize size = GetPictureSize();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const wxImage shown = size.cx == m_picture.GetWidth() && size.cy == m_picture.GetHeight()
                              ? m_picture
                              : m_picture.Scale(size.cx, size.cy, wxIMAGE_QUALITY_NORMAL);
    dc->DrawBitmap(wxBitmap(shown), -m_offset.x, -m_offset.y);
}

void CKVPreviewView::OnPaintEvent(wxPaintEvent&)
{
    wxPaintDC dc(m_window);
    OnDraw(&dc);
}
