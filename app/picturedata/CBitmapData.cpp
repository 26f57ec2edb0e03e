/*
 * Holds the picture and export settings of a document, with copying, comparison and storage in
 * three record versions. Loading reads a record into a temporary object, brings older depths and
 * type codes up to date and then assigns the result. The screen's depth and resolution are shared
 * by all objects and measured once a main window exists. The fields are listed by hand in the
 * assignment, the comparisons and the storage code, so a new field has to be added to each.
 */
#include "picturedata/CBitmapData.h"

#include "afx/CArchive.h"
#include "afx/Exceptions.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/window.h>

KV_IMPLEMENT_SERIAL(CBitmapData, CObject, 0x80000003)

int CBitmapData::s_screenBitsPerPixel = -1;
// -1 means not measured yet, here and for the depth above.
int CBitmapData::s_screenResolution = -1;

namespace {

// Raising this needs a new case in Serialize, which rejects versions it does not know.
constexpr std::uint32_t kNewestVersion = 3;
// The depth a picture gets when no screen could be measured, as for a display on which
// no compatible memory surface can be made.
constexpr int kFallbackDepth = 24;

} // namespace

// Settings made before the main window exists leave the screen unmeasured, so each later default
// construction tries again until it succeeds.
CBitmapData::CBitmapData()
{
    if (s_screenBitsPerPixel == -1 || s_screenResolution == -1)
        MeasureScreen();
}

CBitmapData::CBitmapData(const CBitmapData& other) : CObject()
{
    *this = other;
}

void CBitmapData::MeasureScreen()
{
    // Without an application or top window both values stay at -1.
    wxWindow* mainWindow = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (!mainWindow)
        return;
    wxClientDC dc(mainWindow);
    s_screenResolution = dc.GetPPI().x;
    // A one-pixel bitmap made for the window's surface reveals the depth that compatible bitmaps
    // get.
    const wxBitmap probe(1, 1, dc);
    s_screenBitsPerPixel = probe.IsOk() ? probe.GetDepth() : kFallbackDepth;
}

// Serialize also ends with this assignment, so a field left out here would be read from the
// archive and then lost.
CBitmapData& CBitmapData::operator=(const CBitmapData& other)
{
    if (this == &other)
        return *this;
    m_colorDepth = other.m_colorDepth;
    m_fileName = other.m_fileName;
    m_folder = other.m_folder;
    m_pictureType = other.m_pictureType;
    m_progressive = other.m_progressive;
    m_solidBackground = other.m_solidBackground;
    m_transparent = other.m_transparent;
    m_dither = other.m_dither;
    m_palette = other.m_palette;
    m_predefinedResolution = other.m_predefinedResolution;
    m_customResolution = other.m_customResolution;
    m_antiAliasing = other.m_antiAliasing;
    m_jpegQuality = other.m_jpegQuality;
    m_grayScale = other.m_grayScale;
    m_selectColorIndex = other.m_selectColorIndex;
    m_colorIndex = other.m_colorIndex;
    m_backgroundPicture = other.m_backgroundPicture;
    m_individualFrameFiles = other.m_individualFrameFiles;
    return *this;
}

// Leaves out the file name, folder, type, progressive flag, JPEG quality, background picture and
// frame-file flag; a change in those shows up only through operator!=.
int CBitmapData::PictureSettingsDiffer(const CBitmapData& other) const
{
    return m_colorDepth != other.m_colorDepth || m_transparent != other.m_transparent
        || m_solidBackground != other.m_solidBackground || m_dither != other.m_dither
        || m_palette != other.m_palette || m_predefinedResolution != other.m_predefinedResolution
        || m_customResolution != other.m_customResolution || m_antiAliasing != other.m_antiAliasing
        || m_grayScale != other.m_grayScale || m_selectColorIndex != other.m_selectColorIndex
        || m_colorIndex != other.m_colorIndex;
}

int operator!=(const CBitmapData& a, const CBitmapData& b)
{
    return a.PictureSettingsDiffer(b) || a.m_fileName != b.m_fileName || a.m_folder != b.m_folder
        || a.m_pictureType != b.m_pictureType || a.m_progressive != b.m_progressive
        || a.m_jpegQuality != b.m_jpegQuality || a.m_backgroundPicture != b.m_backgroundPicture
        || a.m_individualFrameFiles != b.m_individualFrameFiles;
}

