// The scene's background (a solid colour, a checkered pattern or the backdrop picture)
// and its cast shadows, drawn before the objects of a frame.
#include "scene/CSceneObject.h"

#include "image/CImage.h"
#include "image/CMemoryMappedDIB.h"
#include "image/CMipmapImage.h"
#include "imaging/Dib.h"
#include "math/CMatrix.h"
#include "render/CDrawingParameters.h"
#include "render/CProjection.h"
#include "render/MeshArrayPass.h"
#include "scene/CLightObject.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

void Rgba(const CColor& color, float rgba[4])
{
    color.GetRGBAColors(rgba);
}

// The material colours and the current colour that the shadow pass paints with. The
// pass puts back what it found, so that objects drawn after it whose surfaces bind no
// material of their own look as they do without shadows, not in the shadow colour.
class SavedMaterialColors {
public:
    SavedMaterialColors()
    {
        for (int face = 0; face < 2; ++face)
            for (int term = 0; term < 4; ++term)
                glGetMaterialfv(kFaces[face], kTerms[term], m_material[face][term]);
        glGetFloatv(GL_CURRENT_COLOR, m_color);
    }
    SavedMaterialColors(const SavedMaterialColors&) = delete;
    SavedMaterialColors& operator=(const SavedMaterialColors&) = delete;

    void Restore() const
    {
        for (int face = 0; face < 2; ++face)
            for (int term = 0; term < 4; ++term)
                glMaterialfv(kFaces[face], kTerms[term], m_material[face][term]);
        glColor4fv(m_color);
    }

private:
    static constexpr GLenum kFaces[2] = {GL_FRONT, GL_BACK};
    static constexpr GLenum kTerms[4] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION};
    float m_material[2][4][4] = {};
    float m_color[4] = {};
};

// Copies a picture into rectangles of the view window, as a stretched copy of a bitmap
// into a window does: rectangles in window pixels from the top-left, each filled with the
// whole picture upright, every window pixel taking the picture pixel it falls on. Only
// the colour buffer changes; the OpenGL state in between is put back afterwards.
class WindowPixelCopy {
public:
    WindowPixelCopy(const platform::Bitmap& picture, int windowWidth, int windowHeight)
        : m_width(picture.Width()), m_height(picture.Height()), m_windowHeight(windowHeight)
    {
        // RGBA rows, the bottom row first, as OpenGL takes them.
        m_pixels.reserve(std::size_t(m_width) * std::size_t(m_height) * 4);
        for (int row = m_height - 1; row >= 0; --row)
            for (int column = 0; column < m_width; ++column) {
                const platform::ColorRef color = picture.PixelColor(row, column);
                m_pixels.insert(m_pixels.end(),
                                {platform::RedOf(color), platform::GreenOf(color), platform::BlueOf(color), 0xFF});
            }
        glPushAttrib(GL_ENABLE_BIT | GL_PIXEL_MODE_BIT | GL_VIEWPORT_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT);
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        for (GLenum capability : {GL_DEPTH_TEST, GL_LIGHTING, GL_TEXTURE_2D, GL_BLEND, GL_ALPHA_TEST, GL_FOG})
            glDisable(capability);
        glViewport(0, 0, windowWidth, windowHeight);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0.0, windowWidth, 0.0, windowHeight, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
    }
    WindowPixelCopy(const WindowPixelCopy&) = delete;
    WindowPixelCopy& operator=(const WindowPixelCopy&) = delete;
    ~WindowPixelCopy()
    {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopClientAttrib();
        glPopAttrib();
    }

