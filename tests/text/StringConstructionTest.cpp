// Building a string's characters: on several threads the same meshes and layout as on
// one, byte for byte; characters of one code, face and smoothness built from one kept glyph;
// characters read from a stored scene the same meshes as a fresh build, repeated ones
// sharing the kept meshes.
#include "support/ArchiveBytes.h"
#include "font/FontList.h"
#include "glyph/GlyphCache.h"
#include "scene/CSceneObject.h"
#include "text/CCharacterObject.h"
#include "text/CStringObject.h"
#include "text/CharacterMeshReading.h"
#include "render/CDrawingParameters.h"
#include "support/OffscreenGL.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

CFontData* Face(const char* name)
{
    CreateFontList(0, nullptr);
    const POSITION position = GetFontDataList()->FindName(name);
    return position ? GetFontDataList()->GetAt(position) : nullptr;
}

// Every child's mesh arrays, advance width and placement as stored bytes.
std::vector<test::Bytes> ChildBytes(CStringObject& text)
{
    std::vector<test::Bytes> children;
    for (POSITION p = text.GetChildren().GetHeadPosition(); p;) {
        auto* character = static_cast<CCharacterObject*>(text.GetChildren().GetNext(p));
        children.push_back(test::Store([&](CArchive& ar) {
            character->GetVerticies().Serialize(ar);
            character->GetNormals().Serialize(ar);
            character->GetTriangles().Serialize(ar);
            ar << character->GetAdvanceWidth();
            const CTransform transform = character->GetTransform();
            const double* m = transform.GetCompositeMatrix();
            for (int i = 0; i < 16; ++i)
                ar << m[i];
        }));
    }
    return children;
}

struct Settings {
    int cornerStyle;
    unsigned smoothness;
};

} // namespace

TEST(StringConstruction, SeveralThreadsBuildTheSameBytesAsOne)
{
    CFontData* face = Face("DejaVu Sans");
    ASSERT_TRUE(face);
    // Repeated and distinct characters, a blank, lines of different lengths; and a text
    // of twenty characters, which the default keeps on one thread.
    std::string lines;
    for (int line = 0; line < 6; ++line)
        lines += "Korvane 3D Text " + std::to_string(2020 + line) + (line % 2 ? "\r\n" : "\n");
    lines += "The quick brown fox jumps over the lazy dog";
    for (const std::string& name : {lines, std::string("Korvane 3D Text 2026")})
        for (const Settings settings : {Settings{CTextObject::SquareCorners, 5}, Settings{CTextObject::BevelCorners, 12},
                                        Settings{CTextObject::OuterRoundCorners, 24}}) {
            SCOPED_TRACE(name.substr(0, 20) + ", corners " + std::to_string(settings.cornerStyle));
            std::vector<test::Bytes> one;
            for (const unsigned threads : {1u, 2u, 8u, 0u}) {
                GetFontDataList()->GetGlyphCache().Clear();
                CStringObject text;
                text.SetConstructionThreads(threads);
                text.SetFontData(face);
                text.SetCornerStyle(settings.cornerStyle);
                text.SetCornerDepth(0.04f);
                text.SetCurveSmoothness(settings.smoothness);
                text.SetSize(CVector(1.0, 1.0, 0.3));
                text.SetJustification(CTextObject::CenterJustify);
                text.SetName(name);
                ASSERT_EQ(text.ConstructObjectGeometry(nullptr), 1);
                const std::vector<test::Bytes> built = ChildBytes(text);
                if (threads == 1) {
                    one = built;
                    ASSERT_GE(one.size(), 20u);
                    continue;
                }
                ASSERT_EQ(built.size(), one.size()) << threads << " threads";
                for (std::size_t i = 0; i < one.size(); ++i)
                    EXPECT_EQ(built[i], one[i]) << "character " << i << ", " << threads << " threads";
            }
        }
}

