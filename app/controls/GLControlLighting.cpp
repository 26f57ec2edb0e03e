/*
 * Sends a material and a fixed light to OpenGL's current state, so the control's context must be
 * current before either function is called.
 */
#include "controls/GLControlLighting.h"

#include <GL/gl.h>

namespace {

void SetMaterialColor(GLenum name, const CColor& color)
{
    // OpenGL wants opacity in the fourth component, so the transparency term is inverted: 0.25
    // becomes an alpha of 0.75.
    const float rgba[4] = {color.GetRed(), color.GetGreen(), color.GetBlue(), 1.0f - color.GetSecondTransparencyTerm()};
    glMaterialfv(GL_FRONT_AND_BACK, name, rgba);
}

} // namespace

void SetControlMaterial(const CGLColor& material)
{
    SetMaterialColor(GL_AMBIENT, material.GetAmbientColor());
    SetMaterialColor(GL_DIFFUSE, material.GetDiffuseColor());
    SetMaterialColor(GL_SPECULAR, material.GetSpecularColor());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, material.GetShininess());
    SetMaterialColor(GL_EMISSION, material.GetEmissionColor());
}

void SetEyeLight(float specular, float spotCutoff)
{
    const float ambient[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    const float diffuse[4] = {0.7f, 0.7f, 0.7f, 1.0f};
    const float shine[4] = {specular, specular, specular, 1.0f};
    // The zero fourth component makes the light directional: only the direction of (10, 10, 10)
    // matters, not its distance.
    const float position[4] = {10.0f, 10.0f, 10.0f, 0.0f};
    const float direction[3] = {-10.0f, -10.0f, -10.0f};
    // The matrix mode and the identity remain in force on return, so a caller must apply its
    // shape's own transformation after this call.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, shine);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, spotCutoff);
    glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 128.0f);
}
