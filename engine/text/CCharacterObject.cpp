#include "text/CCharacterObject.h"

#include "font/CFontData.h"
#include "font/EngineWarning.h"
#include "font/FontList.h"
#include "glyph/GlyphCache.h"
#include "fonts/Utf8.h"
#include "glyph/CGlyph.h"
#include "material/CMaterialCategoryList.h"
#include "material/CSurfaceMaterial.h"
#include "math/VersionWord.h"
#include "object/EngineStrings.h"
#include "text/CharacterGeometry.h"
#include "text/CharacterMesh.h"
#include "text/CharacterMeshReading.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

KV_IMPLEMENT_SERIAL(CCharacterObject, CTextObject, 1)

namespace {

constexpr unsigned kDefaultMaterial = 21222;
constexpr unsigned kSurfaceNames[] = {21224, 21225, 21226};  // "Faces", "Corners", "Edges"

} // namespace

CCharacterObject::CCharacterObject()
{
    CMaterial* material = GetMaterialCategoryList()->FindMaterial(LoadEngineString(kDefaultMaterial));
    for (unsigned name : kSurfaceNames)
        GetSurfaceMaterials().Add(new CSurfaceMaterial(LoadEngineString(name), material));
    SetEditable();
}

CCharacterObject::CCharacterObject(const CCharacterObject& other) : CTextObject(other)
{
    Copy(other);
}

CCharacterObject& CCharacterObject::operator=(const CCharacterObject& other)
{
    if (this != &other) {
        CTextObject::operator=(other);
        Copy(other);
    }
    return *this;
}

void CCharacterObject::Copy(const CCharacterObject& other)
{
    m_advanceWidth = other.m_advanceWidth;
    m_reserved = other.m_reserved;
    m_meshBuilds = other.m_meshBuilds;
}

void CCharacterObject::CopyTextObject(const CTextObject& text)
{
    CTextObject::Copy(text);
    SetSize(text.GetSize());
}

float CCharacterObject::EmSquare() const
{
    return GetFontData() ? float(GetFontData()->GetEMSquare()) : 0.0f;
}

int CCharacterObject::ConstructObjectGeometry(WorkProgress* progress)
{
    if (!ConstructMesh(progress))
        return 0;
    ClearBoundsCalculated();
    CalculateBounds(0.0);
    return 1;
}

namespace {

// What names a face among the kept glyphs: the face file the font was resolved to and
// the logical font that chose it (its height is the EM square the outlines come in).
std::string FaceKey(const platform::Font& font)
{
    const platform::LOGFONTA& logFont = font.LogFont();
    std::string key = font.FaceFile();
    key += '\0';
    key.append(logFont.lfFaceName, strnlen(logFont.lfFaceName, sizeof logFont.lfFaceName));
    key += '/' + std::to_string(logFont.lfHeight) + '/' + std::to_string(logFont.lfWeight) + '/' +
           std::to_string(int(logFont.lfItalic));
    return key;
}

} // namespace

char32_t CCharacterObject::CharacterCode() const
{
    // The character is the text's first; an empty text reads as character 0.
    std::size_t position = 0;
    return GetName().empty() ? U'\0' : platform::NextCodePoint(GetName(), position);
}

const platform::Font* CCharacterObject::ConstructionFont(std::unique_ptr<platform::Font>& own) const
{
    if (m_constructionFont)
        return m_constructionFont;
    own = GetFontData()->CreateConstructionFont();
    return own.get();
}

CGlyph* CCharacterObject::ConstructGlyph()
{
    if (!GetFontData() || EmSquare() <= 0.0f)
        return nullptr;
    std::unique_ptr<platform::Font> own;
    const platform::Font* font = ConstructionFont(own);
    return font ? BuildGlyph(*font, CharacterCode()).release() : nullptr;
}