    // The picture stretched over the rectangle at (x, y), y counted down from the top.
    void To(int x, int y, int width, int height) const
    {
        if (width <= 0 || height <= 0)
            return;
        // The raster position starts at the window's corner and moves by a bitmap of no
        // pixels, so that it stays valid where the rectangle begins outside the window.
        glRasterPos2i(0, 0);
        glBitmap(0, 0, 0.0f, 0.0f, GLfloat(x), GLfloat(m_windowHeight - y - height), nullptr);
        glPixelZoom(GLfloat(width) / GLfloat(m_width), GLfloat(height) / GLfloat(m_height));
        glDrawPixels(m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    }

private:
    int m_width;
    int m_height;
    int m_windowHeight;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace

int CSceneObject::DrawBackground(CDrawingParameters* parameters)
{
    if (parameters->IsSelecting())
        return 1;
    if (IsCheckeredBackground())
        return DrawBackgroundCheckered(parameters);
    if (parameters->ShouldShowBackgroundTexture() && m_backdrop.IsDefined())
        return DrawBackgroundTexture(parameters);
    const CColor color = parameters->ShouldForceSolidBackground() ? parameters->GetSolidBackgroundColor()
                                                                  : m_backgroundColor;
    glClearColor(color.GetRed(), color.GetGreen(), color.GetBlue(), 0.5f);
    glClear(GL_COLOR_BUFFER_BIT);
    return 1;
}

int CSceneObject::DrawBackgroundCheckered(CDrawingParameters* parameters)
{
    if (parameters->IsSelecting())
        return 1;
    const CProjection* projection = parameters->GetProjection();
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    glDisable(GL_DEPTH_TEST);
    // The cells have fixed colours: neither the lights nor the material or texture the
    // last frame left current may change them.
    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);

    // The two dark cells.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    if (projection) {
        // The two grey cells, top left and bottom right, in the near plane.
        const double L = projection->GetLeftNear();
        const double T = projection->GetTopNear();
        const double W = projection->GetWidthNear();
        const double H = projection->GetHeightNear();
        const double z = projection->GetZNear() - 0.2;
        glColor4f(0.25f, 0.25f, 0.25f, 1.0f);
        glPushMatrix();
        glLoadIdentity();
        glBegin(GL_QUADS);
        glNormal3f(0.0f, 0.0f, 1.0f);
        glVertex3d(L, T, z);
        glVertex3d(L, T - H / 2, z);
        glVertex3d(L + W / 2, T - H / 2, z);
        glVertex3d(L + W / 2, T, z);
        glVertex3d(L + W / 2, T - H / 2, z);
        glVertex3d(L + W / 2, T - H, z);
        glVertex3d(L + W, T - H, z);
        glVertex3d(L + W, T - H / 2, z);
        glEnd();
        glPopMatrix();
    }

    if (texturing)
        glEnable(GL_TEXTURE_2D);
    if (lighting)
        glEnable(GL_LIGHTING);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    return 1;
}

int CSceneObject::DrawBackgroundTexture(CDrawingParameters* parameters)
{
    if (!m_backdrop.IsDefined())
        return 0;
    const CProjection* projection = parameters->GetProjection();
    const CMipmapImage* image = m_backdrop.GetImage();
    if (!projection || !image || image->GetWidth() <= 0.0f || image->GetHeight() <= 0.0f)
        return 0;

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glFrustum(projection->GetViewLeft(), projection->GetViewRight(), projection->GetViewBottom(),
              projection->GetViewTop(), projection->GetZNear(), projection->GetZFar());
    glViewport(0, 0, GLsizei(projection->GetViewWidth()), GLsizei(projection->GetViewHeight()));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    m_backdrop.MakeCurrent(1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    // The full near-plane window carried out to the far plane.
    const double k = projection->GetZFar() / projection->GetZNear();
    double left = projection->GetLeftNear() * k;
    double right = left + projection->GetWidthNear() * k;
    double top = projection->GetTopNear() * k;
    double bottom = top - projection->GetHeightNear() * k;
    const double z = -projection->GetZFar();

    // How many times the picture's own size fits across and down the picture.
    const double rx = projection->GetUnscaledWidth() / double(image->GetWidth());
    const double ry = projection->GetUnscaledHeight() / double(image->GetHeight());
    double s[4] = {0, 0, 1, 1};
    double t[4] = {1, 0, 0, 1};
    switch (m_backgroundFillStyle) {
    case TileBackground:
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        s[2] = s[3] = rx;
        t[0] = t[3] = ry;
        break;
    case FillBackground:
        break;
    default: {
        // Centred at its own size, with the background colour around it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        left /= rx;
        right /= rx;
        top /= ry;
        bottom /= ry;
        ClearAroundBackdrop(parameters);
        break;
    }
    }

    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, -1.0f);
    glTexCoord2d(s[0], t[0]);
    glVertex3d(left, top, z);
    glTexCoord2d(s[1], t[1]);
    glVertex3d(left, bottom, z);
    glTexCoord2d(s[2], t[2]);
    glVertex3d(right, bottom, z);
    glTexCoord2d(s[3], t[3]);
    glVertex3d(right, top, z);
    glEnd();

    CGLTexture::ClearCurrent();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    return 1;
}