TEST(StringConstruction, CharactersOfOneCodeShareOneKeptGlyph)
{
    CFontData* face = Face("Liberation Serif");
    ASSERT_TRUE(face);
    GlyphCache& cache = GetFontDataList()->GetGlyphCache();
    cache.Clear();
    CStringObject text;
    text.SetFontData(face);
    text.SetCornerStyle(CTextObject::BevelCorners);
    text.SetName("abba baab");
    ASSERT_EQ(text.ConstructObjectGeometry(nullptr), 1);
    EXPECT_EQ(cache.GetCount(), 3u);  // a, b and the blank
    EXPECT_GT(cache.GetByteCount(), 0u);
    EXPECT_LE(cache.GetByteCount(), GlyphCache::maximumBytes);
    // The same code gives the same mesh, from the kept glyph as from the first build.
    const std::vector<test::Bytes> first = ChildBytes(text);
    const auto mesh = [](const test::Bytes& bytes) { return test::Bytes(bytes.begin(), bytes.end() - 16 * 8); };
    EXPECT_EQ(mesh(first[0]), mesh(first[3]));
    EXPECT_EQ(mesh(first[1]), mesh(first[2]));

    // Another smoothness changes the glyphs: new keys, and the old ones are left.
    text.SetCurveSmoothness(text.GetCurveSmoothness() + 3);
    text.SetGeometryInvalid();
    ASSERT_EQ(text.ConstructObjectGeometry(nullptr), 1);
    EXPECT_EQ(cache.GetCount(), 6u);
    // A character built alone from the kept glyph has the mesh of one built in the string.
    CCharacterObject alone;
    alone.CopyTextObject(text);
    alone.SetName("b");
    ASSERT_EQ(alone.ConstructObjectGeometry(nullptr), 1);
    EXPECT_EQ(cache.GetCount(), 6u);
    const std::vector<test::Bytes> again = ChildBytes(text);
    const test::Bytes aloneMesh = test::Store([&](CArchive& ar) {
        alone.GetVerticies().Serialize(ar);
        alone.GetNormals().Serialize(ar);
        alone.GetTriangles().Serialize(ar);
        ar << alone.GetAdvanceWidth();
    });
    EXPECT_EQ(mesh(again[1]), aloneMesh);
}

