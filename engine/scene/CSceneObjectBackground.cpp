// The scene's background (a solid colour, a checkered pattern or the backdrop picture)
// and its cast shadows, drawn before the objects of a frame.
#include "scene/CSceneObject.h"

#include "image/CMipmapImage.h"
#include "math/CMatrix.h"
#include "render/CDrawingParameters.h"
#include "render/CProjection.h"
#include "render/MeshArrayPass.h"
#include "scene/CLightObject.h"

#include <GL/gl.h>

#include <algorithm>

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
        CColor around = m_backgroundColor;
        if (parameters->ShouldForceSolidBackground()) {
            around = parameters->GetSolidBackgroundColor();
            glDisable(GL_DITHER);
        }
        glClearColor(around.GetRed(), around.GetGreen(), around.GetBlue(), around.GetAlpha());
        glClear(GL_COLOR_BUFFER_BIT);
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
