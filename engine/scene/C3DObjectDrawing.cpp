// Drawing a scene node and its subtree with OpenGL.
#include "render/CDrawingParameters.h"
#include "scene/C3DObject.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// True when OpenGL reports a stack overflow among its pending errors.
bool StackOverflowed()
{
    // glGetError reports one pending error per call and removes it, so the loop runs on to
    // GL_NO_ERROR even after an overflow is found. Left-over errors would otherwise turn up at the
    // next check.
    bool overflow = false;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        if (error == GL_STACK_OVERFLOW)
            overflow = true;
    return overflow;
}

void SetMaterialColor(GLenum which, const CColor& color)
{
    float rgba[4];
    color.GetRGBAColors(rgba);
    glMaterialfv(GL_FRONT_AND_BACK, which, rgba);
}

void SetCurrentColor(const CColor& color)
{
    float rgba[4];
    color.GetRGBAColors(rgba);
    glColor4fv(rgba);
}

} // namespace

int C3DObject::ShouldTerminateDrawing(const CDrawingParameters* parameters) const
{
    return parameters->ShouldTerminate();
}

// The added angle is used up by the node that applies it. With 5 pending, the first node prepared
// turns by 5 and puts 0.0 back, so its children, prepared later in the same walk, do not turn a
// second time; they follow through the parent's matrix. The turn comes after PrepareFrameAtTime,
// on top of the placing for that time.
void C3DObject::PrepareFrame(CDrawingParameters* parameters)
{
    PrepareFrameAtTime(parameters->GetCurrentAnimationTime());
    const double added = parameters->GetAddedAnimationAngle();
    if (added != 0.0) {
        m_animationTransform.Rotate(added, parameters->GetAddedAnimationAxis());
        parameters->SetAddedAnimationAngle(0.0);
    }
}

// A result of 0 stops the whole walk, since DrawChildren passes it upwards; 1 lets it go on. A
// deleted node therefore answers 1: it is left out with its subtree while its siblings are still
// drawn.
int C3DObject::Draw(CDrawingParameters* parameters)
{
    if (IsDeleted())
        return 1;
    if (ShouldTerminateDrawing(parameters))
        return 0;
    glPushMatrix();
    // A push onto a full stack leaves the stack as it was, so this return must not pop: that would
    // take off the parent's matrix.
    if (StackOverflowed())
        return 0;
    // A band's walk reads the placing the preparing walk gave each node for the frame.
    if (!parameters->IsBandWalk())
        PrepareFrame(parameters);
    glMultMatrixd(m_animationTransform.GetCompositeMatrix());
    // In a selected-only walk an unselected node hides its whole subtree, selected children
    // included. DrawAsSelected gets past this by lending the node the bit.
    if (!parameters->ShouldShowSelectedOnly() || IsSelected()) {
        if (parameters->ShouldShowObject() && !DrawObject(parameters)) {
            glPopMatrix();
            return 0;
        }
        if (parameters->ShouldShowChildren() && !DrawChildren(parameters)) {
            glPopMatrix();
            return 0;
        }
    }
    // The animations are drawn after the pop, so they stand in the parent's coordinates and do not
    // move with this node's own matrix.
    glPopMatrix();
    if (parameters->ShouldShowAnimations() && !parameters->IsDrawingShadows() &&
        !m_animationSet.Draw(parameters, this))
        return 0;
    // No flush here: a flush per node stalls the renderer on every node; the frame is
    // flushed once where it ends (its read-back or the window's buffer swap).
    return 1;
}

int C3DObject::DrawAsSelected(CDrawingParameters* parameters)
{
    // The bit is lent only where it is missing, so a node that was selected before the call is
    // still selected after it.
    const bool mark = parameters->ShouldShowSelectedOnly() && !IsSelected();
    if (mark)
        m_flags |= Selected;
    // The qualified call runs this class's Draw even for a node whose class has its own.
    const int result = C3DObject::Draw(parameters);
    if (mark)
        m_flags &= ~std::uint32_t(Selected);
    return result;
}

int C3DObject::DrawChildren(CDrawingParameters* parameters)
{
    if (ShouldTerminateDrawing(parameters))
        return 0;
    if (m_children.IsEmpty())
        return 1;
    // A parent may be drawn with its own object hidden; its children's objects are shown
    // nevertheless.
    parameters->SetShowObject();
    GLuint index = 0;
    for (POSITION pos = m_children.GetHeadPosition(); pos; ++index) {
        C3DObject* child = m_children.GetNext(pos);
        // While selecting, the name stack holds the path of child indices: a hit in the third
        // child of the first child carries 0, 2. Deleted children still count, so an index matches
        // the position in the list.
        const bool selecting = parameters->IsSelecting() != 0;
        if (selecting)
            glPushName(index);
        if (!child->Draw(parameters))
            return 0;
        if (selecting)
            glPopName();
    }
    return 1;
}

int C3DObject::DrawObject(CDrawingParameters* parameters)
{
    if (ShouldTerminateDrawing(parameters))
        return 0;
    // The box is placed on the window by the pass that draws the objects themselves, not
    // by their flattened shadows, and in a frame drawn in bands by the preparing walk.
    if (parameters->ShouldShowExtentsAndHandles() && !parameters->IsDrawingShadows() && !parameters->IsBandWalk())
        CalculateExtentsBoxWindowCoordinates(parameters);
    // The box is to have its plain colour, so texturing is switched off around it and comes back
    // only if it was on.
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    if (texturing)
        glDisable(GL_TEXTURE_2D);
    if (parameters->IsExtentsBox())
        DrawExtentsBox(parameters);
    if (texturing)
        glEnable(GL_TEXTURE_2D);
    return 1;
}

