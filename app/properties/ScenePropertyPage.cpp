#include "properties/ScenePropertyPage.h"

#include "scene/CSceneObject.h"

wxIMPLEMENT_CLASS(ScenePropertyPage, ObjectPropertyPage);

namespace {

struct SceneKind {
    CSceneObject scene;
    CSceneObject* attached = nullptr;
    bool isAttached = false;
};

SceneKind& Kind()
{
    static SceneKind kind;
    return kind;
}

// The working copy takes the scene's settings and lights, but not the document's undo
// stack that a copy brings along: the copy outlives every document, and its lights
// would take themselves off a freed stack when the program ends.
void CopyIntoWorkingScene(const CSceneObject& scene)
{
    Kind().scene = scene;
    Kind().scene.AttachExternalUndoStack(nullptr);
}

} // namespace

ScenePropertyPage::ScenePropertyPage(int templateId, unsigned captionId) : ObjectPropertyPage(templateId, captionId) {}

CSceneObject& ScenePropertyPage::WorkingScene()
{
    return Kind().scene;
}

CSceneObject* ScenePropertyPage::AttachedScene()
{
    return Kind().attached;
}

bool ScenePropertyPage::IsSceneAttached()
{
    return Kind().isAttached;
}

void ScenePropertyPage::AttachScene(CSceneObject* scene)
{
    Kind().attached = scene;
    if (scene)
        CopyIntoWorkingScene(*scene);
    Kind().isAttached = scene != nullptr;
}

void ScenePropertyPage::DetachScene()
{
    Kind().attached = nullptr;
    Kind().isAttached = false;
}

void ScenePropertyPage::RefreshScene()
{
    if (CSceneObject* scene = Kind().attached)
        CopyIntoWorkingScene(*scene);
}