void CBitmapData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The order is the file format and must match DeserializeVersion3: version 2's fields,
        // then the last two.
        ar << kNewestVersion << m_colorDepth << m_fileName << m_folder << m_pictureType << m_progressive
           << m_solidBackground << m_transparent << m_dither << m_palette << m_predefinedResolution
           << m_customResolution << m_antiAliasing << m_jpegQuality << m_grayScale << m_selectColorIndex
           << m_colorIndex << m_backgroundPicture << m_individualFrameFiles;
        return;
    }
    std::uint32_t version = 0;
    ar >> version;
    // Read into fresh settings so that a record that fails half-way leaves this one as it was.
    CBitmapData loaded;
    switch (version) {
    case 1:
        loaded.DeserializeVersion1(ar);
        break;
    case 2:
        loaded.DeserializeVersion2(ar);
        // Converted here and not inside DeserializeVersion2, because version 3 reads through that
        // method too and its type codes must not be converted.
        loaded.ConvertOlderPictureType();
        break;
    case 3:
        loaded.DeserializeVersion3(ar);
        break;
    default:
        throw CArchiveException(CArchiveException::badSchema);
    }
    *this = loaded;
}

void CBitmapData::DeserializeVersion1(CArchive& ar)
{
    // Version 1 lacks the dithering, palette, resolution and later fields; they keep the defaults
    // of the fresh object.
    std::int32_t bytesPerPixel = 0;
    ar >> bytesPerPixel >> m_fileName >> m_folder >> m_pictureType >> m_progressive >> m_solidBackground
        >> m_transparent;
    // Older settings kept bytes a pixel: 0 for the screen's depth, else 1 to 4.
    if (bytesPerPixel < 0 || bytesPerPixel > 4)
        throw CArchiveException(CArchiveException::badSchema);
    // 3 bytes become 24 bits, while 0 stays 0 and is replaced by the screen's depth in the next
    // call.
    m_colorDepth = bytesPerPixel * 8;
    ResolveScreenDepth();
    ConvertOlderPictureType();
}

void CBitmapData::DeserializeVersion2(CArchive& ar)
{
    ar >> m_colorDepth >> m_fileName >> m_folder >> m_pictureType >> m_progressive >> m_solidBackground
        >> m_transparent >> m_dither >> m_palette >> m_predefinedResolution >> m_customResolution
        >> m_antiAliasing >> m_jpegQuality >> m_grayScale >> m_selectColorIndex >> m_colorIndex;
    ResolveScreenDepth();
}

void CBitmapData::DeserializeVersion3(CArchive& ar)
{
    // Version 3 only appends to version 2's layout, so a change to that method alters how both
    // versions are read.
    DeserializeVersion2(ar);
    ar >> m_backgroundPicture >> m_individualFrameFiles;
}

void CBitmapData::ResolveScreenDepth()
{
    // Only 0 stands for the screen's depth; other values stay. While the screen is unmeasured at
    // -1, a stored 0 becomes 24.
    if (m_colorDepth == 0)
        m_colorDepth = s_screenBitsPerPixel > 0 ? s_screenBitsPerPixel : kFallbackDepth;
}

// Meant for codes from versions 1 and 2 only. Several old codes share one result: 0, 5, 9, 10 and
// 11 all become typeBmp, so the old code cannot be recovered afterwards.
void CBitmapData::ConvertOlderPictureType()
{
    switch (m_pictureType) {
    case 0: m_pictureType = typeBmp; break;
    case 1: m_pictureType = typeGif; break;
    case 2: m_pictureType = typeJpeg; break;
    case 3: m_pictureType = typeTiff; break;
    case 5: m_pictureType = typeBmp; break;
    case 7: m_pictureType = typePng; break;
    case 8: m_pictureType = typeTga; break;
    case 9:
    case 10:
    case 11: m_pictureType = typeBmp; break;
    default: break; // 4, 6, 100 and unknown codes stay as they are
    }
}
