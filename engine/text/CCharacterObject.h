#pragma once
// One character of a text string: a triangle mesh built from the character's glyph,
// with front and back faces, side walls and shaped corners. Its text (the node's name)
// holds the one character; font, size and corner settings are the text object part's.
#include "text/CTextObject.h"

#include <cstdint>
#include <memory>
#include <string>

class CGlyph;
class CharacterGeometry;
namespace platform {
class Font;
}
class Vertex;
struct tagVERTEXPOINTS;

class CCharacterObject : public CTextObject {
    KV_DECLARE_SERIAL(CCharacterObject)
public:
    CCharacterObject();
    CCharacterObject(const CCharacterObject& other);
    CCharacterObject& operator=(const CCharacterObject& other);
    ~CCharacterObject() override = default;
    // The advance width and the reserved word.
    void Copy(const CCharacterObject& other);
    // The text settings and size of a text.
    void CopyTextObject(const CTextObject& text);

    // Builds the mesh, then its bounds; 0 when there was no glyph.
    int ConstructObjectGeometry(WorkProgress* progress) override;
    // Reads the glyph and builds faces, corners and walls; 0 (mesh untouched, geometry
    // still invalid) when the glyph cannot be built.
    int ConstructMesh(WorkProgress* progress) override;
    // The glyph of the text's first character in the text's face; nullptr when the face
    // cannot be made or the outline read (that one with a warning). The caller deletes it.
    CGlyph* ConstructGlyph();
    // The construction font of the character's face that a string lends its characters
    // while it builds them, so that the face is opened once a build; nullptr (the
    // default) makes the character open its own.
    void SetConstructionFont(const platform::Font* font) { m_constructionFont = font; }
    // While set, a glyph that cannot be built gives no warning (a string building its
    // characters on other threads warns from its own thread instead).
    void SetQuietConstruction(bool quiet) { m_quietConstruction = quiet; }
    int CalculateAdvanceWidth(const CGlyph* glyph, const ExtrusionData& data);
    float GetAdvanceWidth() const { return m_advanceWidth; }
    int CalculateVertexPoints(const ExtrusionData& data, const Vertex* vertex, tagVERTEXPOINTS* points, int bevel,
                              int round, int edge) const;
    // The normals are made with the mesh: nothing to recompute.
    int CalculateNormals() override;

    int SaveToUndo() override;
    int RestoreFromUndo() override;
    void Serialize(CArchive& ar) override;

private:
    float EmSquare() const;
    char32_t CharacterCode() const;
    // The lent construction font, else one opened into `own`; nullptr when none opens.
    const platform::Font* ConstructionFont(std::unique_ptr<platform::Font>& own) const;
    std::unique_ptr<CGlyph> BuildGlyph(const platform::Font& font, char32_t code) const;
    // The glyph of the character from the font list's kept glyphs, built and kept there
    // when it is not; nullptr when it cannot be built.
    std::shared_ptr<const CGlyph> ObtainGlyph();
    // The mesh builder over this character's arrays with its corner settings.
    CharacterGeometry Geometry();
    // Builds the mesh of a character just read. A document repeats its characters: one
    // of the same glyph and settings as a character built on reading before shares that
    // mesh with the kept glyphs, the same bytes a build would give.
    int ConstructReadMesh();
    // The part of ConstructReadMesh that runs with a construction font at hand.
    int ConstructKeptMesh();
    // What the kept meshes know this character's mesh by: its glyph in `font`, its
    // smoothness and its corner settings.
    std::string KeptMeshKey(const platform::Font& font) const;
    // Takes the kept mesh of `key`; false when none is kept.
    bool TakeKeptMesh(const std::string& key);
    // Keeps the mesh just built as the one of `key`.
    void KeepMesh(const std::string& key);
    // A reading builds the meshes of the characters it read.
    friend class CharacterMeshReading;

    float m_advanceWidth = 0.0f;
    std::uint32_t m_reserved = 0;
    // How many times the mesh was built, carried by the undo snapshots: a snapshot whose
    // count is the node's own was taken of the mesh the node still holds.
    std::uint64_t m_meshBuilds = 0;
    const platform::Font* m_constructionFont = nullptr;  // lent, never copied
    bool m_quietConstruction = false;
};
