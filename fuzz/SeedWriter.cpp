// Writes the seed corpora of the fuzz targets through the program's own writers, one
// folder a target below the folder given: small, valid inputs of every reader.
//   fuzz_seeds FOLDER
#include "DriverSupport.h"

#include "afx/CMemFile.h"
#include "animation/CAnimationSet.h"
#include "scene/CRotationAnimation.h"
#include "scene/CTranslationAnimation.h"
#include "documentfile/CDocSummaryInfo.h"
#include "document/CKorvaneDoc.h"
#include "image/CMemoryMappedDIB.h"
#include "image/CMipmapImage.h"
#include "imaging/Bitmap.h"
#include "imaging/Dib.h"
#include "imaging/PictureFile.h"
#include "material/CMaterial.h"
#include "path/CBezierControlPoint.h"
#include "path/CBezierPath.h"
#include "dialogs/AppMessageBox.h"
#include "picturedata/CBitmapData.h"
#include "picturedata/CBitmapEffect.h"
#include "picturedata/CBitmapEffectList.h"
#include "scene/C3DObject.h"
#include "scene/CLightObject.h"
#include "scene/CSceneObject.h"
#include "storage/CompoundFile.h"
#include "storage/Storage.h"
#include "storage/StreamFile.h"
#include "text/CStringObject.h"

#include <wx/msgdlg.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using fuzzdrive::Bytes;