int C3DObject::CalculateExtentsBoxWindowCoordinates(CDrawingParameters* parameters)
{
    // While selecting, the projection matrix includes the camera's pick matrix, which would put
    // the corners elsewhere. The coordinates of the last ordinary pass stay.
    if (parameters->IsSelecting())
        return 0;
    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4];
    // The modelview matrix read here must already include this node's own, so the call belongs
    // between the push and the pop in Draw.
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const CSVector m = GetLocalBoundsMinimum();
    const CSVector M = GetLocalBoundsMaximum();
    // Corners i and i + 4 are diagonally opposite: 0 is all minimum, 4 all maximum. The two groups
    // of four follow the two loops of DrawExtentsBox.
    const CSVector corners[8] = {{m.x, m.y, m.z}, {m.x, M.y, m.z}, {m.x, M.y, M.z}, {m.x, m.y, M.z},
                                 {M.x, M.y, M.z}, {M.x, m.y, M.z}, {M.x, m.y, m.z}, {M.x, M.y, m.z}};
    m_extentsBoxInFront = true;
    for (int i = 0; i < 8; ++i) {
        CVector& out = m_extentsBoxWindowCoordinates[i];
        gluProject(corners[i].x, corners[i].y, corners[i].z, modelview, projection, viewport, &out.x, &out.y, &out.z);
        // The corner in clip coordinates: in front of the eye w is positive, and past the
        // near plane z is at least -w.
        const double p[4] = {corners[i].x, corners[i].y, corners[i].z, 1.0};
        double eye[4] = {};
        // OpenGL stores matrices by column, so row r of column k is at k * 4 + r.
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                eye[row] += modelview[k * 4 + row] * p[k];
        double clipZ = 0.0;
        double clipW = 0.0;
        for (int k = 0; k < 4; ++k) {
            clipZ += projection[k * 4 + 2] * eye[k];
            clipW += projection[k * 4 + 3] * eye[k];
        }
        // One failing corner is enough: w = 2 with z = -3 lies before the near plane. Written as a
        // negation, the test also fails for values that are not numbers.
        if (!(clipW > 0.0 && clipZ >= -clipW))
            m_extentsBoxInFront = false;
    }
    return 1;
}

int C3DObject::DrawExtentsBox(CDrawingParameters*)
{
    SetCurrentColor(GetExtentsBoxColor().GetDiffuseColor());
    // With lighting on, the lines would take the material's colours instead of the current colour
    // set above.
    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    if (lighting)
        glDisable(GL_LIGHTING);
    const CSVector m = GetLocalBoundsMinimum();
    const CSVector M = GetLocalBoundsMaximum();
    glBegin(GL_LINE_LOOP);
    glVertex3f(m.x, m.y, m.z);
    glVertex3f(m.x, M.y, m.z);
    glVertex3f(m.x, M.y, M.z);
    glVertex3f(m.x, m.y, M.z);
    glEnd();
    glBegin(GL_LINE_LOOP);
    glVertex3f(M.x, M.y, M.z);
    glVertex3f(M.x, m.y, M.z);
    glVertex3f(M.x, m.y, m.z);
    glVertex3f(M.x, M.y, m.z);
    glEnd();
    glBegin(GL_LINES);
    // The last four of the twelve edges join the two loops along x, at (m.y, m.z), (M.y, m.z),
    // (m.y, M.z) and (M.y, M.z).
    const float ys[4] = {m.y, M.y, m.y, M.y};
    const float zs[4] = {m.z, m.z, M.z, M.z};
    for (int i = 0; i < 4; ++i) {
        glVertex3f(m.x, ys[i], zs[i]);
        glVertex3f(M.x, ys[i], zs[i]);
    }
    glEnd();
    if (lighting)
        glEnable(GL_LIGHTING);
    return 1;
}

void C3DObject::PrepareMaterialColors(const CNamedColor& color)
{
    const CColor ambient = color.GetAmbientColor();
    const CColor diffuse = color.GetDiffuseColor();
    const CColor specular = color.GetSpecularColor();
    const CColor emission = color.GetEmissionColor();
    const float shininess = color.GetShininess();
    // One non-zero emission component makes the colour a glowing one: the current colour becomes
    // the emission, and OpenGL's ambient and diffuse material colours are left as they were.
    if (emission.GetRed() != 0.0f || emission.GetGreen() != 0.0f || emission.GetBlue() != 0.0f) {
        SetMaterialColor(GL_SPECULAR, specular);
        SetMaterialColor(GL_EMISSION, emission);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
        SetCurrentColor(emission);
        return;
    }
    SetMaterialColor(GL_AMBIENT, ambient);
    SetMaterialColor(GL_DIFFUSE, diffuse);
    SetMaterialColor(GL_SPECULAR, specular);
    // The emission's red, green and blue are zero here but must still be sent, or the glow of a
    // material set earlier would remain.
    SetMaterialColor(GL_EMISSION, emission);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
    SetCurrentColor(diffuse);
}
