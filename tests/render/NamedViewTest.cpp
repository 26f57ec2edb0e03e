/*
 * Checks that named views and named transforms survive storing and loading, and that their lists
 * find them by name. Expected streams are assembled field by field and compared with, or fed to,
 * Serialize, so a change in field order or version number shows up as a failure. The list test
 * also sends a named transform through the archive's object calls.
 */
#include "render/NamedView.h"

#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <memory>

using test::ByteWriter;
using test::Bytes;

TEST(NamedView, StoresNameTransformAndProjection)
{
    CTransform transform;
    transform.SetTranslation(CVector(1, 2, 3));
    CProjection projection;
    projection.SetFieldOfViewAngle(25);
    const NamedView view("Front", transform, projection);

    // Transform and projection are stored on their own first, so the expected stream pins only the
    // order: version 2, name, transform, projection.
    const Bytes transformBytes = test::Store([&](CArchive& ar) { transform.Serialize(ar); });
    const Bytes projectionBytes = test::Store([&](CArchive& ar) { projection.Serialize(ar); });
    // Serialize also loads, so it is not const; the cast holds only while storing leaves the const
    // view unchanged.
    const Bytes stored = test::Store([&](CArchive& ar) { const_cast<NamedView&>(view).Serialize(ar); });
    EXPECT_EQ(stored, ByteWriter().u32(2).str("Front").append(transformBytes).append(projectionBytes).bytes());

    NamedView back;
    test::Load(stored, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetName(), "Front");
    EXPECT_EQ(back.GetProjection().GetFieldOfViewAngle(), 25);
    EXPECT_EQ(back.GetTransform().GetTranslation().y, 2);
}

TEST(NamedView, VersionOneKeepsADefaultProjectionThatRestoresPerspective)
{
    const CTransform transform;
    const Bytes stored = ByteWriter()
                             .u32(1)
                             .str("Old")
                             .append(test::Store([&](CArchive& ar) { const_cast<CTransform&>(transform).Serialize(ar); }));
    // A version 1 stream ends after the transform, so the view's projection stays as constructed.
    NamedView view;
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { view.Serialize(ar); }), 0u);
    EXPECT_EQ(view.GetName(), "Old");

    // Orthographic mode and 60 degrees both differ from the defaults, so perspective and 40
    // afterwards can only come from CopyFromSaved.
    CProjection camera;
    camera.SetScaledSize(400, 300);
    camera.SetOrthographic();
    camera.SetFieldOfViewAngle(60);
    camera.CopyFromSaved(view.GetProjection());
    EXPECT_FALSE(camera.IsOrthographic());
    EXPECT_EQ(camera.GetFieldOfViewAngle(), 40);
    EXPECT_EQ(camera.GetWidth(), 400); // the picture size stays

    NamedView bad;
    EXPECT_THROW(test::Load(ByteWriter().u32(3).str("x"), [&](CArchive& ar) { bad.Serialize(ar); }), CArchiveException);
}

TEST(NamedViewList, FindNameGivesTheFirstOfEqualNames)
{
    NamedViewList list;
    EXPECT_EQ(list.FindName("A"), nullptr);
    // The lower-case "a" goes in at the head, so a search that ignored case would return it
    // instead of the first "A".
    NamedView first("A", CTransform(), CProjection()), second("A", CTransform(), CProjection()), other("a", {}, {});
    list.AddTail(&other);
    const POSITION at = list.AddTail(&first);
    list.AddTail(&second);
    EXPECT_EQ(list.FindName("A"), at);

    NamedTransform named("Old", CTransform());
    NamedTransformList transforms;
    transforms.AddTail(&named);
    EXPECT_EQ(transforms.GetAt(transforms.FindName("Old")), &named);
    const Bytes stored = test::Store([&](CArchive& ar) { ar.WriteObject(&named); });
    test::Load(stored, [](CArchive& ar) {
        // The pointer takes ownership of the object created by ReadObject.
        std::unique_ptr<CObject> back(ar.ReadObject(KV_RUNTIME_CLASS(NamedTransform)));
        EXPECT_EQ(static_cast<NamedTransform*>(back.get())->GetName(), "Old");
    });
}
