// Scenes of the older program version: the older node layouts, the retired root class
// and the upgrade of a loaded tree to the current classes.
#include "scene/C3DObject.h"
#include "scene/DrawingObject.h"

#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using test::ByteWriter;
using test::Bytes;

namespace {

// The children of a node, in list order.
std::vector<C3DObject*> Children(const C3DObject& node)
{
    std::vector<C3DObject*> children;
    for (POSITION pos = node.GetChildren().GetHeadPosition(); pos;)
        children.push_back(node.GetChildren().GetNext(pos));
    return children;
}

} // namespace

TEST(OlderScene, DrawingObjectRootBecomesAPlainNodeWithItsChildrenInOrder)
{
    auto root = std::make_unique<DrawingObject>();
    root->SetName("Root");
    root->Translate(CVector(1, 2, 3));
    root->SetGrouped();
    auto* a = new C3DObject;
    auto* b = new DrawingObject;  // a retired node deeper down is replaced too
    auto* c = new C3DObject;
    auto* grandchild = new C3DObject;
    b->SetName("b");
    b->AddChild(grandchild);
    root->AddChild(a);
    root->AddChild(b);
    root->AddChild(c);

    std::unique_ptr<C3DObject> upgraded(root->ConvertToVersion200(nullptr));
    ASSERT_NE(upgraded.get(), root.get());
    EXPECT_EQ(upgraded->GetRuntimeClass(), KV_RUNTIME_CLASS(C3DObject));
    EXPECT_EQ(upgraded->GetName(), "Root");
    EXPECT_EQ(upgraded->GetTranslation().x, 1.0);
    EXPECT_EQ(upgraded->GetTranslation().z, 3.0);
    EXPECT_TRUE(upgraded->IsGrouped());
    const std::vector<C3DObject*> children = Children(*upgraded);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], a);
    EXPECT_EQ(children[2], c);
    C3DObject* newB = children[1];
    EXPECT_EQ(newB->GetRuntimeClass(), KV_RUNTIME_CLASS(C3DObject));
    EXPECT_EQ(newB->GetName(), "b");
    for (C3DObject* child : children)
        EXPECT_EQ(child->GetParent(), upgraded.get());
    ASSERT_EQ(newB->GetChildCount(), 1);
    EXPECT_EQ(newB->GetHeadChild(), grandchild);
    EXPECT_EQ(grandchild->GetParent(), newB);
    // The old root keeps nothing: deleting it must not take the children along.
    EXPECT_EQ(root->GetChildCount(), 0);
    root.reset();
    EXPECT_EQ(upgraded->GetChildCount(), 3);
}

TEST(OlderScene, CurrentNodesConvertToThemselves)
{
    C3DObject root;
    auto* child = new C3DObject;
    root.AddChild(child);
    EXPECT_EQ(root.ConvertToVersion200(nullptr), &root);
    EXPECT_EQ(root.GetHeadChild(), child);
}
