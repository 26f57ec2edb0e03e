/*
 * Fits an image into a dialog item's box and paints it there. The setters turn their sources into
 * a CImage for FitImage, which works out the drawn rectangle, scales the pixels and keeps them as
 * a packed DIB. OnPaint rebuilds a bitmap from that block at each paint. m_dib holds the pixels
 * while m_holder is attached to them; FreeDIB clears the pair, and painting a picture needs both.
 */
#include "controls/CImagePreviewButton.h"

#include "controls/Draw3DFrame.h"
#include "image/CImage.h"
#include "image/CMemoryMappedDIB.h"
#include "image/CMipmapImage.h"
#include "imaging/Dib.h"
#include "texture/CGLTexture.h"
#include "program/ProgramGlobals.h"

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/window.h>

CImagePreviewButton::CImagePreviewButton(wxWindow* parent, int id)
    : CDialogControl(parent, id, 0)
    , m_holder(std::make_unique<CMemoryMappedDIB>())
{
    Bind(wxEVT_PAINT, &CImagePreviewButton::OnPaint, this);
    Bind(wxEVT_SIZE, &CImagePreviewButton::OnSize, this);
    // The base took the item over before this class existed.
    CImagePreviewButton::OnSubclassed();
}

CImagePreviewButton::~CImagePreviewButton()
{
    Detach();
    FreeDIB();
}

void CImagePreviewButton::OnSubclassed()
{
    if (wxWindow* item = GetWindow()) {
        // OnPaint clears the whole item itself, so a separate background erase would just flicker.
        item->SetBackgroundStyle(wxBG_STYLE_PAINT);
        RecordClientRect();
    }
}

void CImagePreviewButton::RecordClientRect()
{
    if (wxWindow* item = GetWindow()) {
        m_client = wxRect(item->GetClientSize());
        const int boxHeight = m_client.height - 4;
        // A client area of 104 by 84 gives 100 / 80 = 1.25. A height of 4 or less gives 1.0, which
        // avoids dividing by zero.
        m_boxAspect = boxHeight > 0 ? double(m_client.width - 4) / boxHeight : 1.0;
    }
}

void CImagePreviewButton::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // This updates the box but not m_drawn or the scaled pixels; the next FitImage uses the new
    // size.
    RecordClientRect();
}

bool CImagePreviewButton::HasPicture() const
{
    return m_holder->IsGlobalHandleAttached() != 0;
}

void CImagePreviewButton::FreeDIB()
{
    // The holder lets go first, because it was attached to the block that the reset gives up.
    m_holder->DetachGlobalHandle();
    m_dib.reset();
}

void CImagePreviewButton::Repaint()
{
    if (wxWindow* item = GetWindow()) {
        item->Refresh(false);
        item->Update();
    }
}

int CImagePreviewButton::SetDIB(const void* info, const unsigned char* bits)
{
    FreeDIB();
    if (!info) {
        Repaint();
        return 1;
    }
    CImage image;
    // FitImage repaints by itself, so just the failed load needs a Repaint here, to show the
    // emptied box.
    if (image.LoadFromDIB(info, bits))
        FitImage(image);
    else
        Repaint();
    return 1;
}

int CImagePreviewButton::SetImageFile(const char* path)
{
    FreeDIB();
    CImage image;
    if (!path || !image.LoadFile(path, 0, CGLTexture::kMostPicturePixels)) {
        Repaint();
        return 0;
    }
    return FitImage(image);
}

int CImagePreviewButton::SetImageData(const CMipmapImage* data)
{
    FreeDIB();
    if (!data) {
        Repaint();
        return 1;
    }
    CImage image;
    if (!data->IsValid() || !image.LoadFromMemory(data->GetMemoryBuffer(), data->GetSize(), 0))
        return 0;
    return FitImage(image);
}

int CImagePreviewButton::SetImage(const CImage* image)
{
    if (!image || !image->IsValid())
        return 0;
    // FitImage resizes the image it is given, so the caller's const image is copied first.
    CImage copy(*image);
    return FitImage(copy);
}

int CImagePreviewButton::FitImage(CImage& image)
{
    const double width = image.GetBitmap().GetBitmap().Width();
    const double height = image.GetBitmap().GetBitmap().Height();
    m_imageAspect = height > 0 ? width / height : 1.0;
    int drawnWidth = 0, drawnHeight = 0, x = 0, y = 0;
    // In a client area of 104 by 84, a 200 by 100 image has aspect 2, above the box's 1.25: it is
    // drawn 100 by 50 at (2, 17). A 100 by 100 image is limited by the height instead and is drawn
    // 80 by 80 at (12, 2).
    if (m_imageAspect >= m_boxAspect) {
        drawnWidth = m_client.width - 4;
        drawnHeight = static_cast<int>(drawnWidth / m_imageAspect);
        x = 2;
        y = (m_client.height - drawnHeight) / 2;
    } else {
        drawnHeight = m_client.height - 4;
        drawnWidth = static_cast<int>(m_imageAspect * drawnHeight);
        y = 2;
        x = (m_client.width - drawnWidth) / 2;
    }
    m_drawn = wxRect(x, y, drawnWidth, drawnHeight);
    // SetImage arrives here with the old picture still held, so it is dropped now.
    FreeDIB();
    // Truncation can bring a side to 0: a 1000 by 5 image in a box 100 wide gets height 0.5, cut
    // to 0, and the preview stays empty.
    if (drawnWidth > 0 && drawnHeight > 0 && image.Resize(drawnWidth, drawnHeight)) {
        if (g_displayBitsPerPixel == 8) {
            CImage dithered;
            if (image.GLDither(&dithered))
                m_dib = dithered.RetrieveDIB();
        }
        // Reached on deeper displays, and also when dithering gave no DIB, so the plain scaled
        // image is the fallback.
        if (!m_dib)
            m_dib = image.RetrieveDIB();
        // If the holder refuses the block, it is dropped too, so that HasPicture and m_dib agree.
        if (m_dib && !m_holder->AttachGlobalHandle(m_dib.get()))
            m_dib.reset();
    }
    Repaint();
    return 1;
}

void CImagePreviewButton::OnPaint(wxPaintEvent&)
{
    wxWindow* item = GetWindow();
    if (!item)
        return;
    wxPaintDC dc(item);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    if (HasPicture() && m_dib) {
        platform::Bitmap bitmap;
        const auto& bytes = m_dib->Bytes();
        if (platform::BitmapFromPackedDib(bytes, bitmap)) {
            wxImage picture(bitmap.Width(), bitmap.Height());
            for (int row = 0; row < bitmap.Height(); ++row) {
                for (int column = 0; column < bitmap.Width(); ++column) {
                    // The colour has red in its lowest byte: 0xFF8040 gives red 64, green 128 and
                    // blue 255. SetRGB takes x first, hence column before row.
                    const auto colour = bitmap.PixelColor(row, column);
                    picture.SetRGB(column, row, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
                }
            }
            dc.DrawBitmap(wxBitmap(picture), m_drawn.GetPosition());
        }
    }
    Draw3DFrame(item, dc, true);
    // The frame's light sides vanish beside a light picture on a light theme: the picture
    // is outlined in the shadow colour, so that its box shows on all four sides.
    if (HasPicture() && m_dib) {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // Inflating by one puts the outline just outside the picture: 100 by 50 at (2, 17) gets a
        // 102 by 52 rectangle at (1, 16), covering no picture pixels.
        dc.DrawRectangle(wxRect(m_drawn).Inflate(1));
    }
}
