#pragma once
// One surface slot of a scene node: the surface's name and the library material that
// colours it. The material is stored by its name and bound again by name on loading, so
// documents follow changes made to the library.
#include "object/CNamedObject.h"

#include <cstdint>
#include <string>

class CMaterial;

class CSurfaceMaterial : public CNamedObject {
    KV_DECLARE_SERIAL(CSurfaceMaterial)
public:
    CSurfaceMaterial() = default;
    CSurfaceMaterial(const std::string& surfaceName, CMaterial* material)
        : CNamedObject(surfaceName), m_material(material)
    {
    }
    CSurfaceMaterial(const CSurfaceMaterial& other) : CNamedObject(other) { Copy(other); }
    CSurfaceMaterial& operator=(const CSurfaceMaterial& other);
    // The material is never deleted here.
    ~CSurfaceMaterial() override;

    // The material pointer and the reserved word.
    void Copy(const CSurfaceMaterial& other);
    // A new slot with the same name, bound to the same material.
    CNamedObject* Duplicate() const override;

    CMaterial* GetMaterial() const { return m_material; }
    void SetMaterial(CMaterial* material) { m_material = material; }
    std::uint32_t GetReserved() const { return m_reserved; }
    void SetReserved(std::uint32_t value) { m_reserved = value; }
    // No material, reserved word 0, empty name.
    void Clear();

    // The word 1, the named-object part, the material's name (empty when unbound) and
    // the reserved word.
    void Serialize(CArchive& ar) override;
    // Reads that layout and binds the material by name: the library's first material
    // of that name, else the default material, the name then noted as missing in the
    // library (CMaterialCategoryList::TakeMissingMaterials); an empty name binds nothing.
    void DeserializeVersion1(CArchive& ar);

private:
    CMaterial* m_material = nullptr;
    std::uint32_t m_reserved = 0;
};
