// Documents of versions 1 to 8, written by the older program, each read from a hand-made
// contents stream: which items each version holds and what the document takes from them.
#include "DocumentFixture.h"

#include "program/ProgramGlobals.h"
#include "support/OlderNodeBytes.h"

#include "material/CMaterial.h"
#include "material/CSurfaceMaterial.h"

#include "afx/CArchive.h"

using test::ByteWriter;
using test::Bytes;

namespace {

// The older scene root: a node in the third older layout without children, then the
// scene's version 3 part without lights or saved views.
Bytes OlderScene()
{
    ByteWriter w;
    w.u32(3).append(test::OlderNodeBody(3, "Box", 0, CVector(1, 1, 1), CVector(0, 0, 0), ByteWriter().u16(0),
                                        test::OldTexture{0, "", 0, "", 0, 1.0, 0}));
    w.u32(3).f32(0.0f).f32(0.0f).f32(0.5f).f32(1.0f).u32(0).f32(0.2f).f32(0.2f).f32(0.2f).f32(1.0f);
    w.u16(0).u16(0);
    return w;
}

// The contents of a document of an older version, item by item in the order the older
// readers take them; `program` is the program version of versions 4 and above.
Bytes OlderContents(std::uint32_t version, std::uint32_t program)
{
    // Each item is written with an explicitly typed value because the width in the stream follows
    // the C++ type: a plain int or float in place of a uint32 or double could shift every item
    // after it.
    return test::Store([&](CArchive& ar) {
        // The second word is 0 for a whole document. The selection test below writes 1 in the same
        // place to get a clipboard archive.
        ar << version << std::uint32_t(0);
        if (version >= 4)
            ar << program;
        // Versions 1 to 7 have these two words between the header and the flags. A reader that
        // left them out for version 7, or took them for version 8, would be eight bytes out of
        // step for the rest of the stream.
        if (version <= 7)
            ar << std::uint32_t(0xAAAA) << std::uint32_t(0xBBBB);
        // A flag that a new document does not have by chance of the test's other values, so that
        // IsTemplateMode shows the flags were read from the right place.
        ar << std::uint32_t(CKorvaneDoc::kTemplateMode);
        ar << std::uint32_t(2) << std::int32_t(0) << 1.5 << 1.5; // the edit view's state
        // Versions 1 and 2 hold three cameras, each after its own index, before the scene. From
        // version 3 on the scene follows the view state directly.
        if (version <= 2) {
            for (int i = 0; i < 3; ++i) {
                ar << std::uint32_t(i);
                CCameraObject().Serialize(ar);
            }
        }
        const Bytes scene = OlderScene();
        ar.Write(scene.data(), scene.size());
        // The 640 is what separates the versions in the width column: versions 1 and 2 hold no
        // extents, so the table expects 300 for them.
        if (version >= 3) {
            ExtentObject extents;
            extents.SetUnits(ExtentObject::pixels);
            extents.SetDefinedExtents(CSVector2D(640.0f, 480.0f));
            extents.Serialize(ar);
        }
        // Three doubles here, but from version 6 on the third item is a 32-bit drawing mode. 0.3
        // and 12.0 come back as the pan and rotation increments; no check looks at 99.0, which
        // only has to be consumed.
        if (version == 4 || version == 5)
            ar << 0.3 << 12.0 << 99.0;
        if (version == 5)
            ar << std::uint32_t(5); // with the older fast-render bit: drawn rendered
        // ExtentsBox is expected back as motionBox, unlike the motionRender of versions 1 to 5, so
        // the check shows that the mode came from the stream.
        if (version >= 6)
            ar << 0.3 << 12.0 << std::uint32_t(CDrawingParameters::ExtentsBox);
        // Version 6 stores the picture's name and folder as two bare strings, while versions 7 and
        // 8 store whole settings objects. The names "frame" and "seven" tell which of the two
        // forms was read.
        if (version == 6)
            ar << std::string("frame") << std::string("/pictures");
        if (version >= 7) {
            CBitmapData settings;
            settings.m_fileName = "seven";
            settings.Serialize(ar);
            CPrintData().Serialize(ar);
        }
        if (version == 8)
            ar.WriteCount(0); // the effect list
    });
}

} // namespace

