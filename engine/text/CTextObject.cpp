/*
 * Holds the settings that shape a text and tracks whether the geometry built from them is still
 * current. The setters here compare first and raise the GeometryInvalid bit in m_textFlags only on
 * a real change, and a later ConstructObjectGeometry acts on that bit. GetAllowableCornerDepth
 * limits the stored corner depth, and GetExtrusionData hands the limited value on with the size.
 * Copying and loading write the fields directly, so the bit arrives as the source held it.
 */
#include "text/CTextObject.h"

#include "afx/TextEncoding.h"
#include "font/CFontData.h"
#include "font/FontList.h"
#include "math/VersionWord.h"
#include "render/CDrawingParameters.h"

#include <algorithm>

KV_IMPLEMENT_SERIAL(CTextObject, CMeshObject, 2)

int CTextObject::SaveMeshes = 0;

// The flags start at 0, so setting the spacing flag also marks the new object's geometry invalid.
// SetSize receives the member's default and changes nothing; the maximum depth becomes min(0.5,
// 0.5, 0.1) = 0.1.
CTextObject::CTextObject()
{
    SetAdjustSpacingForCorners();
    SetSize(CVector(1.0, 1.0, 0.2));
    CalculateMaximumCornerDepth();
}

CTextObject::CTextObject(const CTextObject& other) : CMeshObject(other)
{
    Copy(other);
}

CTextObject& CTextObject::operator=(const CTextObject& other)
{
    if (this != &other) {
        CMeshObject::operator=(other);
        Copy(other);
    }
    return *this;
}

// Copies m_textFlags whole, including GeometryInvalid, so a copy of an outdated text is outdated
// too. The font face is shared: both objects point to the same CFontData.
void CTextObject::Copy(const CTextObject& other)
{
    m_cornerDepth = other.m_cornerDepth;
    m_cornerLocation = other.m_cornerLocation;
    m_cornerStyle = other.m_cornerStyle;
    m_curveSmoothness = other.m_curveSmoothness;
    m_fontData = other.m_fontData;
    m_interCharacterSpacing = other.m_interCharacterSpacing;
    m_interLineSpacing = other.m_interLineSpacing;
    m_justification = other.m_justification;
    m_maximumCornerDepth = other.m_maximumCornerDepth;
    m_size = other.m_size;
    m_textFlags = other.m_textFlags;
}

void CTextObject::SetCornerDepth(float depth)
{
    if (depth != m_cornerDepth) {
        m_cornerDepth = depth;
        Changed();
    }
}

void CTextObject::SetCornerLocation(int location)
{
    if (location != m_cornerLocation) {
        m_cornerLocation = location;
        Changed();
    }
}

void CTextObject::SetCornerStyle(int style)
{
    if (style != m_cornerStyle) {
        m_cornerStyle = style;
        Changed();
    }
}

void CTextObject::SetCurveSmoothness(unsigned smoothness)
{
    if (smoothness != m_curveSmoothness) {
        m_curveSmoothness = smoothness;
        Changed();
    }
}

// Compares pointers, not face contents. The destructor is defaulted and frees no face, so the face
// must outlive this object's use of it.
void CTextObject::SetFontData(CFontData* fontData)
{
    if (fontData != m_fontData) {
        m_fontData = fontData;
        Changed();
    }
}

void CTextObject::SetInterCharacterSpacing(float spacing)
{
    if (spacing != m_interCharacterSpacing) {
        m_interCharacterSpacing = spacing;
        Changed();
    }
}

void CTextObject::SetInterLineSpacing(float spacing)
{
    if (spacing != m_interLineSpacing) {
        m_interLineSpacing = spacing;
        Changed();
    }
}

// Leaves m_maximumCornerDepth as it was; CalculateMaximumCornerDepth has to be called to bring it
// in line with the new size.
void CTextObject::SetSize(const CVector& size)
{
    if (size.x != m_size.x || size.y != m_size.y || size.z != m_size.z) {
        m_size = size;
        Changed();
    }
}

void CTextObject::SetName(const std::string& name)
{
    // The name is the text itself, so a new name needs new geometry.
    if (platform::MbsCompare(name, GetName()) != 0) {
        CMeshObject::SetName(name);
        Changed();
    }
}

void CTextObject::SetAdjustSpacingForCorners()
{
    if (!ShouldAdjustSpacingForCorners()) {
        m_textFlags |= AdjustSpacingForCorners;
        Changed();
    }
}

void CTextObject::ClearAdjustSpacingForCorners()
{
    if (ShouldAdjustSpacingForCorners()) {
        m_textFlags &= ~std::uint32_t(AdjustSpacingForCorners);
        Changed();
    }
}

void CTextObject::SetScaleCorners()
{
    if (!ShouldScaleCorners()) {
        m_textFlags |= ScaleCorners;
        Changed();
    }
}

void CTextObject::ClearScaleCorners()
{
    if (ShouldScaleCorners()) {
        m_textFlags &= ~std::uint32_t(ScaleCorners);
        Changed();
    }
}

int CTextObject::CalculateMaximumCornerDepth()
{
    m_maximumCornerDepth = float(std::min({m_size.x * 0.5, m_size.y * 0.5, m_size.z * 0.5}));
    return 1;
}

