#include "scene/CLightObject.h"

#include "math/VersionWord.h"
#include "render/CDrawingParameters.h"

#include <GL/gl.h>
#include <GL/glu.h>

KV_IMPLEMENT_SERIAL(CLightObject, C3DObject, 1)

namespace {

// The box that encloses the flashlight glyph, in the light's own frame.
const CSVector kGlyphMinimum(-0.2f, -0.2f, 0.0f);
const CSVector kGlyphMaximum(0.2f, 0.2f, 0.95f);

// Red, green, blue and the first transparency term: what the light's colours hand to
// glLight. OpenGL lighting uses only the first three.
void LightColor(GLenum light, GLenum which, const CColor& color)
{
    const float values[4] = {color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetFirstTransparencyTerm()};
    glLightfv(light, which, values);
}

void FrontMaterial(GLenum which, const CColor& color)
{
    float rgba[4];
    color.GetRGBAColors(rgba);
    glMaterialfv(GL_FRONT, which, rgba);
}

void FrontMaterial(GLenum which, float r, float g, float b, float a)
{
    const float rgba[4] = {r, g, b, a};
    glMaterialfv(GL_FRONT, which, rgba);
}

} // namespace

CLightObject::CLightObject()
{
    m_quadric = gluNewQuadric();
    m_lightFlags = 0;
    Reset();
    m_lightNumber = GL_LIGHT0;
    CalculateBounds(0.0);
}

CLightObject::CLightObject(const CLightObject& other) : C3DObject(other)
{
    m_quadric = gluNewQuadric();
    Copy(other);
}

CLightObject& CLightObject::operator=(const CLightObject& other)
{
    if (this != &other) {
        C3DObject::operator=(other);
        Copy(other);
    }
    return *this;
}

CLightObject::~CLightObject()
{
    if (m_quadric)
        gluDeleteQuadric(m_quadric);
}

void CLightObject::Copy(const CLightObject& other)
{
    if (this == &other)
        return;
    m_colors = other.m_colors;
    m_lightFlags = other.m_lightFlags;
    m_lightNumber = other.m_lightNumber;
    m_spotCutoffAngle = other.m_spotCutoffAngle;
    m_spotExponent = other.m_spotExponent;
}

void CLightObject::Reset()
{
    m_colors.SetName("Default Light");
    CColor color;
    color.SetColor(0.0f, 0.0f, 0.0f, 1.0f);
    m_colors.SetAmbientColor(color);
    color.SetColor(0.6f, 0.6f, 0.6f, 1.0f);
    m_colors.SetDiffuseColor(color);
    color.SetColor(0.9f, 0.9f, 0.9f, 1.0f);
    m_colors.SetSpecularColor(color);
    SetEditable();
    m_spotCutoffAngle = 180.0;
    m_spotExponent = 128.0;
    m_lightFlags |= Active;
}

// ---- Bounds ----

int CLightObject::CalculateBounds(double time)
{
    m_bounds.Reset();
    CalculateChildBounds(time);
    m_localBounds.FromMinMax(kGlyphMinimum, kGlyphMaximum);
    PrepareFrameAtTime(time);
    m_bounds = m_localBounds;
    m_bounds.CalculateBounds(m_animationTransform);
    return 1;
}

// ---- Drawing ----

int CLightObject::Draw(CDrawingParameters* parameters)
{
    // A light is set up even when only selected nodes are shown.
    return DrawAsSelected(parameters);
}

