#pragma once
// The base of the pages that edit the scene of the attached camera. The scene pages share
// one working copy of the scene, which lives for the whole run, and the scene being
// edited.
#include "properties/ObjectPropertyPage.h"

class CSceneObject;

class ScenePropertyPage : public ObjectPropertyPage {
    wxDECLARE_CLASS(ScenePropertyPage);

public:
    ScenePropertyPage(int templateId, unsigned captionId);

    // Records the scene, copies it into the working copy and marks it attached.
    static void AttachScene(CSceneObject* scene);
    // Forgets the scene.
    static void DetachScene();
    // Copies the attached scene, if any, into the working copy again.
    static void RefreshScene();

    static CSceneObject& WorkingScene();
    static CSceneObject* AttachedScene();
    static bool IsSceneAttached();

protected:
    bool IsKindAttached() const override { return IsSceneAttached(); }
};