namespace {

// Set once by main before the first Write, which places every target's folder below it.
fs::path g_root;

// Writes one seed to the target's folder, replacing a file of that name. A mode of 0 or more
// becomes a single byte in front of the data and tells apart the kinds of input within one target;
// with -1 the file holds the data alone. The clipboard seeds, for example, start with 0, 1 or 2.
void Write(const std::string& target, const std::string& name, const Bytes& bytes, int mode = -1)
{
    const fs::path folder = g_root / target;
    // The stream creates the file but not its folder, so the folder has to exist first; one that
    // is already there is no error.
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    if (mode >= 0)
        out.put(char(mode));
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// As in MFC, WriteObject puts the object's class ahead of its data, so that a reader can create
// the right object. Seeds made by calling Serialize directly hold the data without it.
Bytes Stored(CObject* object)
{
    return fuzzdrive::StoreArchive([&](CArchive& ar) { ar.WriteObject(object); });
}

// A path of three points: (0, 0, 0), (1, 1, 0) and (2, 4, 0).
std::unique_ptr<CBezierPath> Path()
{
    auto path = std::make_unique<CBezierPath>();
    path->SetName("Path");
    for (int i = 0; i < 3; ++i) {
        auto* point = new CBezierControlPoint;
        point->SetPoint(i, i * i, 0.0);
        path->AddPointToList(point);
    }
    return path;
}

// The child is needed beyond the scene's own seeds: main stores GetHeadChild by itself for the
// clipboard and older_scene targets.
std::unique_ptr<CSceneObject> Scene()
{
    auto scene = std::make_unique<CSceneObject>();
    scene->SetName("Scene");
    auto* child = new C3DObject;
    child->SetName("Child");
    scene->AddChild(child);
    return scene;
}

// Five pixels across make rows that need padding in a BMP file: 5 bytes grow to 8 at 8 bits, and
// 15 grow to 16 at 24 bits.
platform::Bitmap Picture(int bits)
{
    platform::Bitmap bitmap;
    bitmap.Create(5, 3, bits);
    return bitmap;
}

Bytes FileBytes(const fs::path& path)
{
    return fuzzdrive::ReadWholeFile(path);
}

// A small 3D Studio file: a material and a one-triangle object.
Bytes ThreeDStudioFile()
{
    // Appends values low byte first, whatever the byte order of the machine. Text includes the
    // terminating zero, so "Red" takes 4 bytes.
    struct Writer {
        Bytes bytes;
        void U16(unsigned v) { bytes.push_back(std::uint8_t(v)), bytes.push_back(std::uint8_t(v >> 8)); }
        void U32(std::uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
        void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
        void Text(const char* s) { bytes.insert(bytes.end(), s, s + std::char_traits<char>::length(s) + 1); }
    };
    // A chunk is a 2-byte id, a 4-byte length and the body. The length counts its own 6-byte
    // header: the 4 bytes of "Red" give a length of 10. Since the length comes before the body,
    // chunks are built from the innermost outwards.
    const auto chunk = [](unsigned id, const Bytes& body) {
        Writer w;
        w.U16(id);
        w.U32(std::uint32_t(body.size() + 6));
        w.bytes.insert(w.bytes.end(), body.begin(), body.end());
        return w.bytes;
    };
    const auto join = [](std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    Writer name, colour, vertices, faces, group, objectName;
    name.Text("Red");
    colour.F32(1), colour.F32(0), colour.F32(0);
    vertices.U16(3);
    for (float v : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f})
        vertices.F32(v);
    // One face, made of vertices 0, 1 and 2, with a closing word. The nested 0x4130 chunk follows
    // these 10 bytes inside the same 0x4120 chunk.
    faces.U16(1), faces.U16(0), faces.U16(1), faces.U16(2), faces.U16(7);
    // The group refers to its material by name, so this text must match the one in the material
    // chunk. It then lists one face, number 0.
    group.Text("Red"), group.U16(1), group.U16(0);
    objectName.Text("Wedge");
    const Bytes material = chunk(0xAFFF, join({chunk(0xA000, name.bytes), chunk(0xA020, chunk(0x0010, colour.bytes))}));
    const Bytes mesh = chunk(0x4100, join({chunk(0x4110, vertices.bytes),
                                           chunk(0x4120, join({faces.bytes, chunk(0x4130, group.bytes)}))}));
    const Bytes object = chunk(0x4000, join({objectName.bytes, mesh}));
    // The material chunk takes 40 bytes and the object chunk 92; with the two enclosing headers
    // the file comes to 144 bytes.
    return chunk(0x4D4D, chunk(0x3D3D, join({material, object})));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    g_root = argv[1];

    // Objects of the archive format.
    const std::unique_ptr<CBezierPath> path = Path();
    const std::unique_ptr<CSceneObject> scene = Scene();
    CAnimationSet animations;
    animations.SetName("Spin");
    CStringObject text;
    text.SetName("Text");
    CLightObject light;
    CBitmapData settings;
    CBitmapEffectList effects;
    // A name without a registered class, or whose object is no CBitmapEffect, is passed over, so
    // the list holds just the effects that could be created.
    for (const char* name : {"CBlurEffect", "CReduceNoiseEffect", "CBrightnessEffect", "CEmbossEffect", "CFlipEffect",
                             "CPosterizeEffect", "CAddNoiseEffect", "CHueEffect", "CGammaCorrectEffect"})
        if (const CRuntimeClass* cls = CRuntimeClass::FromName(name))
            if (auto* effect = dynamic_cast<CBitmapEffect*>(cls->CreateObject()))
                effects.AddTail(effect);
    std::vector<std::uint8_t> pixels(16, 0x40);
    CMipmapImage mipmap(4.0f, 4.0f, int(pixels.size()), pixels);

    Write("archive", "path", Stored(path.get()));
    Write("archive", "scene", Stored(scene.get()));
    Write("archive", "animation-set", Stored(&animations));
    Write("archive", "text", Stored(&text));
    Write("archive", "light", Stored(&light));
    Write("archive", "picture-settings", Stored(&settings));
    Write("archive", "effects", Stored(&effects));
    Write("archive", "mipmap", Stored(&mipmap));

    // The two scene seeds differ in form: mode 0 is a whole object with its class, mode 1 is what
    // SelectionSerialize writes.
    Write("scene", "root", Stored(scene.get()), 0);
    Write("scene", "selection", fuzzdrive::StoreArchive([&](CArchive& ar) { scene->SelectionSerialize(ar); }), 1);
    // Clipboard payloads: objects, one animation, an animation list.
    Write("clipboard", "group", Stored(scene->GetHeadChild()), 0);
    Write("clipboard", "text", Stored(&text), 0);
    {
        CRotationAnimation turn;
        CTranslationAnimation move;
        Write("clipboard", "animation", Stored(&turn), 1);
        // Declared after the two animations whose addresses it receives, so it is destroyed before
        // them.
        CAnimationList list;
        list.AddTail(&turn);
        list.AddTail(&move);
        Write("clipboard", "animation-list", fuzzdrive::StoreArchive([&](CArchive& ar) { list.Serialize(ar); }), 2);
    }
    Write("older_scene", "node", Stored(scene->GetHeadChild()));
    Write("older_scene", "drawing-object", Bytes{0xFF, 0xFF, 0x04, 0x00, 0x0D, 0x00, 'D', 'r', 'a', 'w', 'i', 'n', 'g',
                                                 'O', 'b', 'j', 'e', 'c', 't'});

    // Library items and materials, written as the library writes them.
    const fs::path scratch = fuzzdrive::TempPath("seed");
    // The first entry spells out the pair type, so that pointers to three different classes can
    // share the list as CNamedObject pointers.
    for (auto [item, name] : {std::pair<CNamedObject*, const char*>{path.get(), "path.kvp"},
                              {&animations, "animation.kva"}, {scene.get(), "scene.kvt"}}) {
        item->SaveAs(scratch.c_str());
        // Compared as a std::string below, because == on two char pointers would compare
        // addresses. The scene's file serves a second target as well.
        Write("library_item", name, FileBytes(scratch));
        if (std::string(name) == "scene.kvt")
            Write("compound_file", "library-item", FileBytes(scratch));
    }
    CMaterial material;
    material.SetName("Gold");
    // Without this check a failed save could pass off the scene file still in the scratch path as
    // a material.
    if (material.SaveAs(scratch.c_str()))
        Write("material", "gold.kvm", FileBytes(scratch));
    {
        // The library folders: a material category, an animation category and the paths.
        Bytes folders;
        // Appends one record: the kind, the category's length in one byte, the category, the
        // file's length in two bytes with the low one first, and the file. A file of 300 bytes
        // gives the length bytes 44 and 1. The category can therefore have at most 255 characters
        // and the file at most 65535 bytes. An item that cannot be saved adds nothing.
        const auto record = [&](std::uint8_t kind, const std::string& category, CNamedObject* item) {
            if (!item->SaveAs(scratch.c_str()))
                return;
            const Bytes bytes = FileBytes(scratch);
            folders.push_back(kind);
            folders.push_back(std::uint8_t(category.size()));
            folders.insert(folders.end(), category.begin(), category.end());
            folders.push_back(std::uint8_t(bytes.size() & 0xFF));
            folders.push_back(std::uint8_t(bytes.size() >> 8));
            folders.insert(folders.end(), bytes.begin(), bytes.end());
        };
        record(0, "Metals", &material);
        record(1, "Spins", &animations);
        record(2, "", path.get());
        Write("library_folders", "three-folders", folders);
    }
    {
        // Counts and numbered sections agree and numbering starts at 0: Palette Count=1 goes with
        // Palette Number 0, and its Color Count=2 with Color Number 0 and 1. Change them together
        // to keep the seed valid.
        const std::string profile = "[Tip]\nStartUp=1\nFilePos=0\n[Custom Colors]\nColor Number 0=255\n[Palettes]\n"
                                    "Palette Count=1\nCurrent Palette=8\n[Palettes/Palette Number 0]\nName=Mine\n"
                                    "Color Count=2\nColor Number 0=255\nColor Number 1=65280\n[Colors]\n"
                                    "Current Material Group=0\nCurrent Light Group=0\n[Colors/User Defined Colors]\n"
                                    "Color Count=1\n[Colors/User Defined Colors/Color Number 0]\nName=Mine\n";
        Write("profile", "start.ini", Bytes(profile.begin(), profile.end()));
    }
    {
        auto file = platform::CompoundFile::Create(scratch.string());
        file->Root().CreateStream("Contents")->Write("abc", 3);
        file->Root().CreateStorage("Sub").CreateStream("Inner")->Write("de", 2);
        // The tree has to be committed before the scratch file is read back as a seed.
        file->Commit();
    }
    Write("compound_file", "tree", FileBytes(scratch));

    Write("three_d_studio", "wedge.3ds", ThreeDStudioFile());

    // Pictures.
    for (auto [format, name] : {std::pair{platform::PictureFormat::Png, "png"}, {platform::PictureFormat::Gif, "gif"},
                                {platform::PictureFormat::Jpeg, "jpeg"}, {platform::PictureFormat::Tiff, "tiff"},
                                {platform::PictureFormat::Pcx, "pcx"}, {platform::PictureFormat::Tga, "tga"},
                                {platform::PictureFormat::Psd, "psd"}, {platform::PictureFormat::Bmp, "bmp"}}) {
        std::vector<std::uint8_t> bytes;
        // A format that cannot be written from the 24-bit picture gets no seed; the others still
        // do.
        if (platform::SavePictureToMemory(Picture(24), format, 0, 0, bytes))
            Write("picture", name, bytes, 0);
    }
    Write("dib", "bmp-8", platform::BitmapToBmpFile(Picture(8)), 1);
    Write("dib", "bmp-24", platform::BitmapToBmpFile(Picture(24)), 1);
    {
        CMemoryMappedDIB dib;
        dib.Create(3, 2, 0, 0, 24, "");
        Write("dib", "stored", fuzzdrive::StoreArchive([&](CArchive& ar) { dib.Serialize(ar); }), 0);
    }
    Write("mipmap", "stored", fuzzdrive::StoreArchive([&](CArchive& ar) { mipmap.Serialize(ar); }), 0);
    {
        CMemFile file;
        mipmap.Save(&file);
        Bytes bytes(std::size_t(file.GetLength()));
        // Save leaves the position behind what it wrote, so the file is rewound before reading;
        // otherwise Read would start at the end. The summary below needs the same.
        file.SeekToBegin();
        file.Read(bytes.data(), bytes.size());
        Write("mipmap", "file", bytes, 1);
    }

    // Property sets, picture settings, effect lists.
    {
        CDocSummaryInfo summary;
        summary.SetTitle("Title");
        summary.SetAuthor("Author");
        summary.SetComments("");
        CMemFile file;
        summary.WriteToStream(file);
        Bytes bytes(std::size_t(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), bytes.size());
        Write("property_set", "summary", bytes, 1);
        // The same bytes go out under both modes, so each way of reading starts from a valid
        // property set.
        Write("property_set", "summary-as-set", bytes, 0);
    }
    Write("picture_settings", "default", fuzzdrive::StoreArchive([&](CArchive& ar) { settings.Serialize(ar); }));
    Write("effect_list", "every-kind", fuzzdrive::StoreArchive([&](CArchive& ar) { effects.Serialize(ar); }));

    // Documents: one saved by the document itself, and a file holding a selection.
    {
        // Answers any message box with OK while the document works, so that the program does not
        // stop to wait for a user. The empty answerer at the end of the block takes this one away
        // again.
        SetMessageBoxAnswerer([](const std::string&, long) { return wxOK; });
        CKorvaneDoc doc;
        doc.OnNewDocument();
        auto* child = new C3DObject;
        child->SetName("Child");
        doc.GetScene()->AddChild(child);
        auto* string = new CStringObject;
        string->SetName("Text");
        doc.GetScene()->AddChild(string);
        if (doc.DoSave(scratch.string(), true))
            Write("document", "scene.kvn", FileBytes(scratch));
        // Stores just the child, which the scene still holds, and not the text beside it. The
        // bytes then become the Contents stream of a new compound file. That file reuses the
        // scratch path, so the saved document has to be read before this point.
        const Bytes selection = fuzzdrive::StoreArchive([&](CArchive& ar) { doc.SerializeSelection(ar, child); });
        auto file = platform::CompoundFile::Create(scratch.string());
        file->Root().CreateStream("Contents")->Write(selection.data(), selection.size());
        file->Commit();
        Write("document", "selection.kvn", FileBytes(scratch));
        SetMessageBoxAnswerer({});
    }
    return 0;
}