// Each row is loaded into a fresh document, so no value can carry over from the row before. A row
// fails if bytes are left over, if a message is logged, or if a value differs from the one stored
// or, for items the version does not hold, from the default.
TEST(OlderDocument, EachVersionReadsItsOwnItemsAndKeepsTheRestAsNew)
{
    // The first two fields build the stream and the others are the expected results. For versions
    // 1 to 3 the program field is 0 and is never written.
    struct Case {
        std::uint32_t version;
        std::uint32_t program;
        double pan;
        double rotation;
        int motionMode;
        float width;
        const char* pictureName;
        // Versions 1 to 3 carry no program version and are expected to count as 0x20000. Version 4
        // is given 0x10000 to show that a stored value is taken as it is.
        std::uint32_t fileVersion;
    } cases[] = {
        {1, 0, 0.1, 5.0, CKorvaneDoc::motionRender, 300.0f, "", 0x20000},
        {2, 0, 0.1, 5.0, CKorvaneDoc::motionRender, 300.0f, "", 0x20000},
        {3, 0, 0.1, 5.0, CKorvaneDoc::motionRender, 640.0f, "", 0x20000},
        {4, 0x10000, 0.3, 12.0, CKorvaneDoc::motionRender, 640.0f, "", 0x10000},
        {5, 0x20000, 0.3, 12.0, CKorvaneDoc::motionRender, 640.0f, "", 0x20000},
        {6, 0x20000, 0.3, 12.0, CKorvaneDoc::motionBox, 640.0f, "frame", 0x20000},
        {7, 0x20000, 0.3, 12.0, CKorvaneDoc::motionBox, 640.0f, "seven", 0x20000},
        {8, 0x20000, 0.3, 12.0, CKorvaneDoc::motionBox, 640.0f, "seven", 0x20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version);
        doctest::MessageLog log;
        CKorvaneDoc doc;
        doc.SetWorkingTime(0.0);
        EXPECT_EQ(test::Load(OlderContents(c.version, c.program), [&](CArchive& ar) { doc.Serialize(ar); }), 0u)
            << "every item read, none left";
        EXPECT_TRUE(log.Texts().empty());
        EXPECT_TRUE(doc.IsTemplateMode()) << "the flags";
        // Exact comparison of doubles works here because 0.3 is stored and read back as the same
        // eight bytes, with no arithmetic in between.
        EXPECT_EQ(doc.GetPanIncrement(), c.pan);
        EXPECT_EQ(doc.GetRotationIncrement(), c.rotation);
        EXPECT_EQ(doc.GetMotionDrawingMode(), c.motionMode);
        EXPECT_EQ(doc.GetExtents().GetDefinedExtents().x, c.width);
        EXPECT_EQ(doc.GetBitmapData()->m_fileName, c.pictureName);
        EXPECT_EQ(doc.GetFileVersion(), c.fileVersion);
        EXPECT_EQ(doc.GetScene()->GetChildren().GetCount(), 0);
        // None of the older streams holds an animation time, so it must match newly made
        // parameters. Comparing with a fresh object keeps the test independent of what the default
        // is.
        EXPECT_EQ(doc.GetAnimationParameters()->GetTotalTime(), CAnimationParameters().GetTotalTime());
    }
}

TEST(OlderDocument, SelectionOfAnOlderVersionAddsItsObject)
{
    // A clipboard archive of version 3: the scene settings and one node.
    CKorvaneDoc source;
    auto* node = new C3DObject;
    node->SetName("Pasted");
    const Bytes selection = test::Store([&](CArchive& ar) {
        // Version 3, then 1 for a selection, the two words of versions up to 7, and empty flags.
        // There is no program version, since that begins with version 4.
        ar << std::uint32_t(3) << std::uint32_t(1) << std::uint32_t(0xAAAA) << std::uint32_t(0xBBBB) << std::uint32_t(0);
        ar << std::uint32_t(2) << std::int32_t(1) << 1.0 << 1.0;
        source.GetScene()->SelectionSerialize(ar);
        ar.WriteObject(node);
        // Extents are part of version 3 even in a selection; without them the reader would run out
        // of bytes.
        ExtentObject().Serialize(ar);
    });
    // Writing the node does not hand it over, so the test frees it. This happens before loading,
    // so the "Pasted" child found later can only be an object made from the bytes.
    delete node;
    CKorvaneDoc doc;
    EXPECT_EQ(test::Load(selection, [&](CArchive& ar) { doc.Serialize(ar); }), 0u);
    EXPECT_EQ(doctest::ChildNames(doc), std::vector<std::string>{"Pasted"});
    // The selection mark belongs to the archive being read and must be back at 0 once loading has
    // ended.
    EXPECT_EQ(doc.IsSelectionArchive(), 0);
}

TEST(OlderDocument, TemporaryMaterialsAreStoredInCompatibilityOnce)
{
    test::TempDir dir;
    const std::filesystem::path compatibility = dir / "Compatibility";
    std::filesystem::create_directories(compatibility);
    const std::string oldFolder = g_compatibilityFolder;
    g_compatibilityFolder = compatibility.string();
    // Held outside the block below, so that the material is still alive when the document and the
    // surface material pointing to it are destroyed.
    auto material = std::make_unique<CMaterial>();
    material->SetName("Copy 0 of Box - Faces");
    material->SetTemporary();
    {
        doctest::MessageLog log;
        CKorvaneDoc doc;
        // Program version 0x10000 makes this a document of the older program, which is the
        // starting state for the first save.
        ASSERT_EQ(test::Load(OlderContents(4, 0x10000), [&](CArchive& ar) { doc.Serialize(ar); }), 0u);
        ASSERT_EQ(doc.GetFileVersion(), 0x10000u);
        // What the upgrade of the older scene left on a surface.
        doc.GetScene()->GetSurfaceMaterials().Add(new CSurfaceMaterial("Faces", material.get()));

        const std::string path = (dir / "upgraded.kvn").string();
        ASSERT_TRUE(doc.DoSave(path, true));
        const std::filesystem::path stored = compatibility / "Copy 0 of Box - Faces.kvm";
        ASSERT_TRUE(std::filesystem::exists(stored));
        EXPECT_FALSE(material->IsTemporary());
        EXPECT_EQ(doc.GetFileVersion(), 0x20000u);

        // Removing the file makes a second store visible. After the first save the material is no
        // longer temporary and the file version is 0x20000, so the next save must not bring the
        // file back.
        std::filesystem::remove(stored);
        ASSERT_TRUE(doc.DoSave(path, true));
        EXPECT_FALSE(std::filesystem::exists(stored)) << "a second save stores nothing again";
        EXPECT_TRUE(log.Texts().empty());
    }
    // The folder is a global that other tests in this process share, so it must not keep pointing
    // into this test's temporary directory.
    g_compatibilityFolder = oldFolder;
}