TEST(StringConstruction, ReadCharactersHaveTheBytesOfAFreshBuild)
{
    // Texts of one wording in several faces and settings, read back from a stored scene:
    // each character's mesh and advance width are those of the same text built from
    // scratch, whether it was built on reading or taken from an earlier one's mesh. Texts
    // that differ in one setting only must not take each other's meshes.
    struct Case {
        int cornerStyle;
        int cornerLocation;
        float cornerDepth;
        unsigned smoothness;
        CVector size;
    };
    const Case cases[] = {
        {CTextObject::SquareCorners, CTextObject::BothFaces, 0.04f, 5, CVector(1.0, 1.0, 0.3)},
        {CTextObject::BevelCorners, CTextObject::BothFaces, 0.04f, 5, CVector(1.0, 1.0, 0.3)},
        {CTextObject::BevelCorners, CTextObject::BothFaces, 0.08f, 5, CVector(1.0, 1.0, 0.3)},
        {CTextObject::BevelCorners, CTextObject::FrontFaceOnly, 0.04f, 5, CVector(1.0, 1.0, 0.3)},
        {CTextObject::BevelCorners, CTextObject::BothFaces, 0.04f, 12, CVector(1.0, 1.0, 0.3)},
        {CTextObject::BevelCorners, CTextObject::BothFaces, 0.04f, 5, CVector(1.0, 1.5, 0.3)},
        {CTextObject::BevelCorners, CTextObject::BothFaces, 0.04f, 5, CVector(-1.0, 1.0, 0.5)},
        {CTextObject::OuterRoundCorners, CTextObject::BothFaces, 0.04f, 5, CVector(1.0, 1.0, 0.3)},
        {CTextObject::InnerRoundCorners, CTextObject::BackFaceOnly, 0.04f, 5, CVector(1.0, 1.0, 0.3)},
        {CTextObject::StepDownCorners, CTextObject::BothFaces, 0.04f, 5, CVector(1.0, 1.0, 0.3)},
        {CTextObject::StepUpCorners, CTextObject::BothFaces, 0.04f, 5, CVector(1.0, 1.0, 0.3)},
    };
    const std::string wording = "Korvane keeps 3D";
    const auto make = [&](CFontData* face, const Case& k) {
        auto* text = new CStringObject;
        text->SetFontData(face);
        text->SetCornerStyle(k.cornerStyle);
        text->SetCornerLocation(k.cornerLocation);
        text->SetCornerDepth(k.cornerDepth);
        text->SetCurveSmoothness(k.smoothness);
        text->SetSize(k.size);
        text->SetName(wording);
        return text;
    };
    const auto meshes = [](CStringObject& text) {
        std::vector<test::Bytes> bytes = ChildBytes(text);
        for (test::Bytes& child : bytes)
            child.resize(child.size() - 16 * 8); // the placement, read as stored
        return bytes;
    };
    CSceneObject scene;
    std::vector<std::pair<CFontData*, Case>> made;
    for (const char* name : {"DejaVu Sans", "Liberation Serif"}) {
        CFontData* face = Face(name);
        ASSERT_TRUE(face) << name;
        for (const Case& k : cases) {
            CStringObject* text = make(face, k);
            ASSERT_EQ(text->ConstructObjectGeometry(nullptr), 1);
            scene.AddChild(text);
            made.emplace_back(face, k);
        }
    }
    const test::Bytes stored = test::Store([&](CArchive& ar) { scene.Serialize(ar); });

    // Read text by text, each building its characters once all are read; and as a
    // document reads its scene, the characters of every text built once the scene is
    // read, the new meshes on one thread or several at once.
    GlyphCache& cache = GetFontDataList()->GetGlyphCache();
    for (const unsigned threads : {0u, 1u, 4u}) {
        SCOPED_TRACE(testing::Message() << "read with " << threads << " threads");
        cache.Clear();
        CSceneObject read;
        if (threads == 0) {
            EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
        } else {
            CharacterMeshReading reading(threads);
            EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
            reading.Finish();
        }
        // Repeated characters were taken from the kept meshes: fewer kept than read.
        std::size_t characters = 0;
        for (POSITION p = read.GetChildren().GetHeadPosition(); p;)
            characters += std::size_t(read.GetChildren().GetNext(p)->GetChildren().GetCount());
        EXPECT_EQ(characters, made.size() * wording.size()); // the blanks included
        EXPECT_GT(cache.GetMeshCount(), 0u);
        EXPECT_LT(cache.GetMeshCount(), characters);

        std::size_t i = 0;
        for (POSITION p = read.GetChildren().GetHeadPosition(); p; ++i) {
            auto* loaded = static_cast<CStringObject*>(read.GetChildren().GetNext(p));
            ASSERT_LT(i, made.size());
            SCOPED_TRACE(testing::Message() << made[i].first->GetName() << ", case " << i % std::size(cases));
            cache.Clear();
            std::unique_ptr<CStringObject> fresh(make(made[i].first, made[i].second));
            ASSERT_EQ(fresh->ConstructObjectGeometry(nullptr), 1);
            const std::vector<test::Bytes> expected = meshes(*fresh);
            const std::vector<test::Bytes> got = meshes(*loaded);
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t c = 0; c < got.size(); ++c)
                EXPECT_EQ(got[c], expected[c]) << "character " << c;
        }
        EXPECT_EQ(i, made.size());
    }
}

