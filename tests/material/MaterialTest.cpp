/*
 * Tests how a CMaterial is stored, loaded, copied and compared. Gold builds one material in
 * memory, and GoldCommon and GoldGL spell out the bytes expected for its two streams, so these
 * three and ExpectGold must change together. The tests run it through archives and compound files,
 * then turn to preloaded, damaged and missing files, and watch the flags, which record whether a
 * material is defined, loaded or temporary. A recurring point is that loading can be put off:
 * Preload notes the path and a name, and a later accessor reads the file and replaces what the
 * material held.
 */
#include "material/CMaterial.h"

#include "image/CMipmapImage.h"
#include "imaging/PictureFile.h"
#include "storage/CompoundFile.h"
#include "storage/StreamFile.h"
#include "support/ArchiveBytes.h"
#include "support/OffscreenGL.h"
#include "support/OleStreams.h"
#include "support/TestPaths.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

using test::ByteWriter;
using test::Bytes;
namespace fs = std::filesystem;

namespace {

// A colour as stored: version 2, the RGB part (version 1, blend part, red, green,
// blue) and the two transparency terms.
ByteWriter& Color(ByteWriter& w, float r, float g, float b, float alpha)
{
    // Alpha is stored as a transparency, 1 - alpha: 1.0 becomes 0.0 and the 0.5 of Gold's diffuse
    // colour stays 0.5. The nine values take 36 bytes.
    return w.u32(2).u32(1).u32(1).f32(0.0f).f32(r).f32(g).f32(b).f32(0.0f).f32(1.0f - alpha);
}

// The values differ from those of a cleared material (diffuse red 0.75 against 0.5, shininess 32
// against 64), so a field that was reset or not read shows up. The numbers are exact in binary, so
// tests can compare them with plain equality.
CMaterial Gold()
{
    CMaterial m;
    m.SetName("Gold");
    m.SetDisplayName("Shown");
    CGLColor color;
    CColor diffuse;
    diffuse.SetColor(0.75f, 0.5f, 0.25f, 0.5f);
    color.SetDiffuseColor(diffuse);
    color.SetShininess(32.0f);
    m.SetGLColor(color);
    CGLTexture texture;
    texture.SetName("Bricks");
    m.SetGLTexture(texture);
    CGLTextureParameters parameters;
    parameters.SetApplicationMethod(0);
    parameters.SetQuality(1);
    parameters.SetRepeatRate(4.0);
    m.SetGLTextureParameters(parameters);
    // This is the one flag set on Gold, so its stored flags word equals CMaterial::temporary.
    m.SetTemporary();
    return m;
}

// "MaterialCommon" of Gold with the given flags word.
Bytes GoldCommon(std::uint32_t flags)
{
    // The closing u16(0) is the archive's tag for a null object: Gold has no preview. With a
    // preview, the image object stands in this place.
    return ByteWriter().u32(1).u32(1).str("Shown").str("Gold").u32(flags).u16(0);
}

// "MaterialGL" of Gold.
Bytes GoldGL()
{
    ByteWriter w;
    w.u32(1).u32(2);
    // Gold sets only the second of these four colours, the diffuse one; the others are the
    // defaults of a new CGLColor.
    Color(w, 0.5f, 0.5f, 0.5f, 1.0f);
    Color(w, 0.75f, 0.5f, 0.25f, 0.5f);
    Color(w, 0.0f, 0.0f, 0.0f, 1.0f);
    Color(w, 0.5f, 0.5f, 0.5f, 1.0f);
    w.f32(32.0f);
    w.u32(1).u32(1).str("").str("Bricks").u32(0).u16(0); // texture without a picture
    w.u32(1).u32(0).u32(0).u32(0).u32(1).f64(4.0); // texture parameters
    return w;
}

// A compound file holding exactly these streams.
void WriteMaterialFile(const fs::path& path, const std::map<std::string, Bytes>& streams)
{
    const auto file = platform::CompoundFile::Create(path);
    for (const auto& [name, bytes] : streams)
        file->Root().CreateStream(name)->Write(bytes.data(), bytes.size());
    file->Commit();
}

void ExpectGold(CMaterial& m)
{
    EXPECT_EQ(m.GetName(), "Gold");
    EXPECT_EQ(m.GetDisplayName(), "Shown");
    const CGLColor color = m.GetGLColor();
    EXPECT_EQ(color.GetDiffuseColor().GetRed(), 0.75f);
    EXPECT_EQ(color.GetDiffuseColor().GetAlpha(), 0.5f);
    EXPECT_EQ(color.GetShininess(), 32.0f);
    EXPECT_EQ(m.GetGLTexture()->GetName(), "Bricks");
    EXPECT_EQ(m.GetGLTextureParameters()->GetApplicationMethod(), 0u);
    EXPECT_EQ(m.GetGLTextureParameters()->GetQuality(), 1u);
    EXPECT_EQ(m.GetGLTextureParameters()->GetRepeatRate(), 4.0);
}

bool IsResetColor(const CGLColor& color)
{
    return color.GetDiffuseColor().GetRed() == 0.5f && color.GetShininess() == 64.0f;
}

} // namespace