std::unique_ptr<CGlyph> CCharacterObject::BuildGlyph(const platform::Font& font, char32_t code) const
{
    platform::GLYPHMETRICS metrics{};
    const DWORD size = font.GetGlyphOutline(code, &metrics, 0, nullptr);
    std::vector<unsigned char> buffer(size == platform::GDI_ERROR ? 0 : size);
    if (size == platform::GDI_ERROR ||
        (size && font.GetGlyphOutline(code, &metrics, size, buffer.data()) == platform::GDI_ERROR)) {
        if (!m_quietConstruction)
            ShowGlyphConstructionError(unsigned(code), GetFontData()->GetName());
        return nullptr;
    }
    auto glyph = std::make_unique<CGlyph>(size, metrics);
    TTGlyph outline;
    outline.FromGlyphOutline(buffer.data(), size, static_cast<unsigned char>(GetCurveSmoothness()));
    if (!glyph->ConstructGlyph(outline, EmSquare()))
        return nullptr;
    // Overlapping contours (common in variable fonts and accented letters) become the
    // outline of the area they fill, so that no wall stands inside the letter.
    glyph->UniteOverlappingContours();
    return glyph;
}

std::shared_ptr<const CGlyph> CCharacterObject::ObtainGlyph()
{
    if (!GetFontData() || EmSquare() <= 0.0f)
        return nullptr;
    std::unique_ptr<platform::Font> own;
    const platform::Font* font = ConstructionFont(own);
    if (!font)
        return nullptr;
    const char32_t code = CharacterCode();
    GlyphCache& cache = GetFontDataList()->GetGlyphCache();
    const std::string key = GlyphCache::MakeKey(FaceKey(*font), code, GetCurveSmoothness());
    if (auto kept = cache.Find(key))
        return kept;
    std::unique_ptr<CGlyph> built = BuildGlyph(*font, code);
    return built ? cache.Keep(key, std::move(built)) : nullptr;
}

