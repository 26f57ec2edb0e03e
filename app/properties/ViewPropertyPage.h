#pragma once
// The base of the pages that edit how a view draws the scene. All view pages of the
// program (those of the scene editor's bar and of the animation bar) share one working
// copy of the view's camera and one of its scene, so they show the same values.
#include "properties/ObjectPropertyPage.h"

class CCameraObject;
class CSceneObject;

class ViewPropertyPage : public ObjectPropertyPage {
    wxDECLARE_CLASS(ViewPropertyPage);

public:
    ViewPropertyPage(int templateId, unsigned captionId);

    // Records the camera and its scene and copies both into the working copies.
    static void AttachCamera(CCameraObject* camera);
    // Forgets them.
    static void DetachCamera();
    // Copies the attached camera and scene into the working copies again (after undo or
    // edits made elsewhere).
    static void RefreshCamera();

    static CCameraObject& WorkingCamera();
    static CSceneObject& WorkingScene();
    static CCameraObject* AttachedCamera();
    static CSceneObject* AttachedScene();
    static bool IsCameraAttached();

protected:
    bool IsKindAttached() const override { return IsCameraAttached(); }
};