TEST(StringConstruction, ReadCharactersShareOneMeshUntilOneChanges)
{
    // The repeated characters of a text read from a stored scene read one kept mesh: no
    // copy of it each. Drawing them (rendered from arrays and one call per corner, fast,
    // outlines), their bounds and storing them leave it shared; a character changed in
    // place takes its own copy, and the others keep the bytes of a fresh build.
    CFontData* face = Face("DejaVu Sans");
    ASSERT_TRUE(face);
    const auto make = [&] {
        auto* text = new CStringObject;
        text->SetFontData(face);
        text->SetCornerStyle(CTextObject::BevelCorners);
        text->SetCornerDepth(0.05f);
        text->SetSize(CVector(1.0, 1.0, 0.3));
        text->SetName("eye see");
        return text;
    };
    CSceneObject scene;
    CStringObject* stored = make();
    ASSERT_EQ(stored->ConstructObjectGeometry(nullptr), 1);
    scene.AddChild(stored);
    const test::Bytes bytes = test::Store([&](CArchive& ar) { scene.Serialize(ar); });

    GetFontDataList()->GetGlyphCache().Clear();
    CSceneObject read;
    ASSERT_EQ(test::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
    ASSERT_EQ(read.GetChildren().GetCount(), 1);
    auto* text = static_cast<CStringObject*>(read.GetChildren().GetHead());
    std::vector<CCharacterObject*> es;
    for (POSITION p = text->GetChildren().GetHeadPosition(); p;) {
        auto* character = static_cast<CCharacterObject*>(text->GetChildren().GetNext(p));
        if (character->GetName() == "e")
            es.push_back(character);
    }
    ASSERT_EQ(es.size(), 4u);
    const auto blocks = [](const CCharacterObject* c) {
        return std::vector<const void*>{c->GetVerticies().GetData(), c->GetNormals().GetData(),
                                        c->GetTriangles().GetData()};
    };
    const auto expectShared = [&](std::size_t from, const char* after) {
        for (std::size_t i = from + 1; i < es.size(); ++i)
            EXPECT_EQ(blocks(es[i]), blocks(es[from])) << "e " << i << " after " << after;
    };
    expectShared(0, "reading");

    // Drawn as a fresh build of the same letter is drawn, in every way a view draws.
    CStringObject fresh;
    fresh.SetFontData(face);
    fresh.SetCornerStyle(CTextObject::BevelCorners);
    fresh.SetCornerDepth(0.05f);
    fresh.SetSize(CVector(1.0, 1.0, 0.3));
    fresh.SetName("e");
    GetFontDataList()->GetGlyphCache().Clear();
    ASSERT_EQ(fresh.ConstructObjectGeometry(nullptr), 1);
    auto* freshE = static_cast<CCharacterObject*>(fresh.GetChildren().GetHead());
    EXPECT_FALSE(freshE->GetVerticies().IsShared());
    constexpr int kSize = 48;
    test::OffscreenGL gl(kSize, kSize);
    const auto pixels = [&](CCharacterObject* character, void (CDrawingParameters::*mode)(), bool arrays) {
        // A mesh is drawn once a call per corner before its arrays are recorded: the
        // picture from arrays is the second drawing's.
        for (int drawing = arrays ? 0 : 1; drawing < 2; ++drawing) {
            gl.LitOrthoView(-0.2, 0.8, -0.3, 0.7);
            glPushMatrix();
            glRotated(20.0, 1.0, 1.0, 0.0);  // corners and walls in sight
            CDrawingParameters parameters;
            (parameters.*mode)();
            parameters.SetShowObject();
            character->SetDrawFromArrays(arrays);
            EXPECT_EQ(character->DrawObject(&parameters), 1);
            glPopMatrix();
        }
        glFinish();
        std::vector<test::Rgba> all;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                all.push_back(gl.Pixel(x, y));
        return all;
    };
    struct Way {
        const char* name;
        void (CDrawingParameters::*mode)();
        bool arrays;
    };
    for (const Way& way : {Way{"rendered from arrays", &CDrawingParameters::SetRender, true},
                           Way{"rendered a call per corner", &CDrawingParameters::SetRender, false},
                           Way{"fast", &CDrawingParameters::SetFastRender, true},
                           Way{"outline", &CDrawingParameters::SetOutline, false}}) {
        const std::vector<test::Rgba> expected = pixels(freshE, way.mode, way.arrays);
        EXPECT_NE(std::count(expected.begin(), expected.end(), test::Rgba{0, 0, 0, 255}), kSize * kSize)
            << way.name << ": the letter is in the picture";
        for (CCharacterObject* e : es)
            EXPECT_EQ(pixels(e, way.mode, way.arrays), expected) << way.name;
    }
    for (CCharacterObject* e : es) {
        e->ClearBoundsCalculated();
        e->CalculateBounds(0.0);
    }
    const std::vector<test::Bytes> stores = ChildBytes(*text);  // the arrays stored
    expectShared(0, "drawing, bounds and storing");

    // One changed in place: its own copy; the rest keep sharing the bytes they had.
    es[0]->GetVerticies().ElementAt(0).x += 1.0f;
    EXPECT_NE(blocks(es[0])[0], blocks(es[1])[0]);
    expectShared(1, "another changed");
    const std::vector<test::Bytes> afterChange = ChildBytes(*text);
    ASSERT_EQ(afterChange.size(), stores.size());
    std::size_t c = 0;
    for (POSITION p = text->GetChildren().GetHeadPosition(); p; ++c) {
        if (text->GetChildren().GetNext(p) == es[0])
            EXPECT_NE(afterChange[c], stores[c]) << "the changed character";
        else
            EXPECT_EQ(afterChange[c], stores[c]) << "character " << c;
    }
}
