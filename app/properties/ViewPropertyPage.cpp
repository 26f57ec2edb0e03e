/*
 * Keeps one camera and scene working copy for all view pages, along with pointers to the attached
 * originals. AttachCamera records the pointers and fills the copies through RefreshCamera; pages
 * then read and edit the copies and write back to the originals themselves. The originals are not
 * owned here, so DetachCamera has to come before they are destroyed.
 */
#include "properties/ViewPropertyPage.h"

#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"

wxIMPLEMENT_CLASS(ViewPropertyPage, ObjectPropertyPage);

namespace {

// The view pages' shared state: the working copies and what they were copied from.
struct ViewKind {
    CCameraObject camera;
    CSceneObject scene;
    CCameraObject* attachedCamera = nullptr;
    CSceneObject* attachedScene = nullptr;
    bool attached = false;
};

// Built on the first call, so every page gets the same instance.
ViewKind& Kind()
{
    static ViewKind kind;
    return kind;
}

} // namespace

ViewPropertyPage::ViewPropertyPage(int templateId, unsigned captionId) : ObjectPropertyPage(templateId, captionId) {}

void ViewPropertyPage::AttachCamera(CCameraObject* camera)
{
    ViewKind& kind = Kind();
    kind.attachedCamera = camera;
    // The scene is read from the camera only here, and may be null while a camera is attached.
    kind.attachedScene = camera ? camera->GetScene() : nullptr;
    kind.attached = camera != nullptr;
    RefreshCamera();
}

void ViewPropertyPage::DetachCamera()
{
    ViewKind& kind = Kind();
    kind.attachedCamera = nullptr;
    kind.attachedScene = nullptr;
    kind.attached = false;
}

void ViewPropertyPage::RefreshCamera()
{
    ViewKind& kind = Kind();
    if (kind.attachedCamera)
        kind.camera.Copy(*kind.attachedCamera);
    if (kind.attachedScene)
        kind.scene.CopyNoLights(*kind.attachedScene);
}

CCameraObject& ViewPropertyPage::WorkingCamera()
{
    return Kind().camera;
}

CSceneObject& ViewPropertyPage::WorkingScene()
{
    return Kind().scene;
}

CCameraObject* ViewPropertyPage::AttachedCamera()
{
    return Kind().attachedCamera;
}

CSceneObject* ViewPropertyPage::AttachedScene()
{
    return Kind().attachedScene;
}

bool ViewPropertyPage::IsCameraAttached()
{
    return Kind().attached;
}
