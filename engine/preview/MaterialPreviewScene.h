#pragma once
// The scene the preview pictures of materials are rendered from: a bevelled star of the
// shapes font, lit by one light, on a checkered background, seen by its own camera.
// Without the shapes font the scene has no star and renders nothing.
#include "material/MaterialPreviewRenderer.h"

class CCameraObject;
class CSceneObject;
class CStringObject;

class MaterialPreviewScene : public MaterialPreviewRenderer {
public:
    MaterialPreviewScene();
    ~MaterialPreviewScene() override;
    MaterialPreviewScene(const MaterialPreviewScene&) = delete;
    MaterialPreviewScene& operator=(const MaterialPreviewScene&) = delete;

    bool CanRender() const override;
    bool Render(CMaterial& material, CImage& picture) override;

private:
    // The string is a child of the scene, the scene is attached to the camera.
    CCameraObject* m_camera = nullptr;
    CSceneObject* m_scene = nullptr;
    CStringObject* m_string = nullptr;
};