namespace {

// Everything besides its glyph that a character's mesh is built from, as bytes: the
// corner style and location, the EM square and the extrusion data.
std::string MeshSettingsKey(int cornerStyle, int cornerLocation, float emSquare, const ExtrusionData& data)
{
    std::string key;
    const auto add = [&key](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    add(cornerStyle);
    add(cornerLocation);
    add(emSquare);
    add(data.GetSize().x);
    add(data.GetSize().y);
    add(data.GetSize().z);
    add(data.GetCornerDepth());
    add(data.GetFlags());
    add(data.GetTextureRepeat());
    return key;
}

} // namespace

int CCharacterObject::ConstructReadMesh()
{
    if (!GetFontData() || EmSquare() <= 0.0f)
        return ConstructMesh(nullptr);
    // The face's construction font is borrowed from those the face keeps, so that the
    // characters of a document share one instead of each opening its own.
    std::unique_ptr<platform::Font> borrowed;
    if (!m_constructionFont) {
        borrowed = GetFontData()->TakeConstructionFont();
        m_constructionFont = borrowed.get();
    }
    const int built = ConstructKeptMesh();
    if (borrowed) {
        m_constructionFont = nullptr;
        GetFontData()->KeepConstructionFont(std::move(borrowed));
    }
    return built;
}

int CCharacterObject::ConstructKeptMesh()
{
    std::unique_ptr<platform::Font> own;
    const platform::Font* font = ConstructionFont(own);
    if (!font)
        return ConstructMesh(nullptr);
    const std::string key = KeptMeshKey(*font);
    if (TakeKeptMesh(key))
        return 1;
    if (!ConstructMesh(nullptr))
        return 0;
    KeepMesh(key);
    return 1;
}

std::string CCharacterObject::KeptMeshKey(const platform::Font& font) const
{
    std::string key = GlyphCache::MakeKey(FaceKey(font), CharacterCode(), GetCurveSmoothness());
    key += '\0';
    key += MeshSettingsKey(GetCornerStyle(), GetCornerLocation(), EmSquare(), GetExtrusionData());
    return key;
}

bool CCharacterObject::TakeKeptMesh(const std::string& key)
{
    const std::shared_ptr<const CharacterMesh> kept = GetFontDataList()->GetGlyphCache().FindMesh(key);
    if (!kept)
        return false;
    // The kept arrays' blocks are shared: this character reads them until it changes.
    DiscardDrawPlans();
    m_vertices = kept->vertices;
    m_normals = kept->normals;
    m_triangles = kept->triangles;
    m_advanceWidth = kept->advanceWidth;
    SetNormalsCalculated();
    ClearGeometryInvalid();
    SetDefined();
    ++m_meshBuilds;
    return true;
}

void CCharacterObject::KeepMesh(const std::string& key)
{
    // The new mesh is shared between this character and the kept one, and so with every
    // later character that takes it.
    m_vertices.Share();
    m_normals.Share();
    m_triangles.Share();
    auto mesh = std::make_shared<CharacterMesh>();
    mesh->vertices = m_vertices;
    mesh->normals = m_normals;
    mesh->triangles = m_triangles;
    mesh->advanceWidth = m_advanceWidth;
    const std::size_t bytes = mesh->SizeOf();
    GetFontDataList()->GetGlyphCache().KeepMesh(key, std::move(mesh), bytes);
}

int CCharacterObject::CalculateAdvanceWidth(const CGlyph* glyph, const ExtrusionData& data)
{
    if (!glyph)
        return 0;
    m_advanceWidth = Geometry().CalculateAdvanceWidth(glyph, data);
    return 1;
}

int CCharacterObject::CalculateVertexPoints(const ExtrusionData& data, const Vertex* vertex, tagVERTEXPOINTS* points,
                                            int bevel, int round, int edge) const
{
    CSVectorArray vertices, normals;
    CMeshTriangleArray triangles;
    const CharacterGeometry geometry(vertices, normals, triangles, GetCornerStyle(), GetCornerLocation(), EmSquare());
    return geometry.CalculateVertexPoints(data, vertex, points, bevel, round, edge);
}

CharacterGeometry CCharacterObject::Geometry()
{
    DiscardDrawPlans();
    return CharacterGeometry(m_vertices, m_normals, m_triangles, GetCornerStyle(), GetCornerLocation(), EmSquare());
}

int CCharacterObject::ConstructMesh(WorkProgress*)
{
    // The glyph comes from the font list's kept glyphs when a character of the same code,
    // face and smoothness was built before.
    const std::shared_ptr<const CGlyph> glyph = ObtainGlyph();
    if (!glyph)
        return 0;
    const ExtrusionData data = GetExtrusionData();
    CalculateAdvanceWidth(glyph.get(), data);
    InitializeHashTables();
    // The arrays reserved, then the faces, corners and walls.
    Geometry().Construct(glyph.get(), data);
    DestroyHashTables();
    SetNormalsCalculated();
    ClearGeometryInvalid();
    SetDefined();
    ++m_meshBuilds;
    return 1;
}

int CCharacterObject::CalculateNormals()
{
    SetNormalsCalculated();
    return 1;
}

int CCharacterObject::SaveToUndo()
{
    m_undoStack.Push(new CCharacterObject(*this));
    SaveToExternalUndo();
    return 1;
}

int CCharacterObject::RestoreFromUndo()
{
    C3DObject* snapshot = m_undoStack.Pop();
    if (!snapshot)
        return 0;
    C3DObject* const parent = m_parent;
    const std::uint32_t lowFlags = m_flags & 0xFF;
    // The mesh is not part of a snapshot: it is built again from the restored settings,
    // unless it has not been built since the snapshot was taken (a text's build stopped
    // before this character), when it is the mesh of those settings already.
    const std::uint64_t builds = m_meshBuilds;
    const bool rebuilt = builds != static_cast<CCharacterObject*>(snapshot)->m_meshBuilds;
    *this = *static_cast<CCharacterObject*>(snapshot);
    // A snapshot is never on the document's stack: it need not look for itself there.
    snapshot->AttachExternalUndoStack(nullptr);
    delete snapshot;
    m_parent = parent;
    m_flags = (m_flags & ~std::uint32_t(0xFF)) | lowFlags;
    if (rebuilt || IsGeometryInvalid()) {
        // The count only grows, so that no older snapshot can match the new mesh.
        m_meshBuilds = builds;
        SetGeometryInvalid();
        ConstructMesh(nullptr);
    }
    return 1;
}

void CCharacterObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1);
        CTextObject::Serialize(ar);
        ar << m_advanceWidth << m_reserved;
        return;
    }
    ReadVersionWord(ar, 1);
    CTextObject::Serialize(ar);
    ar >> m_advanceWidth >> m_reserved;
    // Built here, or by the reading open on this thread once it has read every character.
    if (!ShouldSaveMesh() && !CharacterMeshReading::Defer(this))
        ConstructReadMesh();
    // A loaded character is held by its string as the layout holds the characters it
    // makes, whether its mesh came with it or was built again: otherwise a character
    // that a later layout or undo releases would never be deleted.
    SetAutoDelete();
    AddReference();
}
