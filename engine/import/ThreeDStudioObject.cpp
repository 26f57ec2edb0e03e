/*
 * Turns a 3D Studio file into mesh children and a table of material colours. CreateFromFile opens
 * the file, and the parse steps walk its nested chunks through ForEachSubChunk, which hands each
 * chunk to a handler and then seeks to its end, so a handler may leave data unread. Before each
 * handler it sets m_dataEnd, the bound that the readers check; reading past it throws
 * CFileException, which CreateFromFile turns into 0. Faces find their material by name while they
 * are read, so a material entry must precede the meshes that use it. Meshes are given a pointer to
 * this node's colour table, not a table of their own.
 */
#include "import/ThreeDStudioObject.h"

#include "afx/Exceptions.h"
#include "afx/TextEncoding.h"
#include "import/Chunk3DS.h"
#include "math/CTransform.h"
#include "math/VersionWord.h"
#include "mesh/TriangularMeshObject.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

KV_IMPLEMENT_SERIAL(ThreeDStudioObject, C3DObject, 0x80000001)

namespace {

// Chunk ids of the file format.
enum : std::uint16_t {
    MainChunk = 0x4D4D,
    ProjectMainChunk = 0xC23D,
    ColorFloat = 0x0010,
    Color24 = 0x0011,
    PercentInt = 0x0030,
    PercentFloat = 0x0031,
    EditorData = 0x3D3D,
    NamedObject = 0x4000,
    ObjectHidden = 0x4010,
    ObjectShadow = 0x4012,
    TriangleMesh = 0x4100,
    VertexList = 0x4110,
    FaceList = 0x4120,
    MeshMaterialGroup = 0x4130,
    MeshMatrix = 0x4160,
    MaterialName = 0xA000,
    MaterialAmbient = 0xA010,
    MaterialDiffuse = 0xA020,
    MaterialSpecular = 0xA030,
    MaterialShininess = 0xA040,
    MaterialTransparency = 0xA050,
    MaterialSelfIllumination = 0xA080,
    MaterialEntry = 0xAFFF,
};

// Takes at most 4 bytes: with more, the highest ones would be shifted out of the 32-bit result.
std::uint32_t LittleEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count; i-- > 0;)
        value = value << 8 | bytes[i];
    return value;
}

CColor Opaque(float red, float green, float blue)
{
    CColor color;
    color.SetColor(red, green, blue, 1.0f);
    return color;
}

