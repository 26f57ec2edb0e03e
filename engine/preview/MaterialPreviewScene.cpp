#include "preview/MaterialPreviewScene.h"

#include "font/FontList.h"
#include "material/CMaterial.h"
#include "object/EngineStrings.h"
#include "render/CDrawingParameters.h"
#include "render/CGLMemoryDIB.h"
#include "scene/CCameraObject.h"
#include "scene/CLightObject.h"
#include "scene/CSceneObject.h"
#include "text/CStringObject.h"

#include <GL/gl.h>

namespace {
constexpr unsigned kShapesFontName = 21234;
constexpr unsigned kPreviewText = 21235;
// The scene is rendered at twice the preview size and reduced.
constexpr int kRenderSize = 200;
// Render, show textures, show the background texture, the object and its children.
constexpr std::uint32_t kPreviewDrawingFlags = 0xC04401;
// The star's surfaces: all faces, all corners, all edges.
constexpr int kStringSurfaces = 3;

// Materials make their preview scene with this one, from the time the engine is loaded.
struct PreviewSceneRegistration {
    PreviewSceneRegistration()
    {
        CMaterial::SetPreviewRendererMaker(
            [] { return std::unique_ptr<MaterialPreviewRenderer>(new MaterialPreviewScene); });
    }
};
PreviewSceneRegistration g_previewSceneRegistration;
} // namespace

MaterialPreviewScene::MaterialPreviewScene()
{
    m_camera = new CCameraObject;
    m_scene = new CSceneObject;

    m_camera->SetViewOffset(0.0, 0.0);
    m_camera->SetViewSize(kRenderSize, kRenderSize);
    m_camera->SetScale(1.0, 1.0);
    m_camera->SetScaledSize(kRenderSize, kRenderSize);
    m_camera->AttachScene(m_scene);

    CColor black;
    black.SetColor(0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    m_scene->SetBackgroundColor(black);
    m_scene->SetCheckeredBackground();

    if (CLightObject* light = m_scene->AddLight())
        light->Rotate(110.0, CVector(1.0, 0.0, 0.0));

    CFontDataList* fonts = GetFontDataList();
    const POSITION face = fonts ? fonts->FindName(LoadEngineString(kShapesFontName)) : nullptr;
    if (!face)
        return;

    m_string = new CStringObject;
    m_string->SetFontData(fonts->GetAt(face));
    m_string->SetName(LoadEngineString(kPreviewText));
    m_string->SetCornerDepth(0.05f);
    m_string->SetCornerStyle(1);
    m_string->ConstructObjectGeometry(nullptr);
    m_string->Rotate(-45.0, CVector(1.0, 0.0, 0.0));
    m_string->Rotate(-30.0, CVector(0.0, 1.0, 0.0));

    m_scene->AddChild(m_string);
    m_camera->ZoomExtents(0.0);
    m_camera->Translate(CVector(-0.01, 0.075, 0.75));
}

MaterialPreviewScene::~MaterialPreviewScene()
{
    m_camera->AttachScene(nullptr);
    if (m_string) {
        m_scene->RemoveChild(m_string);
        delete m_string;
    }
    // A scene built without the shapes font has no string; it is freed all the same.
    delete m_scene;
    delete m_camera;
}

bool MaterialPreviewScene::CanRender() const
{
    return m_string != nullptr;
}

bool MaterialPreviewScene::Render(CMaterial& material, CImage& picture)
{
    CGLMemoryDIB dib;
    if (!dib.Create(m_camera->GetProjection(), 24, 0)) {
        CGLMemoryDIB::MakeNotCurrent();
        return false;
    }
    CDrawingParameters parameters;
    dib.PrepareNextBand(0, 0, &parameters);
    parameters.SetFlags(kPreviewDrawingFlags);
    for (int surface = 0; surface < kStringSurfaces; ++surface)
        m_string->SetSurfaceIndexMaterial(surface, &material);
    m_camera->Draw(&parameters);

    // The texture object exists in the memory surface's context only.
    if (const GLuint name = material.GetGLTexture()->GetGLName(); name != 0)
        glDeleteTextures(1, &name);
    const platform::Bitmap* info = dib.GetRenderingDIBInfo();
    const std::uint8_t* bits = dib.GetRenderingDIBBits();
    CGLMemoryDIB::MakeNotCurrent();

    return info && bits && picture.LoadFromDIB(info, bits);
}
