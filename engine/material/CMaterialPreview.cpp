// The preview pictures of materials: one shared scene rendered off-screen with the
// material on every surface.
#include "material/CMaterial.h"

#include "font/FontList.h"
#include "image/CMipmapImage.h"
#include "object/EngineStrings.h"
#include "scene/CCameraObject.h"
#include "render/CGLMemoryDIB.h"
#include "render/CDrawingParameters.h"
#include "scene/CLightObject.h"
#include "scene/CSceneObject.h"
#include "text/CStringObject.h"

#include <GL/gl.h>

CCameraObject* CMaterial::m_previewCamera = nullptr;
CSceneObject* CMaterial::m_previewScene = nullptr;
CStringObject* CMaterial::m_previewString = nullptr;

namespace {
constexpr unsigned kShapesFontName = 21234;
constexpr unsigned kPreviewText = 21235;
// The scene is rendered at twice the preview size and reduced.
constexpr int kRenderSize = 200;
// Render, show textures, show the background texture, the object and its children.
constexpr std::uint32_t kPreviewDrawingFlags = 0xC04401;
// The star's surfaces: all faces, all corners, all edges.
constexpr int kStringSurfaces = 3;
} // namespace

void CMaterial::InitializePreview()
{
    m_previewCamera = new CCameraObject;
    m_previewScene = new CSceneObject;

    m_previewCamera->SetViewOffset(0.0, 0.0);
    m_previewCamera->SetViewSize(kRenderSize, kRenderSize);
    m_previewCamera->SetScale(1.0, 1.0);
    m_previewCamera->SetScaledSize(kRenderSize, kRenderSize);
    m_previewCamera->AttachScene(m_previewScene);

    CColor black;
    black.SetColor(0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    m_previewScene->SetBackgroundColor(black);
    m_previewScene->SetCheckeredBackground();

    if (CLightObject* light = m_previewScene->AddLight())
        light->Rotate(110.0, CVector(1.0, 0.0, 0.0));

    CFontDataList* fonts = GetFontDataList();
    const POSITION face = fonts ? fonts->FindName(LoadEngineString(kShapesFontName)) : nullptr;
    if (!face)
        return;

    m_previewString = new CStringObject;
    m_previewString->SetFontData(fonts->GetAt(face));
    m_previewString->SetName(LoadEngineString(kPreviewText));
    m_previewString->SetCornerDepth(0.05f);
    m_previewString->SetCornerStyle(1);
    m_previewString->ConstructObjectGeometry(nullptr);
    m_previewString->Rotate(-45.0, CVector(1.0, 0.0, 0.0));
    m_previewString->Rotate(-30.0, CVector(0.0, 1.0, 0.0));

    m_previewScene->AddChild(m_previewString);
    m_previewCamera->ZoomExtents(0.0);
    m_previewCamera->Translate(CVector(-0.01, 0.075, 0.75));
}

void CMaterial::DestroyPreview()
{
    if (!m_previewCamera)
        return;
    m_previewCamera->AttachScene(nullptr);
    if (m_previewString && m_previewScene) {
        m_previewScene->RemoveChild(m_previewString);
        delete m_previewString;
        m_previewString = nullptr;
    }
    // A scene built without the shapes font has no string; it is freed all the same.
    delete m_previewScene;
    m_previewScene = nullptr;
    delete m_previewCamera;
    m_previewCamera = nullptr;
}

int CMaterial::GeneratePreview()
{
    if (!m_previewString || !m_previewCamera || !m_previewScene)
        return 0;
    m_previewImage.Free();

    CGLMemoryDIB dib;
    if (!dib.Create(m_previewCamera->GetProjection(), 24, 0)) {
        CGLMemoryDIB::MakeNotCurrent();
        return 0;
    }
    CDrawingParameters parameters;
    dib.PrepareNextBand(0, 0, &parameters);
    parameters.SetFlags(kPreviewDrawingFlags);
    for (int surface = 0; surface < kStringSurfaces; ++surface)
        m_previewString->SetSurfaceIndexMaterial(surface, this);
    m_previewCamera->Draw(&parameters);

    // The texture object exists in the memory surface's context only.
    if (const GLuint name = m_glTexture.GetGLName(); name != 0)
        glDeleteTextures(1, &name);
    const platform::Bitmap* info = dib.GetRenderingDIBInfo();
    const std::uint8_t* bits = dib.GetRenderingDIBBits();
    CGLMemoryDIB::MakeNotCurrent();

    if (!info || !bits || !m_previewImage.LoadFromDIB(info, bits))
        return 0;
    DeletePreview();
    const CSize size = GetPreviewSize();
    platform::GlobalHandle file;
    unsigned long fileSize = 0;
    if (!m_previewImage.Resize(size.cx, size.cy) || !m_previewImage.SaveToMemory(&file, &fileSize) || !file)
        return 0;
    m_preview = new CMipmapImage(float(size.cx), float(size.cy), int(fileSize), file->Bytes());
    return 1;
}

CImage* CMaterial::GetPreviewImage()
{
    EnsureLoaded();
    if (m_previewImage.IsValid())
        return &m_previewImage;
    if (m_preview)
        m_previewImage.LoadFromMemory(m_preview->GetMemoryBuffer(), m_preview->GetSize(), 0);
    else
        GeneratePreview();
    return &m_previewImage;
}
