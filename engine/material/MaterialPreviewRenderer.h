#pragma once
// What draws the preview pictures of materials: a small scene shown with the material on
// its surfaces. The scene is made of text, a light and a camera, all of which build on
// materials, so the materials know it only through this interface; the layer that builds
// the scene registers its maker with CMaterial.
class CImage;
class CMaterial;

class MaterialPreviewRenderer {
public:
    virtual ~MaterialPreviewRenderer() = default;
    // False when the scene has nothing to show the material on.
    virtual bool CanRender() const = 0;
    // Renders the scene with the material on its surfaces into the picture, at twice the
    // preview size. False when rendering fails. Leaves no context current.
    virtual bool Render(CMaterial& material, CImage& picture) = 0;
};