void CSceneObject::ClearAroundBackdrop(CDrawingParameters* parameters) const
{
    CColor around = m_backgroundColor;
    if (parameters->ShouldForceSolidBackground()) {
        around = parameters->GetSolidBackgroundColor();
        glDisable(GL_DITHER);
    }
    glClearColor(around.GetRed(), around.GetGreen(), around.GetBlue(), around.GetAlpha());
    glClear(GL_COLOR_BUFFER_BIT);
}

int CSceneObject::DrawBackgroundTexture(CDrawingParameters* parameters, const void* bitmapInfo, const void* bits)
{
    const CProjection* projection = parameters->GetProjection();
    // Without a current context glGetString answers nothing.
    if (!parameters->ShouldShowBackgroundTexture() || !projection || !bitmapInfo || !bits ||
        !glGetString(GL_VERSION))
        return 1;
    platform::Bitmap picture;
    if (!platform::BitmapFromDib(bitmapInfo, bits, picture) || picture.Width() <= 0 || picture.Height() <= 0)
        return 1;
    const int viewWidth = int(projection->GetViewWidth());
    const int viewHeight = int(projection->GetViewHeight());
    const int viewX = int(projection->GetViewXOffset());
    const int viewY = int(projection->GetViewYOffset());
    const double scaleX = projection->GetScaleX();
    const double scaleY = projection->GetScaleY();
    const int tileWidth = std::max(1, int(picture.Width() * scaleX));
    const int tileHeight = std::max(1, int(picture.Height() * scaleY));

    WindowPixelCopy copy(picture, viewWidth, viewHeight);
    switch (m_backgroundFillStyle) {
    case TileBackground: {
        const int originX = int(m_backgroundHorizontalLocation * scaleX);
        const int originY = int(m_backgroundVerticalLocation * scaleY);
        const int firstX = originX + tileWidth * ((viewX - originX) / tileWidth) - viewX;
        const int firstY = originY + tileHeight * ((viewY - originY) / tileHeight) - viewY;
        const int coverWidth = viewWidth - firstX;
        const int coverHeight = viewHeight - firstY;
        if (coverWidth <= 0 || coverHeight <= 0)
            break;
        const int columns = (coverWidth + tileWidth - 1) / tileWidth;
        const int rows = (coverHeight + tileHeight - 1) / tileHeight;
        for (int column = 0; column < columns; ++column)
            for (int row = 0; row < rows; ++row)
                copy.To(firstX + column * tileWidth, firstY + row * tileHeight, int(tileWidth + 0.5),
                        int(tileHeight + 0.5));
        break;
    }
    case FillBackground: {
        const int x = int(m_backgroundHorizontalLocation);
        const int y = int(m_backgroundVerticalLocation);
        copy.To(x - viewX, y - viewY, int(projection->GetWidth() - m_backgroundHorizontalLocation),
                int(projection->GetHeight() - m_backgroundVerticalLocation));
        break;
    }
    default: {
        const int x = (int(projection->GetWidth()) - tileWidth) / 2 - viewX;
        const int y = (int(projection->GetHeight()) - tileHeight) / 2 - viewY;
        // A picture that leaves part of the window uncovered stands on the background.
        if (x > 0 || y > 0) {
            ClearAroundBackdrop(parameters);
            glFlush();
        }
        copy.To(x, y, tileWidth, tileHeight);
        break;
    }
    }
    return 1;
}

