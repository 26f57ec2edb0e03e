// Nodes of files written by the older program version: their three stored layouts, and
// the upgrade of a tree read from such a file to the current classes and materials.
#include "scene/C3DObject.h"

#include "afx/CArchive.h"
#include "material/CMaterialCategoryList.h"
#include "material/CSurfaceMaterial.h"
#include "math/BoundingElement.h"
#include "object/EngineStrings.h"
#include "render/NamedView.h"
#include "progress/WorkProgress.h"

#include <cstdio>
#include <memory>

void C3DObject::DeserializeVersion1(CArchive& ar)
{
    DeserializeOlderLayout(ar, 1);
}

void C3DObject::DeserializeVersion2(CArchive& ar)
{
    DeserializeOlderLayout(ar, 2);
}

void C3DObject::DeserializeVersion3(CArchive& ar)
{
    DeserializeOlderLayout(ar, 3);
}

// Version 2 adds a leading vector to version 1; version 3 drops the named transforms and
// stores the extents-box colour in the older colour layout. Names, animations and surface
// slots did not exist yet and keep their present values.
void C3DObject::DeserializeOlderLayout(CArchive& ar, int version)
{
    CVector discarded;
    if (version >= 2)
        discarded.DeserializeVersion1(ar);
    BoundingElement bounds;
    bounds.Serialize(ar);
    if (version == 3)
        m_extentsBoxColor.DeserializeAsNamedColor(ar);
    else
        m_extentsBoxColor.Serialize(ar);
    ar >> m_flags;
    for (int i = 0; i < 16; ++i)
        discarded.DeserializeVersion1(ar);
    m_scaleFactor.DeserializeVersion1(ar);
    if (version < 3) {
        // Named transforms of the node: read and deleted. A deleted one is dropped from
        // the archive's memory, so that a later reference to it fails instead of reaching
        // a deleted object.
        for (DWORD count = ar.ReadCount(); count > 0; --count) {
            std::unique_ptr<CObject> named(ar.ReadOwnedObject(KV_RUNTIME_CLASS(NamedTransform)));
            ar.ForgetObject(named.get());
        }
    }
    discarded.DeserializeVersion1(ar);
    unsigned char skipped[8];
    if (ar.Read(skipped, sizeof skipped) != sizeof skipped)
        throw CArchiveException(CArchiveException::endOfFile);
    m_textureMap.Serialize(ar);
    m_transform.Serialize(ar);
    discarded.DeserializeVersion1(ar);
    LoadChildren(ar);
}

C3DObject* C3DObject::ConvertToVersion200(WorkProgress* progress)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;) {
        C3DObject* child = m_children.GetNext(pos);
        C3DObject* converted = child->ConvertToVersion200(progress);
        if (!converted || converted == child)
            continue;
        // The replacement takes the child's place in the list; the child goes. Should the
        // list refuse it, the child stays and the replacement is dropped.
        if (ReplaceChild(child, converted))
            delete child;
        else
            delete converted;
    }
    return this;
}

namespace {

constexpr unsigned kDefaultMaterialName = 21222;   // "KV Default Material"
constexpr unsigned kCompatibilityCategory = 21223; // "Compatibility"
constexpr unsigned kCopyNamePattern = 21233;       // "Copy %u of %s - %s"
constexpr unsigned kConvertingMaterials = 21243;   // "Converting material models:"

// The node's name on one line: every carriage-return line-feed pair becomes a blank.
std::string OneLine(const std::string& text)
{
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            line += ' ';
            ++i;
        } else {
            line += text[i];
        }
    }
    return line;
}

std::string CopyName(const std::string& pattern, unsigned n, const std::string& object, const std::string& surface)
{
    const int size = std::snprintf(nullptr, 0, pattern.c_str(), n, object.c_str(), surface.c_str());
    if (size <= 0)
        return {};
    std::string name(std::size_t(size) + 1, '\0');
    std::snprintf(name.data(), name.size(), pattern.c_str(), n, object.c_str(), surface.c_str());
    name.resize(std::size_t(size));
    return name;
}

} // namespace

void C3DObject::ConvertTextureToMaterials(WorkProgress* progress)
{
    const std::string textureName = m_textureMap.GetName();
    const std::string textureFile = m_textureMap.GetFilename();
    CMaterialCategoryList* library = GetMaterialCategoryList();
    const POSITION categoryPosition = library->FindName(LoadEngineString(kCompatibilityCategory));
    CMaterialList* compatibility = categoryPosition ? library->GetAt(categoryPosition) : nullptr;
    CMaterial* defaultMaterial = library->FindMaterial(LoadEngineString(kDefaultMaterialName));
    const std::string& pattern = LoadEngineString(kCopyNamePattern);

    const int count = m_surfaceMaterials.GetSize();
    if (progress)
        progress->BeginProgressStep(LoadEngineString(kConvertingMaterials), count);
    // A material about to be deleted leaves every slot that holds it.
    const auto Rebind = [this](const CMaterial* from, CMaterial* to) {
        for (int j = 0; j < m_surfaceMaterials.GetSize(); ++j)
            if (CSurfaceMaterial* other = m_surfaceMaterials.GetAt(j); other && other->GetMaterial() == from)
                other->SetMaterial(to);
    };
    for (int i = 0; i < count; ++i) {
        CSurfaceMaterial* slot = m_surfaceMaterials.GetAt(i);
        CMaterial* material = slot ? slot->GetMaterial() : nullptr;
        if (slot && !material) {
            slot->SetMaterial(defaultMaterial);
        } else if (material && !library->FindMaterialCategory(material)) {
            // Only a material of the node's own is converted: one that already belongs
            // to the library is neither changed, renamed nor deleted.
            if (!textureName.empty() && !textureFile.empty()) {
                material->EnsureLoaded();
                CGLTexture* texture = material->GetGLTexture();
                const int pictureLoaded = texture->CreateFromFile(textureFile.c_str());
                texture->SetName(textureName);
                if (!pictureLoaded) {
                    if (CMaterial* same = library->FindGLEquivalentTexture(*texture))
                        *texture = *same->GetGLTexture();
                    else
                        texture->Clear();
                }
                CGLTextureParameters* parameters = material->GetGLTextureParameters();
                parameters->SetApplicationMethod(m_textureMap.GetApplication());
                parameters->SetQuality(m_textureMap.GetQuality());
                parameters->SetRepeatRate(m_textureMap.GetRepeatRate());
                if (m_textureMap.ShouldScaleWithObject())
                    parameters->SetScaleWithObject();
                else
                    parameters->ClearScaleWithObject();
            }
            if (CMaterial* equivalent = library->FindGLEquivalentMaterial(*material)) {
                Rebind(material, equivalent);
                delete material;
            } else if (compatibility) {
                const std::string object = OneLine(GetName());
                // The library shows its materials by their previews; without the preview
                // scene (no shapes font) the material is kept without one.
                material->GeneratePreview();
                for (unsigned n = 0;; ++n) {
                    const std::string name = CopyName(pattern, n, object, slot->GetName());
                    material->SetName(name);
                    material->SetDisplayName(name);
                    if (compatibility->InsertAlphabetically(material))
                        break;
                }
            } else {
                Rebind(material, defaultMaterial);
                delete material;
            }
        }
        if (progress)
            progress->SetProgressPosition(i + 1);
    }
}
