#pragma once
// A scene node that imports a 3D Studio (.3ds) file and then holds what it took from
// it: one TriangularMeshObject child per named triangle object, and the material colours
// that the faces of those meshes index. Only geometry, object flags and material colours
// are read; every other chunk is skipped.
#include "afx/CFile.h"
#include "color/CNamedColorArray.h"
#include "scene/C3DObject.h"

#include <cstdint>
#include <string>

class Chunk3DS;
class CColor;
class TriangularFace;
class TriangularMeshObject;

class ThreeDStudioObject : public C3DObject {
    KV_DECLARE_SERIAL(ThreeDStudioObject)
public:
    // Longest object or material name kept; longer names are cut.
    static constexpr std::size_t maximumNameLength = 80;

    ThreeDStudioObject();
    // The node copy with an unopened file and no material colours.
    ThreeDStudioObject(const ThreeDStudioObject& other);
    ThreeDStudioObject& operator=(const ThreeDStudioObject& other);
    ~ThreeDStudioObject() override;

    // Imports the file into this node: 1 on success; 0 when the file cannot be opened,
    // is not a 3D Studio file, is damaged (cut short, chunks reaching beyond the file or
    // their parent chunk, object names without their terminating zero) or holds a
    // landscape. What other readers load is read: a main chunk longer than the file is
    // read to the file's end, a material name may end with its chunk, and a colour in a
    // short or unknown form keeps the colour as it was. A face with a corner beyond its
    // mesh's vertices is left out and counted (GetRefusedFaceCount).
    // Meshes read before a failure stay children; the caller discards the node.
    int CreateFromFile(const std::string& path);
    // How many faces the last import left out because a corner of theirs points past
    // their mesh's vertices.
    int GetRefusedFaceCount() const { return m_refusedFaces; }

    CNamedColorArray& GetMaterialColors() { return m_materialColors; }
    const CNamedColorArray& GetMaterialColors() const { return m_materialColors; }
    // Replaces material colour `index`; every face using it changes colour.
    void SetSurfaceColor(const CNamedColor& color, int index) override;

    int SaveToUndo() override;
    int RestoreFromUndo() override;
    // The version word 1, the node with its meshes, the reserved word and the material
    // colours. Loading hands the colours to every mesh child.
    void Serialize(CArchive& ar) override;

protected:
    // The steps of the import. Each reads from the file at its current position and
    // returns 0 when the data is not what it must be.
    int Parse3DS(const Chunk3DS& main);
    int ParseMaterialData(const Chunk3DS& chunk);
    int ParseMaterialEntry(const Chunk3DS& chunk);
    int ParseNamedObject(const Chunk3DS& chunk);
    TriangularMeshObject* ParseTriangularMeshObject(const Chunk3DS& chunk, const std::string& name);
    int ParseVertexArray(TriangularMeshObject* mesh);
    int ParseFaceArray(const Chunk3DS& chunk, TriangularMeshObject* mesh);
    int ParseMeshMaterialGroup(TriangularMeshObject* mesh);
    int ParseMeshMatrix();
    // A colour chunk: only its first sub-chunk is read; anything but a float or a byte
    // colour leaves `color` as it was.
    int ParseColor(const Chunk3DS& chunk, CColor& color);
    void ParseFloatColor(CColor& color);
    void ParseColor24(CColor& color);
    // A percentage chunk as a fraction; 0 when its first sub-chunk is of another kind.
    float ParsePercentage(const Chunk3DS& chunk);

    // Readers of the current chunk's data, little-endian. Reading past the end of the
    // chunk (or of the file) throws CFileException with the end-of-file cause.
    std::uint8_t ReadBYTE();
    std::uint16_t ReadWORD();
    std::uint32_t ReadDWORD();
    float ReadFloat();
    CSVector ReadVector();
    TriangularFace ReadFace();
    // A zero-terminated name: the first maximumNameLength bytes are kept, the rest up to
    // the terminator is passed over. With `mayEndWithChunk`, a name without its terminator
    // ends where the current chunk's data ends.
    std::string ReadString(bool mayEndWithChunk = false);

private:
    // Walks the sub-chunks from the current position to the end of `parent`, calling
    // `handle` with each (the chunk's data bounds the readers) and then seeking to its end.
    // 0 when a header cannot be read, a chunk reaches beyond its parent or `handle` fails.
    template <typename Handle>
    int ForEachSubChunk(const Chunk3DS& parent, Handle handle);
    void ReadBytes(void* buffer, std::size_t count);
    // Bytes left in the current chunk's data.
    std::uint64_t Remaining() const;

    CFile m_file;
    CNamedColorArray m_materialColors;
    std::uint32_t m_reserved = 0;
    int m_refusedFaces = 0;
    // The end of the chunk whose data is being read; no reader goes past it.
    std::uint64_t m_dataEnd = 0;
};