// Reads the z size, not m_maximumCornerDepth. With z = 0.2 and corners on both faces the limit is
// 0.1, so a depth of 0.15 gives 0.1; with corners on one face the limit is 0.2 and 0.15 stands.
float CTextObject::GetAllowableCornerDepth() const
{
    if (ShouldSquareCorners())
        return 0.0f;
    float limit = float(m_size.z);
    if (IsBothFaces())
        limit *= 0.5f;
    return std::min(m_cornerDepth, limit);
}

ExtrusionData CTextObject::GetExtrusionData() const
{
    ExtrusionData data;
    data.SetSize(m_size);
    data.SetCornerDepth(GetAllowableCornerDepth());
    if (ShouldScaleCorners())
        data.SetScaleCorners();
    data.CalculateHeights();
    return data;
}

// An empty name counts as empty as well, since nothing is found in it; a tab counts as text.
int CTextObject::IsNameEmpty() const
{
    return GetName().find_first_not_of(" \r\n") == std::string::npos ? 1 : 0;
}

// Call it after the new wording is set but before the geometry is rebuilt, because the first
// bounds must still measure the old wording. If the old text was 4 wide and the new one comes out
// 8 wide, kx is 0.5 and an x size of 1.0 becomes 0.5. The z size is kept.
int CTextObject::ScaleToFitOldDimensions()
{
    CalculateBounds(0.0);
    const CVector oldLength = CVector(GetBoundsMaximum()) - CVector(GetBoundsMinimum());
    ConstructObjectGeometry(nullptr);
    CalculateBounds(0.0);
    const CVector newLength = CVector(GetBoundsMaximum()) - CVector(GetBoundsMinimum());
    // A wording without extent along an axis (blanks only), or a text that had none,
    // keeps its size along that axis instead of growing without bound or to nothing.
    const auto factor = [](double oldExtent, double newExtent) {
        return oldExtent > 0.0 && newExtent > 0.0 ? oldExtent / newExtent : 1.0;
    };
    const double kx = factor(oldLength.x, newLength.x);
    const double ky = factor(oldLength.y, newLength.y);
    // Corners that do not scale with the size are shrunk or grown by the smaller factor: kx = 0.5
    // and ky = 0.8 turn a depth of 0.03 into 0.015.
    if (!ShouldScaleCorners())
        SetCornerDepth(float(GetAllowableCornerDepth() * std::min(kx, ky)));
    SetSize(CVector(m_size.x * kx, m_size.y * ky, m_size.z));
    // The setters above marked the geometry invalid if a value changed, so this builds it again at
    // the final size.
    ConstructObjectGeometry(nullptr);
    return 1;
}

int CTextObject::DrawObject(CDrawingParameters* parameters)
{
    parameters->SetTextureScale(m_size);
    return CMeshObject::DrawObject(parameters);
}

// Both branches must keep the same field order, with the version word first; a new field needs a
// new version and a branch for the older ones.
void CTextObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(2);
        // The global switch overrides the object's own mesh flag at every store, and must do so
        // before the base class writes its part.
        if (SaveMeshes)
            SetSaveMesh();
        else
            ClearSaveMesh();
        CMeshObject::Serialize(ar);
        ar << m_cornerDepth << std::int32_t(m_cornerLocation) << std::int32_t(m_cornerStyle)
           << std::uint32_t(m_curveSmoothness);
        // A text without a face stores an empty face record, which loads as the default face.
        CFontData empty;
        (m_fontData ? *m_fontData : empty).Serialize(ar);
        ar << m_maximumCornerDepth << m_textFlags << m_interCharacterSpacing << m_interLineSpacing
           << std::int32_t(m_justification);
        m_size.Serialize(ar);
        return;
    }
    const std::uint32_t version = ReadVersionWord(ar, 2);
    CMeshObject::Serialize(ar);
    // Version 1 has no size record at the end, so the size comes from the base class's
    // m_scaleFactor, once that class's part has been read.
    if (version == 1)
        m_size = m_scaleFactor;
    // Fixed-width locals keep the stored layout independent of the width of int and unsigned.
    std::int32_t location = 0, style = 0, justification = 0;
    std::uint32_t smoothness = 0;
    ar >> m_cornerDepth >> location >> style >> smoothness;
    CFontData stored;
    stored.Serialize(ar);
    ar >> m_maximumCornerDepth >> m_textFlags >> m_interCharacterSpacing >> m_interLineSpacing >> justification;
    // Assigned directly because the setters would raise GeometryInvalid in the flags just loaded.
    m_cornerLocation = location;
    m_cornerStyle = style;
    m_curveSmoothness = smoothness;
    m_justification = justification;
    if (version == 2)
        m_size.Serialize(ar);
    // The face of that name in the font list, else its default face (the system's plain
    // sans); none when the list is empty.
    CFontDataList* fonts = GetFontDataList();
    // Only the name of the stored face is used: the object points to the list's entry, never to
    // this local record, which is gone on return.
    const POSITION position = fonts->FindName(stored.GetName());
    m_fontData = position ? fonts->GetAt(position) : fonts->GetDefaultFace();
}