int CLightObject::DrawObject(CDrawingParameters* parameters)
{
    if (ShouldTerminateDrawing(parameters))
        return 0;
    const GLenum light = GLenum(m_lightNumber);
    if (!IsInUse()) {
        glDisable(light);
        return 1;
    }
    // A point light at the light's origin shining along its own -z axis.
    float position[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float spotDirection[3] = {0.0f, 0.0f, -1.0f};

    // A directional light of a scene shows its glyph on its axis at the scene's radius
    // and lights from its +z side.
    bool pushed = false;
    if (IsDirectional() && m_parent) {
        const CSVector center = m_parent->GetLocalBoundsSphere().GetCenter();
        const CVector v = m_transform.InverseTransformPoint(CVector(center.x, center.y, center.z));
        glPushMatrix();
        pushed = true;
        glTranslated(v.x, v.y, v.z + double(m_parent->GetBoundsRadius()));
        position[2] = 1.0f;
        position[3] = 0.0f;
    }
    if (parameters->ShouldShowLights())
        DrawFlashLight(parameters);
    if (pushed)
        glPopMatrix();

    if (IsActive()) {
        glEnable(light);
        LightColor(light, GL_AMBIENT, m_colors.GetAmbientColor());
        LightColor(light, GL_DIFFUSE, m_colors.GetDiffuseColor());
        LightColor(light, GL_SPECULAR, m_colors.GetSpecularColor());
        glLightfv(light, GL_POSITION, position);
        glLightfv(light, GL_SPOT_DIRECTION, spotDirection);
        glLightf(light, GL_SPOT_CUTOFF, float(m_spotCutoffAngle));
        glLightf(light, GL_SPOT_EXPONENT, float(m_spotExponent));
    } else {
        glDisable(light);
    }
    return 1;
}

int CLightObject::DrawFlashLight(CDrawingParameters*)
{
    constexpr GLint kSlices = 16;
    gluQuadricOrientation(m_quadric, GLU_OUTSIDE);
    gluQuadricNormals(m_quadric, GLU_SMOOTH);
    gluQuadricDrawStyle(m_quadric, IsSelected() ? GLU_LINE : GLU_FILL);
    glPushMatrix();

    FrontMaterial(GL_EMISSION, 0.0f, 0.0f, 0.0f, 1.0f);
    FrontMaterial(GL_AMBIENT, m_colors.GetAmbientColor());
    FrontMaterial(GL_DIFFUSE, m_colors.GetDiffuseColor());
    FrontMaterial(GL_SPECULAR, m_colors.GetSpecularColor());
    glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);

    // Back cap, body and collar in the light's colours, from the back towards the lens.
    glPushMatrix();
    glTranslated(0.0, 0.0, 0.8);
    gluDisk(m_quadric, 0.0, 0.1, kSlices, 1);
    glPopMatrix();
    glPushMatrix();
    glTranslated(0.0, 0.0, 0.3);
    gluCylinder(m_quadric, 0.1, 0.1, 0.5, kSlices, 1);
    glPopMatrix();
    glPushMatrix();
    glTranslated(0.0, 0.0, 0.25);
    gluCylinder(m_quadric, 0.15, 0.1, 0.05, kSlices, 1);
    glPopMatrix();

    // The head red and the lens yellow; a switched-on light glows.
    const bool glowing = IsActive() != 0;
    const float level = glowing ? 0.9f : 0.3f;
    if (glowing)
        FrontMaterial(GL_EMISSION, level, 0.0f, 0.0f, 1.0f);
    FrontMaterial(GL_AMBIENT_AND_DIFFUSE, level, 0.0f, 0.0f, 1.0f);
    gluCylinder(m_quadric, 0.18, 0.15, 0.25, kSlices, 1);

    if (glowing)
        FrontMaterial(GL_EMISSION, level, level, 0.0f, 1.0f);
    FrontMaterial(GL_AMBIENT_AND_DIFFUSE, level, level, 0.0f, 1.0f);
    gluQuadricOrientation(m_quadric, GLU_INSIDE);
    gluDisk(m_quadric, 0.0, 0.18, kSlices, 1);

    glPopMatrix();
    return 1;
}

int CLightObject::DrawAtRadius(CDrawingParameters* parameters, float radius)
{
    if (ShouldTerminateDrawing(parameters))
        return 0;
    glPushMatrix();
    glTranslated(0.0, 0.0, double(radius));
    DrawFlashLight(parameters);
    glPopMatrix();
    return 1;
}

// ---- Undo ----

int CLightObject::SaveToUndo()
{
    m_undoStack.Push(new CLightObject(*this));
    SaveToExternalUndo();
    return 1;
}

int CLightObject::RestoreFromUndo()
{
    // The light's own fields from the snapshot; the node part, with the light's place in
    // the tree and its view bits kept, as every node restores it.
    if (const auto* snapshot = dynamic_cast<const CLightObject*>(m_undoStack.Peek()))
        Copy(*snapshot);
    return C3DObject::RestoreFromUndo();
}

// ---- Storage ----

void CLightObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1);
        C3DObject::Serialize(ar);
        m_colors.Serialize(ar);
        SerializeLightFields(ar);
        return;
    }
    ReadVersionWord(ar, 1);
    DeserializeVersion1(ar);
}

void CLightObject::DeserializeVersion1(CArchive& ar)
{
    C3DObject::Serialize(ar);
    m_colors.Serialize(ar);
    SerializeLightFields(ar);
}

void CLightObject::SerializeLightFields(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_lightFlags << m_lightNumber << m_spotCutoffAngle << m_spotExponent;
    else
        ar >> m_lightFlags >> m_lightNumber >> m_spotCutoffAngle >> m_spotExponent;
}
