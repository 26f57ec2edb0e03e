// The preview pictures of materials: one shared scene, made by the registered maker,
// rendered off-screen with the material on every surface.
#include "material/CMaterial.h"

#include "image/CMipmapImage.h"
#include "material/MaterialPreviewRenderer.h"

MaterialPreviewRenderer* CMaterial::m_previewRenderer = nullptr;
CMaterial::PreviewRendererMaker CMaterial::m_previewRendererMaker = nullptr;

void CMaterial::InitializePreview()
{
    // Runs even when no maker is registered, so the old scene is gone in either case.
    DestroyPreview();
    // The static pointer takes over ownership here; DestroyPreview deletes the scene.
    if (m_previewRendererMaker)
        m_previewRenderer = m_previewRendererMaker().release();
}

void CMaterial::DestroyPreview()
{
    delete m_previewRenderer;
    m_previewRenderer = nullptr;
}

int CMaterial::GeneratePreview()
{
    if (!m_previewRenderer || !m_previewRenderer->CanRender())
        return 0;
    m_previewImage.Free();
    if (!m_previewRenderer->Render(*this, m_previewImage))
        return 0;
    DeletePreview();
    const CSize size = GetPreviewSize();
    platform::GlobalHandle file;
    unsigned long fileSize = 0;
    // The picture arrives at 200 x 200 and is reduced to 100 x 100 before encoding, so the stored
    // file and the picture kept for display have the same size.
    if (!m_previewImage.Resize(size.cx, size.cy) || !m_previewImage.SaveToMemory(&file, &fileSize) || !file)
        return 0;
    m_preview = new CMipmapImage(float(size.cx), float(size.cy), int(fileSize), file->Bytes());
    return 1;
}

CImage* CMaterial::GetPreviewImage()
{
    // Loading comes first because the file may bring a stored preview, which spares a rendering.
    EnsureLoaded();
    // A picture decoded or rendered once is reused by later calls.
    if (m_previewImage.IsValid())
        return &m_previewImage;
    if (m_preview)
        m_previewImage.LoadFromMemory(m_preview->GetMemoryBuffer(), m_preview->GetSize(), 0);
    else
        GeneratePreview();
    return &m_previewImage;
}
