#pragma once
// The picture the picture view tests render: width x height pixels over a background of
// (51, 102, 153), 24 bits, no anti-aliasing, saved as PNG unless a test says otherwise.
#include "document/CKorvaneDoc.h"
#include "picturedata/CBitmapData.h"

namespace picturetest {

inline void SetPicture(CKorvaneDoc& doc, int width, int height)
{
    doc.GetScene()->SetBackgroundColor(CColor(0.2f, 0.4f, 0.6f, 0.0f, 0.0f));
    ExtentObject extents = doc.GetExtents();
    extents.SetUnits(ExtentObject::pixels);
    extents.SetDefinedExtents(CSVector2D(float(width), float(height)));
    extents.SetCropMarksToExtents();
    doc.SetExtents(extents);
    CBitmapData& settings = *doc.GetBitmapData();
    settings.m_colorDepth = 24;
    settings.m_antiAliasing = 0;
    settings.m_solidBackground = 0;
    settings.m_customResolution = 72;
    settings.m_pictureType = CBitmapData::typePng;
}

} // namespace picturetest
