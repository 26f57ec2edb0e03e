/*
 * Reads the older string layout into the settings inherited from CStringObject, then converts the
 * result to a plain CStringObject. Both versions share one body reader, which gives the surface
 * slots new materials and records them in m_loadedMaterials. That list decides what the destructor
 * may delete, so conversion empties it once the materials have been handed on.
 */
#include "text/KVNString.h"

#include "color/CNamedColor.h"
#include "font/FontList.h"
#include "material/CMaterialCategoryList.h"
#include "material/CSurfaceMaterial.h"

#include <algorithm>
#include <memory>

KV_IMPLEMENT_SERIAL(KVNString, CStringObject, 2)

namespace {

// Bits of the older string's flag word.
constexpr std::uint32_t kOlderAdjustSpacingForCorners = 0x4;
constexpr std::uint32_t kOlderScaleCorners = 0x8;

} // namespace

KVNString::~KVNString()
{
    // A material made while loading belongs to this string as long as one of its slots
    // holds it and no library category has taken it over.
    const CMaterialCategoryList* library = GetMaterialCategoryList();
    // The recorded pointer is only compared with the slots, not followed, so a material that was
    // replaced meanwhile is left alone.
    for (CMaterial* material : m_loadedMaterials) {
        bool bound = false;
        for (int i = 0; i < m_surfaceMaterials.GetSize() && !bound; ++i) {
            const CSurfaceMaterial* slot = m_surfaceMaterials.GetAt(i);
            bound = slot && slot->GetMaterial() == material;
        }
        if (bound && !library->FindMaterialCategory(material))
            delete material;
    }
}

void KVNString::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CStringObject::Serialize(ar);
        return;
    }
    // Loading calls C3DObject directly, passing over CStringObject's own reader, because the older
    // body follows the node part.
    C3DObject::Serialize(ar);
    std::uint32_t version = 0;
    ar >> version;
    switch (version) {
    case 1: DeserializeVersion1(ar); break;
    case 2: DeserializeVersion2(ar); break;
    default: throw CArchiveException(CArchiveException::badSchema);
    }
}

void KVNString::DeserializeVersion1(CArchive& ar)
{
    DeserializeBody(ar, 1);
}

void KVNString::DeserializeVersion2(CArchive& ar)
{
    DeserializeBody(ar, 2);
}

void KVNString::DeserializeBody(CArchive& ar, int version)
{
    // The scale factor, as it stands after the node part is read, serves as the text size.
    SetSize(m_scaleFactor);
    CNamedColor cornerColor, edgeColor, faceColor;
    float cornerDepth = 0.0f, maximumCornerDepth = 0.0f;
    std::int32_t cornerLocation = 0, cornerStyle = 0, justification = 0;
    std::uint32_t olderFlags = 0;
    std::string text;
    cornerColor.DeserializeAsNamedColor(ar);
    ar >> cornerDepth >> cornerLocation >> cornerStyle;
    edgeColor.DeserializeAsNamedColor(ar);
    faceColor.DeserializeAsNamedColor(ar);
    ar >> olderFlags >> justification >> maximumCornerDepth >> text;
    float characterSpacing = 0.0f, lineSpacing = 0.0f;
    // Version 1 has no spacings in the stream, so reading them would consume what follows; both
    // stay 0.
    if (version >= 2)
        ar >> characterSpacing >> lineSpacing;

    SetCornerDepth(cornerDepth);
    SetCornerLocation(cornerLocation);
    SetCornerStyle(cornerStyle);
    SetJustification(justification);
    SetMaximumCornerDepth(maximumCornerDepth);
    SetName(text);
    SetInterCharacterSpacing(characterSpacing);
    SetInterLineSpacing(lineSpacing);
    if (olderFlags & kOlderAdjustSpacingForCorners)
        SetAdjustSpacingForCorners();
    else
        ClearAdjustSpacingForCorners();
    if (olderFlags & kOlderScaleCorners)
        SetScaleCorners();
    else
        ClearScaleCorners();

    // Faces, corners and edges: each slot gets a material of its stored colour.
    const CNamedColor* colors[] = {&faceColor, &cornerColor, &edgeColor};
    const int slots = std::min(m_surfaceMaterials.GetSize(), 3);
    for (int i = 0; i < slots; ++i) {
        CSurfaceMaterial* slot = m_surfaceMaterials.GetAt(i);
        if (!slot)
            continue;
        auto material = std::make_unique<CMaterial>();
        material->SetTemporary();
        material->SetGLColor(*colors[i]);
        // Recorded while the unique_ptr still owns it, so a failing push_back leaks nothing.
        m_loadedMaterials.push_back(material.get());
        slot->SetMaterial(material.release());
    }
}

C3DObject* KVNString::ConvertToVersion200(WorkProgress* progress)
{
    // Must precede the copy below, which is to take over the converted slots.
    ConvertTextureToMaterials(progress);
    // The slots' materials now belong to the library or were replaced by library ones.
    m_loadedMaterials.clear();
    auto string = std::make_unique<CStringObject>(*this);
    if (!string->GetFontData() && !GetFontDataList()->IsEmpty())
        string->SetFontData(GetFontDataList()->GetDefaultFace());
    string->ConstructObjectGeometry(progress);
    // A depth of 10 moves the string by -5 along its local z. The caller owns the returned object.
    string->TranslateLocal(CVector(0.0, 0.0, -string->GetSize().z * 0.5));
    return string.release();
}
