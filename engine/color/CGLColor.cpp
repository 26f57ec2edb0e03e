/*
 * Keeps a material's four colours and shininess, hands them to OpenGL and archives them.
 * MakeCurrent takes one of two routes, chosen by whether the emission has a non-zero component. On
 * reading, the version word selects the layout of the colours: bare floats for 1, complete colour
 * records for 2.
 */
#include "color/CGLColor.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"

#include <GL/gl.h>

KV_IMPLEMENT_SERIAL(CGLColor, CObject, 2)

CGLColor::CGLColor()
{
    // The members start at zero, so the visible defaults come from here. An override of Reset in a
    // derived class does not run during this constructor.
    CGLColor::Reset();
}

CGLColor::CGLColor(const CGLColor& other)
    : CObject(), m_ambient(other.m_ambient), m_diffuse(other.m_diffuse), m_emission(other.m_emission),
      m_specular(other.m_specular), m_shininess(other.m_shininess)
{
}

CGLColor& CGLColor::operator=(const CGLColor& other)
{
    if (this != &other) {
        m_ambient = other.m_ambient;
        m_diffuse = other.m_diffuse;
        m_emission = other.m_emission;
        m_specular = other.m_specular;
        m_shininess = other.m_shininess;
    }
    return *this;
}

void CGLColor::Reset()
{
    m_ambient.SetColor(0.5f, 0.5f, 0.5f, 1.0f);
    m_diffuse.SetColor(0.5f, 0.5f, 0.5f, 1.0f);
    m_emission.SetColor(0.0f, 0.0f, 0.0f, 1.0f);
    m_specular.SetColor(0.5f, 0.5f, 0.5f, 1.0f);
    m_shininess = 64.0f;
}

int CGLColor::MakeCurrent(int forceOpaque) const
{
    float rgba[4];
    if (m_emission.GetRed() != 0.0f || m_emission.GetGreen() != 0.0f || m_emission.GetBlue() != 0.0f) {
        m_specular.GetRGBAColors(rgba);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, rgba);
        m_emission.GetRGBAColors(rgba);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, rgba);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m_shininess);
        // `rgba` still holds the emission, which becomes the current colour; the order of the
        // fills above matters.
        glColor4fv(rgba);
        return 1;
    }
    // Both branches set blending and culling because OpenGL state persists from one material to
    // the next. The diffuse colour alone decides. `forceOpaque` changes this state but not the
    // alpha values sent below.
    if (m_diffuse.IsOpaque() || forceOpaque) {
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
    } else {
        // Both sides of a see-through surface are drawn.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
        glDisable(GL_CULL_FACE);
    }
    m_ambient.GetRGBAColors(rgba);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, rgba);
    m_diffuse.GetRGBAColors(rgba);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, rgba);
    m_specular.GetRGBAColors(rgba);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, rgba);
    m_emission.GetRGBAColors(rgba);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, rgba);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m_shininess);
    // The buffer holds the emission by now, so the diffuse colour is fetched again for the current
    // colour, which OpenGL uses where lighting is off.
    m_diffuse.GetRGBAColors(rgba);
    glColor4fv(rgba);
    return 1;
}

void CGLColor::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(2);
        m_ambient.Serialize(ar);
        m_diffuse.Serialize(ar);
        m_emission.Serialize(ar);
        m_specular.Serialize(ar);
        ar << m_shininess;
        return;
    }
    if (ReadVersionWord(ar, 2) == 1)
        DeserializeVersion1(ar);
    else
        DeserializeVersion2(ar);
}

void CGLColor::DeserializeVersion1(CArchive& ar)
{
    // Each colour is four bare floats here. Reading it with Serialize would take the red component
    // for a version word.
    m_ambient.DeserializeAsColorVector(ar);
    m_diffuse.DeserializeAsColorVector(ar);
    m_emission.DeserializeAsColorVector(ar);
    m_specular.DeserializeAsColorVector(ar);
    ar >> m_shininess;
}

void CGLColor::DeserializeVersion2(CArchive& ar)
{
    m_ambient.Serialize(ar);
    m_diffuse.Serialize(ar);
    m_emission.Serialize(ar);
    m_specular.Serialize(ar);
    ar >> m_shininess;
}