TEST(CMaterial, NewMaterialIsClearedAndNamed)
{
    CMaterial m;
    EXPECT_EQ(m.GetName(), "New Material");
    EXPECT_EQ(m.GetFilename(), "");
    EXPECT_EQ(m.GetFlags(), 0u);
    EXPECT_TRUE(IsResetColor(m.GetGLColor()));
    // Made in memory, it never becomes loaded and keeps what it was given.
    CMaterial gold = Gold();
    EXPECT_EQ(gold.EnsureLoaded(), 0);
    // An empty path is refused before anything is reset, whereas a failed load from a missing file
    // clears the material.
    EXPECT_EQ(gold.Load(""), 0);
    ExpectGold(gold);
    EXPECT_EQ(gold.IsLoaded(), 0);
}

TEST(CMaterial, StreamsStoreByteForByte)
{
    CMaterial gold = Gold();
    EXPECT_EQ(test::Store([&](CArchive& ar) { gold.SerializeCommon(ar); }), GoldCommon(CMaterial::temporary));
    EXPECT_EQ(test::Store([&](CArchive& ar) { gold.SerializeGL(ar); }), GoldGL());

    // Inside another archive: version, the names, then both stream contents.
    const Bytes whole = ByteWriter()
                            .u32(1)
                            .u32(1)
                            .str("Shown")
                            .str("Gold")
                            .append(GoldCommon(CMaterial::temporary))
                            .append(GoldGL());
    EXPECT_EQ(test::Store([&](CArchive& ar) { gold.Serialize(ar); }), whole);
    CMaterial back;
    EXPECT_EQ(test::Load(whole, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    ExpectGold(back);
    EXPECT_EQ(back.IsTemporary(), 1);
}

TEST(CMaterial, SavedFileLoadsBackEqualAndHasBothStreams)
{
    test::TempDir dir;
    const fs::path path = dir / "Gold.kvm";
    CMaterial gold = Gold();
    // Save writes to the name the material already has; SaveAs supplies one and keeps it only if
    // the save works.
    EXPECT_EQ(gold.Save(), 0); // no file name yet
    ASSERT_EQ(gold.SaveAs(path.c_str()), 1);
    EXPECT_EQ(gold.GetFilename(), path.string());
    EXPECT_EQ(gold.IsLoaded(), 1);
    EXPECT_EQ(gold.IsTemporary(), 0);

    // The flags word is stored as it was when the save began.
    EXPECT_EQ(test::OleStreamHex(path, "MaterialCommon"), test::PlainHex(GoldCommon(CMaterial::temporary)));
    EXPECT_EQ(test::OleStreamHex(path, "MaterialGL"), test::PlainHex(GoldGL()));

    CMaterial loaded;
    ASSERT_EQ(loaded.Load(path.c_str()), 1);
    ExpectGold(loaded);
    EXPECT_EQ(loaded.GetFilename(), path.string());
    // The stored word has temporary set, yet it is gone here: a load from a file ends with just
    // defined and loaded, unlike Serialize on its own.
    EXPECT_EQ(loaded.GetFlags(), std::uint32_t(CMaterial::defined | CMaterial::loaded));
    // RootStorage is static, so a value left behind by this load would be seen by later ones.
    EXPECT_EQ(CNamedObject::RootStorage, nullptr);
}

TEST(CMaterial, PreloadReadsNothingUntilFirstUse)
{
    test::TempDir dir;
    const fs::path path = dir / "Red 001.kvm";
    CMaterial preloaded;
    ASSERT_EQ(preloaded.Preload(path.c_str()), 1); // the file does not exist yet
    EXPECT_EQ(preloaded.GetName(), "Red 001");
    EXPECT_EQ(preloaded.GetFlags(), std::uint32_t(CMaterial::defined));

    WriteMaterialFile(path, {{"MaterialCommon", GoldCommon(0)}, {"MaterialGL", GoldGL()}});
    // GetName does not load, so the name is still the one from the path; the file itself says
    // Gold.
    EXPECT_EQ(preloaded.GetName(), "Red 001");
    EXPECT_EQ(preloaded.IsLoaded(), 0);
    EXPECT_EQ(preloaded.GetGLColor().GetShininess(), 32.0f); // the first accessor reads the file
    EXPECT_EQ(preloaded.IsLoaded(), 1);
    ExpectGold(preloaded); // the names now come from the file's contents

    EXPECT_EQ(CMaterial().Preload(""), 0);
    CMaterial nameless;
    // Nothing stands before the extension, so there is no name to take and the path is refused
    // too.
    EXPECT_EQ(nameless.Preload((dir / ".kvm").c_str()), 0);
    EXPECT_EQ(nameless.GetFilename(), "");
    EXPECT_EQ(nameless.IsDefined(), 0);
}

TEST(CMaterial, VanishedFileLeavesAClearedUndefinedMaterial)
{
    test::TempDir dir;
    CMaterial m;
    ASSERT_EQ(m.Preload((dir / "Gone.kvm").c_str()), 1);
    // This accessor starts the load that fails; the checks below depend on it, since until then
    // the material counts as defined and is named Gone.
    EXPECT_TRUE(IsResetColor(m.GetGLColor()));
    EXPECT_EQ(m.IsDefined(), 0);
    EXPECT_EQ(m.IsLoaded(), 0);
    EXPECT_EQ(m.GetName(), "New Material");
}

TEST(CMaterial, MadeCurrentWithoutLoadingTriesNoFile)
{
    // A walk that may only read what it shares (a band of a frame drawn on several
    // threads) makes a material current as it stands; any other walk loads it first. A
    // load of a file that is gone undefines the material, so the flag tells whether a
    // load was tried.
    test::OffscreenGL gl(4, 4);
    test::TempDir dir;
    CMaterial m;
    ASSERT_EQ(m.Preload((dir / "Gone.kvm").c_str()), 1);
    EXPECT_EQ(m.GLMakeCurrent(CVector(1.0, 1.0, 1.0), 0, 0, false), 1);
    EXPECT_EQ(m.IsDefined(), 1);
    EXPECT_EQ(m.IsLoaded(), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    m.GLMakeCurrent(CVector(1.0, 1.0, 1.0), 0, 0);
    EXPECT_EQ(m.IsDefined(), 0);
    EXPECT_EQ(m.IsLoaded(), 0);
}

TEST(CMaterial, DamagedFilesStillLoadAsFarAsTheyRead)
{
    test::TempDir dir;
    const Bytes common = GoldCommon(0);
    const Bytes gl = GoldGL();
    // Replaces the first four bytes, the version, and keeps the rest, so a refusal can come from
    // the version alone.
    const Bytes version2 = ByteWriter().u32(2).append(Bytes(common.begin() + 4, common.end()));
    struct Case {
        const char* what;
        std::map<std::string, Bytes> streams;
        const char* name;
        bool glRead;
    };
    // The streams are read independently, so damage to one leaves the other usable. Cutting 3
    // bytes off the common stream removes the u16 and one byte of the flags, which come after both
    // names. The 30 bytes of GL data are two leading words of 8 bytes and 22 bytes of the first
    // 36-byte colour, so the shininess at offset 152 is not reached.
    const Case cases[] = {
        {"no GL stream", {{"MaterialCommon", common}}, "Gold", false},
        {"no common stream", {{"MaterialGL", gl}}, "New Material", true},
        {"empty streams", {{"MaterialCommon", {}}, {"MaterialGL", {}}}, "New Material", false},
        {"common version 2", {{"MaterialCommon", version2}, {"MaterialGL", gl}}, "New Material", true},
        {"truncated common", {{"MaterialCommon", Bytes(common.begin(), common.end() - 3)}}, "Gold", false},
        {"truncated GL", {{"MaterialGL", Bytes(gl.begin(), gl.begin() + 30)}}, "New Material", false},
        {"no streams at all", {}, "New Material", false},
    };
    for (const Case& c : cases) {
        const fs::path path = dir / "Damaged.kvm";
        WriteMaterialFile(path, c.streams);
        CMaterial m;
        // A result of 1 means the file could be opened, not that its streams were complete.
        EXPECT_EQ(m.Load(path.c_str()), 1) << c.what;
        EXPECT_EQ(m.GetName(), c.name) << c.what;
        EXPECT_EQ(m.GetGLColor().GetShininess(), c.glRead ? 32.0f : 64.0f) << c.what;
        EXPECT_EQ(m.IsLoaded(), 1) << c.what;
    }
}

TEST(CMaterial, NonCompoundAndMissingFiles)
{
    test::TempDir dir;
    const fs::path flat = dir / "flat.kvm";
    {
        std::ofstream out(flat, std::ios::binary);
        out << "not a compound file";
    }
    CMaterial m = Gold();
    EXPECT_EQ(m.LoadMaterial(flat.c_str()), 1); // an empty "New Material"
    EXPECT_EQ(m.GetName(), "New Material");
    EXPECT_TRUE(IsResetColor(m.GetGLColor()));
    EXPECT_EQ(fs::file_size(flat), 19u); // loading never writes

    CMaterial missing = Gold();
    // The load fails and still wipes Gold: a caller can't count on the old contents after a 0.
    EXPECT_EQ(missing.Load((dir / "missing.kvm").c_str()), 0);
    EXPECT_EQ(missing.GetName(), "New Material");
    EXPECT_EQ(missing.IsDefined(), 0);
    EXPECT_FALSE(fs::exists(dir / "missing.kvm"));

    CMaterial unsaved = Gold();
    // A failed save leaves the material as it was: no file name is taken and temporary stays set.
    EXPECT_EQ(unsaved.SaveAs((dir / "no-such-folder" / "x.kvm").c_str()), 0);
    EXPECT_EQ(unsaved.GetFilename(), "");
    EXPECT_EQ(unsaved.IsTemporary(), 1);
}

TEST(CMaterial, CopiesAndClear)
{
    test::TempDir dir;
    CMaterial gold = Gold();
    ASSERT_EQ(gold.SaveAs((dir / "Gold.kvm").c_str()), 1);
    CMaterial copy(gold);
    CMaterial assigned;
    assigned = gold;
    std::unique_ptr<CMaterial> duplicate(gold.Duplicate());
    for (CMaterial* c : {&copy, &assigned, duplicate.get()}) {
        ExpectGold(*c);
        EXPECT_EQ(c->GetFilename(), gold.GetFilename());
        EXPECT_EQ(c->GetFlags(), gold.GetFlags());
    }

    // Clear resets the name, path, flags and colour but not the texture or its parameters, so a
    // cleared material can differ from a new one.
    gold.Clear();
    EXPECT_EQ(gold.GetName(), "New Material");
    EXPECT_EQ(gold.GetFilename(), "");
    EXPECT_EQ(gold.GetFlags(), 0u);
    EXPECT_TRUE(IsResetColor(gold.GetGLColor()));
    EXPECT_EQ(gold.GetGLTexture()->GetName(), "Bricks"); // the texture stays
    EXPECT_EQ(gold.GetGLTextureParameters()->GetRepeatRate(), 4.0);
}

TEST(CMaterial, GLEquivalence)
{
    CMaterial a = Gold();
    CMaterial b = Gold();
    b.SetName("Other name");
    CGLTextureParameters scaled = *b.GetGLTextureParameters();
    scaled.SetScaleWithObject();
    b.SetGLTextureParameters(scaled);
    EXPECT_EQ(a.IsGLEquivalent(b), 1); // names and the scale flag do not count

    CMaterial shinier = Gold();
    CGLColor color = shinier.GetGLColor();
    color.SetShininess(33.0f);
    shinier.SetGLColor(color);
    CMaterial seeThrough = Gold();
    // color is read afresh from seeThrough, so the shininess of 33 set above does not come along
    // and only the specular colour differs.
    color = seeThrough.GetGLColor();
    CColor specular = color.GetSpecularColor();
    specular.SetFirstTransparencyTerm(0.25f);
    color.SetSpecularColor(specular);
    seeThrough.SetGLColor(color);
    CMaterial repeated = Gold();
    CGLTextureParameters parameters = *repeated.GetGLTextureParameters();
    parameters.SetRepeatRate(2.0);
    repeated.SetGLTextureParameters(parameters);
    CMaterial otherTexture = Gold();
    CGLTexture texture;
    // Differs from Bricks in case alone: texture names are compared case-sensitively.
    texture.SetName("bricks");
    otherTexture.SetGLTexture(texture);
    for (const CMaterial* other : {&shinier, &seeThrough, &repeated, &otherTexture})
        EXPECT_EQ(a.IsGLEquivalent(*other), 0) << other->GetName();

    EXPECT_EQ(a.IsGLEquivalentTexture(*b.GetGLTexture()), 1);
    EXPECT_EQ(a.IsGLEquivalentTexture(texture), 0);
}

TEST(CMaterial, KeepsItsPreviewThroughFilesAndCopies)
{
    test::TempDir dir;
    const fs::path path = dir / "Gold.kvm";
    // A 100 x 100 preview picture as a PNG file in memory.
    platform::Bitmap picture;
    ASSERT_TRUE(picture.Create(100, 100, 24));
    picture.RowFromTop(0)[2] = 255; // top-left pixel red
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(platform::SavePictureToMemory(picture, platform::PictureFormat::Png, 24, 0, png));

    CMaterial gold = Gold();
    // The material takes over the image and deletes it later.
    gold.SetPreview(new CMipmapImage(100.0f, 100.0f, int(png.size()), png));
    // The same as GoldCommon up to the flags; then the null tag gives way to the class description
    // and the image. The byte count of the PNG stands between the two 100.0 sizes, and the PNG
    // bytes come last.
    const Bytes common = ByteWriter()
                             .u32(1)
                             .u32(1)
                             .str("Shown")
                             .str("Gold")
                             .u32(CMaterial::temporary)
                             .newClass("CMipmapImage", 1)
                             .u32(1)
                             .u32(CMipmapImage::deleteBuffer)
                             .f32(100.0f)
                             .u32(std::uint32_t(png.size()))
                             .f32(100.0f)
                             .append(Bytes(png.begin(), png.end()));
    // Has to come before SaveAs, which clears the temporary flag expected in these bytes.
    EXPECT_EQ(test::Store([&](CArchive& ar) { gold.SerializeCommon(ar); }), common);
    ASSERT_EQ(gold.SaveAs(path.c_str()), 1);

    CMaterial loaded;
    ASSERT_EQ(loaded.Load(path.c_str()), 1);
    const CMipmapImage* preview = loaded.GetPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(Bytes(preview->GetMemoryBuffer(), preview->GetMemoryBuffer() + preview->GetSize()),
              Bytes(png.begin(), png.end()));
    // Reading the stream again replaces the preview held.
    EXPECT_EQ(test::Load(common, [&](CArchive& ar) { loaded.SerializeCommon(ar); }), 0u);
    ASSERT_TRUE(loaded.GetPreview());

    // A copy has a preview of its own.
    CMaterial copy;
    copy = loaded;
    ASSERT_TRUE(copy.GetPreview());
    // Each material deletes its own preview, so a shared pointer would be freed twice.
    EXPECT_NE(copy.GetPreview(), loaded.GetPreview());
    EXPECT_EQ(copy.GetPreview()->GetSize(), loaded.GetPreview()->GetSize());

    loaded.Clear();
    EXPECT_EQ(loaded.GetPreview(), nullptr);
    EXPECT_EQ(CMaterial::GetPreviewSize().cx, 100);
}
