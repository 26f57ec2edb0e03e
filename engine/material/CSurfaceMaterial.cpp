/*
 * Binds a named surface to a library material without owning it. Storing writes the material's
 * name instead of its contents, and reading looks that name up in the library. The library must
 * therefore be filled before slots are read.
 */
#include "material/CSurfaceMaterial.h"

#include "material/CMaterial.h"
#include "material/CMaterialCategoryList.h"
#include "math/VersionWord.h"
#include "object/EngineStrings.h"

KV_IMPLEMENT_SERIAL(CSurfaceMaterial, CNamedObject, 0x80000001)

namespace {
constexpr unsigned kDefaultMaterialName = 21222;
}

CSurfaceMaterial& CSurfaceMaterial::operator=(const CSurfaceMaterial& other)
{
    if (this != &other) {
        // The base assignment brings the name, which Copy leaves alone.
        CNamedObject::operator=(other);
        Copy(other);
    }
    return *this;
}

CSurfaceMaterial::~CSurfaceMaterial()
{
    Clear();
}

void CSurfaceMaterial::Copy(const CSurfaceMaterial& other)
{
    m_material = other.m_material;
    m_reserved = other.m_reserved;
}

CNamedObject* CSurfaceMaterial::Duplicate() const
{
    return new CSurfaceMaterial(*this);
}

void CSurfaceMaterial::Clear()
{
    m_material = nullptr;
    m_reserved = 0;
    SetName(std::string());
}

void CSurfaceMaterial::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1);
        CNamedObject::Serialize(ar);
        ar << (m_material ? m_material->GetName() : std::string()) << m_reserved;
        return;
    }
    ReadVersionWord(ar, 1);
    DeserializeVersion1(ar);
}

void CSurfaceMaterial::DeserializeVersion1(CArchive& ar)
{
    CNamedObject::Serialize(ar);
    std::string materialName;
    ar >> materialName >> m_reserved;
    // Drops any earlier binding, so an empty stored name leaves the slot unbound.
    m_material = nullptr;
    if (materialName.empty())
        return;
    CMaterialCategoryList* library = GetMaterialCategoryList();
    m_material = library->FindMaterial(materialName);
    if (!m_material) {
        // Noted before the fallback, while the requested name is still at hand.
        library->NoteMissingMaterial(materialName);
        // Stays null if the library lacks the default too. Once bound to the default, the slot
        // stores the default's name when saved.
        m_material = library->FindMaterial(LoadEngineString(kDefaultMaterialName));
    }
}