int CSceneObject::DrawBackgroundTexture(CDrawingParameters* parameters, CMipmapImage* image)
{
    if (!parameters->ShouldShowBackgroundTexture())
        return 1;
    CImage decoded;
    if (!image || !image->IsValid() || !decoded.LoadFromMemory(image->GetMemoryBuffer(), image->GetSize(), 24))
        return 0;
    platform::GlobalHandle dib = decoded.RetrieveDIB();
    CMemoryMappedDIB packed;
    if (!dib || !packed.AttachGlobalHandle(dib.get()))
        return 0;
    const int result = DrawBackgroundTexture(parameters, packed.GetDIBInfo(), packed.GetDIBBits());
    packed.DetachGlobalHandle();
    return result;
}

int CSceneObject::DrawBackgroundShadows(CDrawingParameters* parameters, const CTransform& cameraTransform)
{
    if (parameters->IsSelecting() || !parameters->ShouldShowShadows())
        return 1;
    parameters->SetDrawingShadows();

    // The viewing direction in the space where the scene is placed: the plane faces the
    // viewer behind the scene.
    const CVector normal = cameraTransform.InverseTransformDirection(CVector(0, 0, -1));

    const SavedMaterialColors objectColors;
    float rgba[4];
    Rgba(m_shadowColor, rgba);
    const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, rgba);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, rgba);
    glColor4fv(rgba);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);

    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    // Each light has its own stencil value, one above the last light's: a pixel passes
    // while its stencil is below the light's value and takes that value when drawn, so
    // that each light darkens it once. The frame starts with the stencil cleared along
    // with the depth buffer, so no light needs a clear of its own (a clear of the
    // stencil alone costs the renderer a read and a write of every pixel) until the
    // values run out.
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    const GLint lastValue = GLint((GLuint(1) << std::min(stencilBits, 16)) - 1);
    GLint value = 0;
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    const bool render = parameters->IsRender() != 0;
    if (!render) {
        // Quick modes draw solid shadows that may overlap.
        glDisable(GL_BLEND);
        glDisable(GL_STENCIL_TEST);
    }

    int result = 1;
    // Shadows are sent as positions alone.
    const MeshArrayPass arrays(false);
    for (POSITION pos = m_lights.GetHeadPosition(); pos && result;) {
        auto* light = static_cast<CLightObject*>(m_lights.GetNext(pos));
        if (!light->IsDirectional() || !light->IsInUse() || !light->IsShadowObject())
            continue;
        if (render) {
            if (value == lastValue) {
                glClearStencil(0);
                glClear(GL_STENCIL_BUFFER_BIT);
                value = 0;
            }
            glStencilFunc(GL_GREATER, ++value, ~GLuint(0));
        }
        CVector direction = light->GetTransform().TransformDirection(CVector(0, 0, -1));
        // Lights that do not turn with the scene are fixed to the eye.
        if (!ShouldRotateLightsWithScene())
            direction = cameraTransform.InverseTransformDirection(direction);
        CMatrix shadow;
        shadow.ComposeInfiniteShadowMatrix(normal, -m_shadowPlaneDistance, direction);
        glPushMatrix();
        glMultMatrixd(shadow.m);
        result = Draw(parameters);
        glPopMatrix();
    }

    // Also after a cancelled frame: the parameters and the OpenGL state go back to
    // drawing objects, so that the next frame does not start in the shadow pass.
    parameters->ClearDrawingShadows();
    objectColors.Restore();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    return result;
}
