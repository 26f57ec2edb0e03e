#include "document/CKorvaneServerItem.h"

#include "document/CKorvaneDoc.h"
#include "document/ConfirmedDropSource.h"
#include "picturedata/PictureImage.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "imaging/Bitmap.h"

#include <wx/clipbrd.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace {

// Hundredths of a millimetre in a centimetre and in an inch.
constexpr double kPerCentimeter = 1000.0;
constexpr double kPerInch = 2540.0;

// A length in hundredths of a millimetre in pixels of that resolution, times a zoom.
int ToPixels(int length, int pixelsPerInch, long numerator, long denominator)
{
    double pixels = length * double(pixelsPerInch) / kPerInch;
    if (numerator > 0 && denominator > 0)
        pixels = pixels * double(numerator) / double(denominator);
    return std::max(1, int(std::lround(pixels)));
}

} // namespace

CKorvaneServerItem::CKorvaneServerItem(CKorvaneDoc* doc, C3DObject* object) : m_doc(doc), m_object(object) {}

void CKorvaneServerItem::Serialize(CArchive& ar)
{
    if (m_object)
        m_doc->SerializeSelection(ar, m_object);
    else
        m_doc->SerializeContentsOnly(ar);
}

bool CKorvaneServerItem::OnGetExtent(int aspect, wxSize* size) const
{
    if (aspect != aspectContent || !size)
        return false;
    const CSVector2D centimeters = m_doc->GetExtents().GetExtentsInCentimeters();
    // In single precision, as the extents are kept: 3 inches are 7620, not 7619.
    *size = wxSize(int(centimeters.x * float(kPerCentimeter)), int(centimeters.y * float(kPerCentimeter)));
    return true;
}

bool CKorvaneServerItem::OnSetExtent(int aspect, const wxSize& size)
{
    if (aspect != aspectContent)
        return false;
    m_extent = size;
    const CSVector2D wanted(float(size.x / kPerCentimeter), float(size.y / kPerCentimeter));
    const CSVector2D now = m_doc->GetExtents().GetExtentsInCentimeters();
    if (wanted.x == now.x && wanted.y == now.y)
        return true;
    // The size comes in centimetres; a picture measured in another unit is measured in
    // centimetres from now on, so that the numbers set mean what the caller asked for.
    ExtentObject* extents = m_doc->GetExtentsPointer();
    if (extents->GetUnits() != ExtentObject::centimeters && !extents->ConvertUnitsToCentimeters())
        extents->SetUnits(ExtentObject::centimeters);
    extents->SetDefinedExtents(wanted);
    extents->SetCropMarksToExtents();
    extents->CalculatePixelExtents();
    if (!m_doc->IsInPlaceActive()) {
        const CSize pixels = extents->GetPixelExtents();
        m_doc->GetCamera()->SetUnscaledSize(pixels.cx, pixels.cy);
    }
    m_doc->SetModified(true, true);
    return true;
}

wxSize CKorvaneServerItem::GetDrawingSize(const wxSize& pixelsPerInch) const
{
    wxSize extent;
    OnGetExtent(aspectContent, &extent);
    // Not edited in place: the camera's stored zoom.
    const CSize numerator = m_doc->GetCamera()->GetZoomNumerator();
    const CSize denominator = m_doc->GetCamera()->GetZoomDenominator();
    return wxSize(ToPixels(extent.x, pixelsPerInch.x, numerator.cx, denominator.cx),
                  ToPixels(extent.y, pixelsPerInch.y, numerator.cy, denominator.cy));
}

bool CKorvaneServerItem::OnDraw(wxDC& dc, wxSize& size)
{
    size = GetDrawingSize(dc.GetPPI());
    platform::Bitmap picture;
    picture.Create(1, 1, 24);
    if (m_doc->PrepareRendering()) {
        // An object's picture shows that object alone: it is drawn as the selection,
        // the rest of the scene left out.
        const bool wasSelected = !m_object || m_object->IsSelected();
        if (m_object) {
            m_object->SetSelected();
            m_doc->GetRenderParameters()->SetShowSelectedOnly();
        }
        try {
            m_doc->RenderPicture(0.0, &picture, 0);
        } catch (const std::exception&) {
            picture.Create(1, 1, 24); // what could not be rendered is drawn as one pixel
        }
        if (!wasSelected)
            m_object->ClearSelected();
        m_doc->FreeRendering();
        m_doc->ApplyBitmapEffects(&picture);
    }
    wxImage image = PictureToImage(picture);
    if (!image.IsOk())
        return true;
    image.Rescale(size.x, size.y, wxIMAGE_QUALITY_BILINEAR);
    dc.DrawBitmap(wxBitmap(image), 0, 0);
    return true;
}

std::vector<std::uint8_t> CKorvaneServerItem::ObjectPayload(const C3DObject* object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(object);
        ar.Close();
    }
    std::vector<unsigned char> bytes = file.Detach();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

wxBitmap CKorvaneServerItem::DrawnPicture()
{
    // The picture as drawn on the screen, which the clipboard offers as PNG (and so
    // needs the PNG writer).
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxSize size = GetDrawingSize(wxScreenDC().GetPPI());
    wxBitmap bitmap(size, 24);
    if (!bitmap.IsOk())
        return bitmap;
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    wxSize drawn;
    OnDraw(dc, drawn);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxCustomDataObject* CKorvaneServerItem::ObjectData() const
{
    const std::vector<std::uint8_t> payload = ObjectPayload(m_object);
    auto* data = new wxCustomDataObject(CKorvaneDoc::GetImageClipboardFormat());
    data->SetData(payload.size(), payload.data());
    return data;
}

wxDataObject* CKorvaneServerItem::OnGetClipboardData()
{
    if (m_object)
        return ObjectData();
    const wxBitmap picture = DrawnPicture();
    return picture.IsOk() ? new wxBitmapDataObject(picture) : nullptr;
}

bool CKorvaneServerItem::CopyToClipboard()
{
    if (wxTheClipboard->IsOpened())
        return false;
    std::unique_ptr<wxDataObject> data;
    if (m_object) {
        // The object for this program, its picture for any other: the object's own
        // format comes first.
        auto both = std::make_unique<wxDataObjectComposite>();
        both->Add(ObjectData(), true);
        const wxBitmap picture = DrawnPicture();
        if (picture.IsOk())
            both->Add(new wxBitmapDataObject(picture));
        data = std::move(both);
    } else {
        data.reset(OnGetClipboardData());
    }
    if (!data)
        return false;
    wxClipboardLocker lock;
    if (!lock)
        return false;
    return wxTheClipboard->SetData(data.release());
}

wxDragResult CKorvaneServerItem::DoDragDrop(wxWindow* window, bool allowMove)
{
    std::unique_ptr<wxDataObject> data(OnGetClipboardData());
    if (!data)
        return wxDragNone;
    ConfirmedDropSource source(*data, window);
    return source.DoDragDrop(allowMove ? wxDrag_AllowMove : wxDrag_CopyOnly);
}