// Reinterprets the bits instead of converting the number: 0x3F800000 becomes 1.0f, not
// 1065353216.0f. The memcpy does this without the undefined behaviour of reading through a cast
// pointer.
float FloatFromBits(std::uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

ThreeDStudioObject::ThreeDStudioObject()
{
    SetEditable();
}

ThreeDStudioObject::ThreeDStudioObject(const ThreeDStudioObject& other) : C3DObject(other) {}

// Assigns the base part only; this node keeps its own colours, reserved word and refused-face
// count.
ThreeDStudioObject& ThreeDStudioObject::operator=(const ThreeDStudioObject& other)
{
    C3DObject::operator=(other);
    return *this;
}

ThreeDStudioObject::~ThreeDStudioObject() = default;

// ---- Import ----

int ThreeDStudioObject::CreateFromFile(const std::string& path)
{
    // Reset before the file is opened, so that a failed open does not report the count of the
    // import before it.
    m_refusedFaces = 0;
    if (!m_file.Open(path, CFile::modeRead))
        return 0;
    int result = 0;
    try {
        Chunk3DS main(&m_file);
        if (main.Initialize() && (main.GetID() == MainChunk || main.GetID() == ProjectMainChunk)) {
            // A main chunk that claims more than the file holds (as some writers leave it)
            // is read to the file's end; its sub-chunks must still fit in the file.
            if (main.GetEnd() > m_file.GetLength())
                main.LimitEnd(std::uint32_t(std::min<std::uint64_t>(m_file.GetLength(), main.GetEnd())));
            result = Parse3DS(main);
            main.Finalize();
            SetDefined();
        }
    } catch (const CFileException&) {
        // The readers throw from any depth of the walk. A mesh still being built is held by a
        // unique_ptr in the parse steps, so it is freed on the way here.
        result = 0;
    }
    m_file.Abort();
    return result;
}

// Succeeds only when the position lands exactly on the parent's end. The walk starts wherever the
// file stands, so a step can first read the fields that precede the sub-chunks, as
// ParseNamedObject does with the name.
template <typename Handle>
int ThreeDStudioObject::ForEachSubChunk(const Chunk3DS& parent, Handle handle)
{
    for (;;) {
        const std::uint64_t position = m_file.GetPosition();
        if (position == parent.GetEnd())
            return 1;
        // The first test keeps the unsigned subtraction from wrapping. A tail of 1 to 5 bytes
        // cannot hold a header and counts as damage.
        if (position > parent.GetEnd() || parent.GetEnd() - position < Chunk3DS::headerSize)
            return 0;
        Chunk3DS chunk(&m_file);
        if (!chunk.Initialize() || !chunk.IsInside(parent))
            return 0;
        // A nested walk moves this bound and does not put it back. That works because the parse
        // steps read their own fields before they walk sub-chunks, and the next chunk sets the
        // bound anew.
        m_dataEnd = chunk.GetEnd();
        if (!handle(chunk))
            return 0;
        chunk.Finalize();
    }
}

int ThreeDStudioObject::Parse3DS(const Chunk3DS& main)
{
    // Returning 1 for another id means "skip it": the walk then seeks past the chunk.
    return ForEachSubChunk(main, [this](const Chunk3DS& chunk) {
        return chunk.GetID() == EditorData ? ParseMaterialData(chunk) : 1;
    });
}

// Starts the table with the "Undefined" colour, so that index 0 exists before any material is
// read. ParseMeshMaterialGroup falls back to that index, which is why this entry must stay first.
int ThreeDStudioObject::ParseMaterialData(const Chunk3DS& chunk)
{
    m_materialColors.RemoveAll();
    CNamedColor undefined("Undefined");
    undefined.SetAmbientColor(Opaque(0.5f, 0.5f, 0.5f));
    undefined.SetDiffuseColor(Opaque(0.5f, 0.5f, 0.5f));
    undefined.SetSpecularColor(Opaque(1.0f, 1.0f, 1.0f));
    undefined.SetEmissionColor(Opaque(0.0f, 0.0f, 0.0f));
    m_materialColors.Add(undefined);

    return ForEachSubChunk(chunk, [this](const Chunk3DS& sub) {
        switch (sub.GetID()) {
        case MaterialEntry: return ParseMaterialEntry(sub);
        case NamedObject: return ParseNamedObject(sub);
        default: return 1;
        }
    });
}

// Builds the material in a local entry and adds it only after the whole chunk was walked, so a
// damaged material never reaches the table. A colour without a chunk of its own stays black.
int ThreeDStudioObject::ParseMaterialEntry(const Chunk3DS& chunk)
{
    CNamedColor entry;
    const CColor black = Opaque(0.0f, 0.0f, 0.0f);
    entry.SetAmbientColor(black);
    entry.SetDiffuseColor(black);
    entry.SetSpecularColor(black);
    entry.SetEmissionColor(black);
    // Only noted during the walk, because the diffuse colour that becomes the emission may come
    // later in the chunk.
    bool selfIlluminated = false;

    const int result = ForEachSubChunk(chunk, [&](const Chunk3DS& sub) {
        CColor color;
        switch (sub.GetID()) {
        case MaterialName:
            // Some writers leave out the terminator: the name then ends with its chunk.
            entry.SetName(ReadString(true));
            break;
        case MaterialAmbient:
            color = entry.GetAmbientColor();
            ParseColor(sub, color);
            entry.SetAmbientColor(color);
            break;
        case MaterialDiffuse:
            color = entry.GetDiffuseColor();
            ParseColor(sub, color);
            entry.SetDiffuseColor(color);
            break;
        case MaterialSpecular:
            color = entry.GetSpecularColor();
            ParseColor(sub, color);
            entry.SetSpecularColor(color);
            break;
        case MaterialShininess:
            // The scale is turned round: a fraction of 0 gives 128, 0.25 gives 0.75 * 128 = 96,
            // and 1 gives 0. 128 is the largest shininess that OpenGL accepts.
            entry.SetShininess((1.0f - ParsePercentage(sub)) * 128.0f);
            break;
        case MaterialTransparency:
            // Transparency is a term of the diffuse colour here, so that colour is fetched,
            // changed and stored back.
            color = entry.GetDiffuseColor();
            color.SetSecondTransparencyTerm(ParsePercentage(sub));
            entry.SetDiffuseColor(color);
            break;
        case MaterialSelfIllumination:
            selfIlluminated = true;
            break;
        default:
            break;
        }
        return 1;
    });
    if (!result)
        return 0;
    if (selfIlluminated)
        entry.SetEmissionColor(entry.GetDiffuseColor());
    m_materialColors.Add(entry);
    return 1;
}

// Holds the mesh back until the walk ends or a second triangle chunk arrives, since the hidden and
// shadow chunks that follow still have to mark it. If the walk fails, the pending mesh is freed
// and not added.
int ThreeDStudioObject::ParseNamedObject(const Chunk3DS& chunk)
{
    const std::string name = ReadString();
    // The 0 passes up through every enclosing walk, so one object of this name ends the whole
    // import.
    if (name == "Landscape")
        return 0;

    std::unique_ptr<TriangularMeshObject> mesh;
    const auto finish = [this, &mesh] {
        if (!mesh)
            return;
        // A face whose corner lies outside the mesh would be drawn with a corner the file
        // never gave: it is left out, and counted for the user.
        m_refusedFaces += mesh->RemoveFacesOutsideVertices();
        // Runs after the faces with missing corners are gone, so the normals and bounds below are
        // worked out from the faces that stay.
        mesh->ValidateFaces();
        mesh->CalculateFaceNormals();
        mesh->CalculateVertexNormals();
        mesh->CalculateBounds(0.0);
        mesh->SetDefined();
        // release leaves `mesh` empty, so a later call of finish returns at once instead of adding
        // the same mesh twice.
        AddChild(mesh.release());
    };
    const int result = ForEachSubChunk(chunk, [&](const Chunk3DS& sub) {
        switch (sub.GetID()) {
        case TriangleMesh:
            // A second mesh in one object: the first is kept as it is.
            finish();
            mesh.reset(ParseTriangularMeshObject(sub, name));
            return mesh ? 1 : 0;
        case ObjectHidden:
            // Marks the triangle mesh read last in this object; without one there is nothing to
            // mark.
            if (mesh)
                mesh->SetHidden();
            return 1;
        case ObjectShadow:
            if (mesh)
                mesh->SetShadow();
            return 1;
        default:
            return 1;
        }
    });
    if (!result)
        return 0;
    finish();
    return 1;
}

// The caller owns the mesh returned. Null means that a sub-chunk was damaged, and the partly
// filled mesh is already freed.
TriangularMeshObject* ThreeDStudioObject::ParseTriangularMeshObject(const Chunk3DS& chunk, const std::string& name)
{
    auto mesh = std::make_unique<TriangularMeshObject>();
    mesh->SetName(name);
    // The mesh gets the address of the node's table, so entries replaced through SetSurfaceColor
    // are the ones it refers to.
    mesh->SetMaterialColors(&m_materialColors);
    const int result = ForEachSubChunk(chunk, [&](const Chunk3DS& sub) {
        switch (sub.GetID()) {
        case VertexList: return ParseVertexArray(mesh.get());
        case FaceList: return ParseFaceArray(sub, mesh.get());
        case MeshMatrix: return ParseMeshMatrix();
        default: return 1;
        }
    });
    return result ? mesh.release() : nullptr;
}

int ThreeDStudioObject::ParseVertexArray(TriangularMeshObject* mesh)
{
    const std::uint16_t count = ReadWORD();
    // Checked before the buffer is allocated. A vertex takes 12 bytes, three 4-byte floats, so a
    // count of 100 needs 1200 bytes left in the chunk.
    if (Remaining() < std::uint64_t(count) * 12)
        return 0;
    std::vector<unsigned char> bytes(std::size_t(count) * 12);
    ReadBytes(bytes.data(), bytes.size());

    // The file's z axis points up; ours points towards the viewer.
    CTransform upright;
    upright.Rotate(-90.0, CVector(1.0, 0.0, 0.0));
    CSVectorArray& vertices = mesh->GetVerticies();
    vertices.RemoveAll();
    if (count == 0)
        return 1;
    vertices.SetSize(count);
    for (int i = 0; i < count; ++i) {
        const unsigned char* v = bytes.data() + std::size_t(i) * 12;
        const CSVector read(FloatFromBits(LittleEndian(v, 4)), FloatFromBits(LittleEndian(v + 4, 4)),
                            FloatFromBits(LittleEndian(v + 8, 4)));
        vertices[i] = upright.TransformPoint(read);
    }
    return 1;
}

int ThreeDStudioObject::ParseFaceArray(const Chunk3DS& chunk, TriangularMeshObject* mesh)
{
    const std::uint16_t count = ReadWORD();
    // A face takes 8 bytes: three 16-bit corners and a 16-bit flags word. Face 3 starts at byte
    // 24, with its corners at 24, 26 and 28 and its flags at 30.
    if (Remaining() < std::uint64_t(count) * 8)
        return 0;
    std::vector<unsigned char> bytes(std::size_t(count) * 8);
    ReadBytes(bytes.data(), bytes.size());

    TriangularFaceArray& faces = mesh->GetFaces();
    faces.RemoveAll();
    if (count > 0) {
        faces.SetSize(count);
        for (int i = 0; i < count; ++i) {
            const unsigned char* f = bytes.data() + std::size_t(i) * 8;
            // Corners are stored unchecked, because the vertex list may come after the faces;
            // ParseNamedObject drops the bad faces once the mesh is complete.
            faces[i] = TriangularFace(std::uint16_t(LittleEndian(f, 2)), std::uint16_t(LittleEndian(f + 2, 2)),
                                      std::uint16_t(LittleEndian(f + 4, 2)), std::uint16_t(LittleEndian(f + 6, 2)));
        }
    }
    // The file now stands right behind the face records, where the sub-chunks begin. The faces
    // must be in place first, as the material groups write into them.
    return ForEachSubChunk(chunk, [&](const Chunk3DS& sub) {
        return sub.GetID() == MeshMaterialGroup ? ParseMeshMaterialGroup(mesh) : 1;
    });
}

int ThreeDStudioObject::ParseMeshMaterialGroup(TriangularMeshObject* mesh)
{
    const std::string name = ReadString();
    const std::uint16_t count = ReadWORD();
    if (Remaining() < std::uint64_t(count) * 2)
        return 0;
    std::vector<unsigned char> bytes(std::size_t(count) * 2);
    ReadBytes(bytes.data(), bytes.size());

    const int found = m_materialColors.FindName(name);
    // A result of 0 or less selects entry 0, the "Undefined" colour. So does one above 65535,
    // which the 16-bit index could not hold: 65537 would wrap to 1 and pick a wrong material.
    const std::uint16_t material = found > 0 && found <= 0xFFFF ? std::uint16_t(found) : 0;
    TriangularFaceArray& faces = mesh->GetFaces();
    for (int i = 0; i < count; ++i) {
        const std::uint16_t face = std::uint16_t(LittleEndian(bytes.data() + std::size_t(i) * 2, 2));
        // A group may name a face that the list does not have; that number is skipped and the rest
        // of the group still applies.
        if (face < faces.GetSize())
            faces[face].SetMaterialIndex(material);
    }
    return 1;
}

// The twelve values are dropped and the vertices stay as stored. Reading them still checks the
// chunk: one with fewer than 48 bytes throws and fails the import.
int ThreeDStudioObject::ParseMeshMatrix()
{
    for (int i = 0; i < 12; ++i)
        ReadFloat();
    return 1;
}

int ThreeDStudioObject::ParseColor(const Chunk3DS& chunk, CColor& color)
{
    // The colour is its chunk's first sub-chunk. A colour stored in another form or cut
    // short keeps the colour as it was; reading goes on at the end of the colour chunk.
    if (chunk.GetEnd() - chunk.GetDataStart() < Chunk3DS::headerSize)
        return 1;
    Chunk3DS sub(&m_file);
    if (!sub.Initialize() || !sub.IsInside(chunk))
        return 1;
    m_dataEnd = sub.GetEnd();
    // The size tests come before the readers, which would throw on a short colour and so fail the
    // import instead of keeping the old colour.
    if (sub.GetID() == ColorFloat && Remaining() >= 12)
        ParseFloatColor(color);
    else if (sub.GetID() == Color24 && Remaining() >= 3)
        ParseColor24(color);
    return 1;
}

void ThreeDStudioObject::ParseFloatColor(CColor& color)
{
    const float red = ReadFloat();
    const float green = ReadFloat();
    const float blue = ReadFloat();
    color.SetRGBColor(red, green, blue);
}

void ThreeDStudioObject::ParseColor24(CColor& color)
{
    const std::uint8_t red = ReadBYTE();
    const std::uint8_t green = ReadBYTE();
    const std::uint8_t blue = ReadBYTE();
    // COLORREF holds red in its lowest byte: red 255, green 128 and blue 0 give 0x0080FF.
    color = COLORREF(red | green << 8 | blue << 16);
}

// Stricter than ParseColor: a sub-chunk with a broken header or one that reaches past its parent
// throws and fails the import. A chunk too short for any sub-chunk just gives 0.
float ThreeDStudioObject::ParsePercentage(const Chunk3DS& chunk)
{
    if (chunk.GetEnd() - chunk.GetDataStart() < Chunk3DS::headerSize)
        return 0.0f;
    Chunk3DS sub(&m_file);
    if (!sub.Initialize() || !sub.IsInside(chunk))
        throw CFileException(CFileException::endOfFile);
    m_dataEnd = sub.GetEnd();
    // Whole percents are signed 16-bit numbers, so 25 becomes 0.25. The float form is returned as
    // stored, without scaling.
    if (sub.GetID() == PercentInt)
        return float(std::int16_t(ReadWORD()) * 0.01);
    if (sub.GetID() == PercentFloat)
        return ReadFloat();
    return 0.0f;
}

// ---- Readers ----

std::uint64_t ThreeDStudioObject::Remaining() const
{
    const std::uint64_t position = m_file.GetPosition();
    // Gives 0 once the position has passed the bound, where the unsigned difference would wrap to
    // a huge count.
    return position < m_dataEnd ? m_dataEnd - position : 0;
}

void ThreeDStudioObject::ReadBytes(void* buffer, std::size_t count)
{
    // The typed readers all come through here. The bound is tested first, so a refused read does
    // not move the file; the second test catches a file that ends before its chunk does.
    if (Remaining() < count || m_file.Read(buffer, count) != count)
        throw CFileException(CFileException::endOfFile, 0, m_file.GetFilePath());
}

std::uint8_t ThreeDStudioObject::ReadBYTE()
{
    unsigned char byte = 0;
    ReadBytes(&byte, 1);
    return byte;
}

std::uint16_t ThreeDStudioObject::ReadWORD()
{
    unsigned char bytes[2];
    ReadBytes(bytes, sizeof bytes);
    return std::uint16_t(LittleEndian(bytes, 2));
}

std::uint32_t ThreeDStudioObject::ReadDWORD()
{
    unsigned char bytes[4];
    ReadBytes(bytes, sizeof bytes);
    return LittleEndian(bytes, 4);
}

float ThreeDStudioObject::ReadFloat()
{
    return FloatFromBits(ReadDWORD());
}

CSVector ThreeDStudioObject::ReadVector()
{
    // Separate statements fix the order of the reads; C++ does not fix the order in which function
    // arguments are evaluated.
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    return CSVector(x, y, z);
}

TriangularFace ThreeDStudioObject::ReadFace()
{
    const std::uint16_t a = ReadWORD();
    const std::uint16_t b = ReadWORD();
    const std::uint16_t c = ReadWORD();
    const std::uint16_t flags = ReadWORD();
    return TriangularFace(a, b, c, flags);
}

std::string ThreeDStudioObject::ReadString(bool mayEndWithChunk)
{
    std::string bytes;
    for (;;) {
        // Without the flag this test is skipped, and ReadBYTE throws at the end of the chunk.
        if (mayEndWithChunk && Remaining() == 0)
            break;
        const char byte = char(ReadBYTE());
        if (byte == '\0')
            break;
        // Bytes beyond the limit are still consumed, because ParseMeshMaterialGroup reads its
        // count right after the name.
        if (bytes.size() < maximumNameLength)
            bytes.push_back(byte);
    }
    // Decoding comes after the cut, so the limit counts stored bytes, not decoded characters.
    return platform::DecodeStoredText(bytes);
}

// ---- Node operations ----

void ThreeDStudioObject::SetSurfaceColor(const CNamedColor& color, int index)
{
    // An index outside the table is ignored.
    if (index >= 0 && index < m_materialColors.GetSize())
        m_materialColors.SetAt(index, color);
}

int ThreeDStudioObject::SaveToUndo()
{
    m_undoStack.Push(new ThreeDStudioObject(*this));
    SaveToExternalUndo();
    return 1;
}

int ThreeDStudioObject::RestoreFromUndo()
{
    return C3DObject::RestoreFromUndo();
}

void ThreeDStudioObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1);
        C3DObject::Serialize(ar);
        ar << m_reserved;
        m_materialColors.Serialize(ar);
        return;
    }
    // The loading order below must match the storing branch field by field, since the archive
    // carries no field names.
    ReadVersionWord(ar, 1);
    C3DObject::Serialize(ar);
    ar >> m_reserved;
    m_materialColors.Serialize(ar);
    for (POSITION pos = m_children.GetHeadPosition(); pos;) {
        C3DObject* child = m_children.GetNext(pos);
        // The kind is checked before the cast because a node's children need not be meshes.
        if (child->IsKindOf(KV_RUNTIME_CLASS(TriangularMeshObject)))
            static_cast<TriangularMeshObject*>(child)->SetMaterialColors(&m_materialColors);
    }
}
