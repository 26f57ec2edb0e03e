/*
 * Draws a scene through a camera, frames it to fit the view, and keeps the camera's undo snapshots
 * and storage. Draw sets up the projection and viewport, then hands over to C3DObject::Draw, which
 * calls back DrawObject to clear and paint the background and DrawChildren to draw the attached
 * scene. The scene is reached by a plain pointer, so most paths first check that one is attached.
 * The inherited transform places the scene before the eye, and framing and saved views work by
 * changing it together with the projection.
 */
#include "scene/CCameraObject.h"

#include "afx/CArchive.h"
#include "gl/OffscreenContext.h"
#include "render/CDrawingParameters.h"
#include "render/MeshArrayPass.h"
#include "render/NamedView.h"
#include "scene/CSceneObject.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <numbers>

KV_IMPLEMENT_SERIAL(CCameraObject, C3DObject, 7)

namespace {
// Serialize writes this number first and needs a case for it when reading.
constexpr std::uint32_t kVersion = 7;
} // namespace

CCameraObject::CCameraObject()
{
    // The eye looks along negative z, so this puts the scene's origin 5 units in front of it.
    Translate(CVector(0.0, 0.0, -5.0));
}

CCameraObject::CCameraObject(const CCameraObject& other) : C3DObject(other)
{
    Copy(other);
}

CCameraObject& CCameraObject::operator=(const CCameraObject& other)
{
    if (&other != this) {
        C3DObject::operator=(other);
        Copy(other);
    }
    return *this;
}

CCameraObject::~CCameraObject() = default;

// Takes just the members this class adds; both callers copy the C3DObject part first. The scene
// pointer is shared, so the copy shows the same scene. The viewport and projection matrix that
// Draw records are not taken over.
void CCameraObject::Copy(const CCameraObject& other)
{
    m_cameraFlags = other.m_cameraFlags;
    m_projection = other.m_projection;
    m_scene = other.m_scene;
    m_zoomDenominator = other.m_zoomDenominator;
    m_zoomNumerator = other.m_zoomNumerator;
}

// Of the projection, only the lens length comes back, with the angle worked out from it. View
// size, offsets, scene and zoom stay as they are now.
void CCameraObject::CopyFromUndo(const CCameraObject& other)
{
    C3DObject::operator=(other);
    m_cameraFlags = other.m_cameraFlags;
    m_projection.SetLensLength(other.m_projection.GetLensLength());
    m_projection.CalculateFieldOfViewAngle();
}

int CCameraObject::GetDrawingModeIndex() const
{
    if (m_cameraFlags & ModeRender)
        return 0;
    if (m_cameraFlags & ModeFastRender)
        return 1;
    if (m_cameraFlags & ModeOutline)
        return 2;
    return 3;
}

void CCameraObject::SetDrawingModeIndex(int index)
{
    // An index outside 0 to 4 is ignored. The others name a bit: index 2 gives mode 4.
    if (index >= 0 && index <= 4)
        SetDrawingMode(1u << index);
}

void CCameraObject::SetProjectionFieldOfViewAngle(double degrees)
{
    // Lens length and angle describe the same opening, so setting one must be followed by working
    // out the other.
    m_projection.SetFieldOfViewAngle(degrees);
    m_projection.CalculateLensLength();
}

void CCameraObject::SetProjectionLensLength(double millimetres)
{
    m_projection.SetLensLength(millimetres);
    m_projection.CalculateFieldOfViewAngle();
}

CVector2D CCameraObject::GetViewOffset() const
{
    return {m_projection.GetViewXOffset(), m_projection.GetViewYOffset()};
}

// ---- Scene and saved views ----

int CCameraObject::AttachScene(CSceneObject* scene)
{
    m_scene = scene;
    return 1;
}

NamedViewList* CCameraObject::GetSavedViews() const
{
    return m_scene ? &m_scene->GetSavedViews() : nullptr;
}

void CCameraObject::SaveCurrentView(const std::string& name)
{
    if (m_scene)
        m_scene->SaveCurrentView(name, m_transform, m_projection);
}

int CCameraObject::RestoreSavedView(const std::string& name)
{
    if (!m_scene)
        return 0;
    // The result says that a scene is attached, not that a view of this name was found.
    m_scene->RestoreSavedView(name, &m_transform, &m_projection);
    return 1;
}

int CCameraObject::RestoreSavedView(int index)
{
    if (!m_scene)
        return 0;
    m_scene->RestoreSavedView(index, &m_transform, &m_projection);
    return 1;
}

int CCameraObject::DeleteSavedView(const std::string& name)
{
    if (!m_scene)
        return 0;
    m_scene->DeleteSavedView(name);
    return 1;
}

int CCameraObject::DeleteSavedView(int index)
{
    if (!m_scene)
        return 0;
    m_scene->DeleteSavedView(index);
    return 1;
}

int CCameraObject::IsSavedViewNameUsed(const std::string& name) const
{
    return m_scene ? m_scene->IsSavedViewNameUsed(name) : 0;
}

// ---- Framing ----

int CCameraObject::CalculateChildBounds(double time)
{
    // The scene stands in for the camera's children. An empty scene, whose sphere is undefined,
    // adds nothing but still counts as success.
    if (!m_scene || !m_scene->CalculateBounds(time))
        return 0;
    const CBoundingSphere sphere = m_scene->GetBoundsSphere();
    if (sphere.IsDefined())
        m_bounds.Accumulate(m_scene->GetBoundsMinimum(), m_scene->GetBoundsMaximum(), sphere);
    return 1;
}

void CCameraObject::ZoomExtents(double time)
{
    // Runs for an orthographic view too, because it sets the distance; the orthographic step then
    // moves the scene in x and y only.
    ZoomPerspectiveExtents(time);
    if (m_projection.IsOrthographic())
        ZoomOrthographicExtents(time);
}

void CCameraObject::ZoomPerspectiveExtents(double time)
{
    if (!CalculateBounds(time))
        return;
    const CSVector m = GetBoundsMinimum();
    const CSVector M = GetBoundsMaximum();
    const double zmax = M.z;
    // Half the view's height at distance 1, and below it half the width. An angle of 90 degrees
    // gives ta = 1, and with an aspect of 1.5 tb = 1.5.
    const double ta = std::tan(m_projection.GetFieldOfViewAngle() / 2.0 * std::numbers::pi / 180.0);
    const double tb = m_projection.GetAspect() * ta;
    double minX = 10000000.0;
    double minY = 10000000.0;
    double maxX = -10000000.0;
    double maxY = -10000000.0;
    for (int corner = 0; corner < 8; ++corner) {
        const double x = (corner & 1) ? M.x : m.x;
        const double y = (corner & 2) ? M.y : m.y;
        const double z = (corner & 4) ? M.z : m.z;
        // Seen from the front face, a corner further back covers less of the view.
        const double d = zmax - z;
        // Each corner is carried along the edge of the view to the plane of the front face. With
        // tb = 0.5, a corner at x = 2 lying 4 further back counts as 2 - 2 = 0 for the right edge,
        // so a front corner at x = 2 decides.
        minX = std::min(minX, x + d * tb);
        maxX = std::max(maxX, x - d * tb);
        minY = std::min(minY, y + d * ta);
        maxY = std::max(maxY, y - d * ta);
    }
    // The tighter direction decides: half extents of 3 by 1 with tb = 1.5 and ta = 1 need
    // distances 2 and 1, so 2 is taken.
    const double distance = std::max(((maxX - minX) / 2.0) / tb, ((maxY - minY) / 2.0) / ta);
    const double cx = (minX + maxX) / 2.0;
    const double cy = (minY + maxY) / 2.0;
    // Brings the middle onto the view axis and the front face to z = -distance.
    Translate(CVector(-cx, -cy, -(zmax + distance)));
}

void CCameraObject::ZoomOrthographicExtents(double time)
{
    if (!CalculateBounds(time))
        return;
    const CSVector m = GetBoundsMinimum();
    const CSVector M = GetBoundsMaximum();
    const double width = double(M.x) - m.x;
    const double height = double(M.y) - m.y;
    // A view wider in proportion than the box is limited by the height: aspect 1.5 and a box 2 by
    // 2 give height 2. Testing the height first keeps a flat box from dividing by zero; it is
    // fitted by width.
    if (height > 0.0 && m_projection.GetAspect() >= width / height)
        m_projection.SetOrthographicHeight(height);
    else
        m_projection.SetOrthographicWidth(width);
    Translate(CVector(-(double(m.x) + M.x) / 2.0, -(double(m.y) + M.y) / 2.0, 0.0));
}

// ---- Drawing ----

int CCameraObject::Draw(CDrawingParameters* parameters)
{
    const bool selecting = parameters->IsSelecting() != 0;
    if (selecting)
        parameters->SetShowLights();
    // A projection the caller has set goes before the camera's own.
    if (!parameters->GetProjection())
        parameters->SetProjection(&m_projection);
    const CProjection& projection = *parameters->GetProjection();

    if (parameters->ShouldApplyProjection()) {
        const GLint width = GLint(projection.GetViewWidth());
        const GLint height = GLint(projection.GetViewHeight());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The pick matrix must come before the projection. It narrows the view to 1 or 5 pixels
        // around the point, whose y is counted from the top while OpenGL counts from the bottom:
        // in a view 600 high, 100 becomes 500.
        if (selecting) {
            GLint viewport[4] = {0, 0, width, height};
            const double box = parameters->IsAccurateSelection() ? 1.0 : 5.0;
            gluPickMatrix(m_selectionPoint.x, height - m_selectionPoint.y, box, box, viewport);
        }
        projection.ApplyToProjectionMatrix();
        glViewport(0, 0, width, height);
        // Kept from ordinary walks only: a selecting walk has the pick matrix in its projection,
        // and band walks must not write to the shared camera.
        if (!selecting && !parameters->IsBandWalk()) {
            glGetIntegerv(GL_VIEWPORT, m_viewport);
            glGetDoublev(GL_PROJECTION_MATRIX, m_projectionMatrix);
        }
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // The root must pass the selected-only rule itself; only its own bit is lent. A walk
    // that lends nothing writes nothing: the walks of a frame drawn in bands read the
    // camera from several threads at once.
    const bool lend = parameters->ShouldShowSelectedOnly() != 0;
    const std::uint32_t ownFlags = m_flags;
    if (lend)
        m_flags |= Selected;

    // Lights that do not turn with the scene stay fixed to the eye.
    if (m_scene && !m_scene->ShouldRotateLightsWithScene())
        m_scene->DrawLights(parameters);

    int result = 0;
    // Meshes are lit: sent with their normals.
    const MeshArrayPass arrays(true);
    // For a clear alone, DrawObject paints the background and the scene's objects are not walked.
    if (parameters->ShouldClearAndReturn())
        result = DrawObject(parameters);
    else
        result = C3DObject::Draw(parameters);
    // Puts back the Selected bit alone, so other flags changed during the walk keep their new
    // values.
    if (lend)
        m_flags = (m_flags & ~std::uint32_t(Selected)) | (ownFlags & Selected);
    return result;
}

int CCameraObject::DrawChildren(CDrawingParameters* parameters)
{
    // Replaces the walk over the child list. Without a scene the 0 ends the drawing.
    return m_scene ? m_scene->Draw(parameters) : 0;
}

int CCameraObject::DrawObject(CDrawingParameters* parameters)
{
    if (ShouldTerminateDrawing(parameters))
        return 0;
    if (!m_scene)
        return 1;
    // glClear obeys the write masks, so both are opened first; a closed mask would leave the last
    // frame's values in the buffer.
    glDepthMask(GL_TRUE);
    // The stencil is cleared with the depth buffer: one clear of both is far cheaper for
    // the renderer than a clear of either alone, and the shadow pass starts from 0.
    glStencilMask(~GLuint(0));
    glClearStencil(0);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_STENCIL_TEST);
    m_scene->DrawBackground(parameters);
    // An off-screen renderer fills the background (every pixel written once or twice)
    // while the calls and geometry of the shadows and objects are sent.
    if (parameters->ShouldHandOverBackground() && !parameters->IsSelecting())
        platform::OffscreenContext::HandOverDrawing();
    if (!m_scene->DrawBackgroundShadows(parameters, m_transform))
        return 0;
    // Set after the background and its shadows, so this state applies to the objects drawn next by
    // DrawChildren.
    if (parameters->IsRender() || parameters->IsFastRender()) {
        glShadeModel(parameters->IsFastRender() ? GL_FLAT : GL_SMOOTH);
        glEnable(GL_DEPTH_TEST);
        GLint stencilBits = 0;
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
        if (parameters->GetColorResolution() == 32 && stencilBits > 0) {
            // The stencil buffer becomes the picture's alpha: the background value
            // everywhere, the foreground value wherever something is drawn.
            const GLuint most = (GLuint(1) << std::min(stencilBits, 31)) - 1;
            // With 8 stencil bits the largest value is 255, so an alpha of 0 clears to 0 and an
            // alpha of 1 writes 255. The shift is capped at 31 because shifting a 32-bit value by
            // 32 is undefined. This clear must follow the shadow pass, which uses the same buffer.
            glEnable(GL_STENCIL_TEST);
            glClearStencil(GLint(most * parameters->GetBackgroundAlpha()));
            glClear(GL_STENCIL_BUFFER_BIT);
            glStencilFunc(GL_ALWAYS, GLint(most * parameters->GetForegroundAlpha()), ~GLuint(0));
            // The value is replaced only where the depth test passes; hidden fragments leave it
            // alone.
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        }
    } else {
        glShadeModel(GL_FLAT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
    }
    return 1;
}

// ---- Undo ----

int CCameraObject::SaveToUndo()
{
    // The snapshot must be a CCameraObject, as RestoreFromUndo casts it back without a check.
    m_undoStack.Push(new CCameraObject(*this));
    SaveToExternalUndo();
    return 1;
}

int CCameraObject::RestoreFromUndo()
{
    auto* snapshot = static_cast<CCameraObject*>(m_undoStack.Peek());
    if (!snapshot)
        return 0;
    m_undoStack.Pop();
    // The snapshot is a separate object, so the camera's present place in the tree is held across
    // the copy.
    C3DObject* const parent = m_parent;
    CopyFromUndo(*snapshot);
    delete snapshot;
    m_parent = parent;
    return 1;
}

// ---- Storage ----

void CCameraObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        C3DObject::Serialize(ar);
        ar << m_cameraFlags;
        m_projection.Serialize(ar);
        // Written as four 32-bit values, denominator first, in the order ReadZoom takes them.
        ar << std::int32_t(m_zoomDenominator.cx) << std::int32_t(m_zoomDenominator.cy)
           << std::int32_t(m_zoomNumerator.cx) << std::int32_t(m_zoomNumerator.cy);
        return;
    }
    std::uint32_t version = 0;
    ar >> version;
    // A version without a case throws before the camera is changed.
    switch (version) {
    case 6: DeserializeVersion6(ar); break;
    case 7: DeserializeVersion7(ar); break;
    default: throw CArchiveException(CArchiveException::badSchema);
    }
}

void CCameraObject::ReadZoom(CArchive& ar)
{
    std::int32_t values[4] = {};
    for (std::int32_t& v : values)
        ar >> v;
    m_zoomDenominator = CSize(values[0], values[1]);
    m_zoomNumerator = CSize(values[2], values[3]);
}

void CCameraObject::DeserializeVersion7(CArchive& ar)
{
    C3DObject::Serialize(ar);
    ar >> m_cameraFlags;
    m_projection.Serialize(ar);
    ReadZoom(ar);
}

void CCameraObject::DeserializeVersion6(CArchive& ar)
{
    C3DObject::Serialize(ar);
    ar >> m_cameraFlags;
    m_projection.Serialize(ar);
    // Version 6 keeps four more flag words between the projection and the zoom; they are merged
    // into the one word used now.
    for (int i = 0; i < 4; ++i) {
        std::uint32_t more = 0;
        ar >> more;
        m_cameraFlags |= more;
    }
    ReadZoom(ar);
    m_cameraFlags |= DoubleBuffer;
}

// In this layout the version follows the C3DObject part instead of leading, so such data cannot go
// through Serialize.
void CCameraObject::DeserializeAsCameraObject(CArchive& ar)
{
    C3DObject::Serialize(ar);
    std::uint32_t version = 0;
    ar >> version;
    if (version < 1 || version > 5)
        throw CArchiveException(CArchiveException::badSchema);
    std::uint32_t word = 0;
    double ignored = 0.0;
    // Versions 1 and 2 hold three and four doubles before the flags, and two words after them;
    // these are read just to reach the next field.
    if (version <= 2) {
        for (std::uint32_t i = 0; i < (version == 1 ? 3u : 4u); ++i)
            ar >> ignored;
        ar >> m_cameraFlags >> word;
        m_cameraFlags |= word;
        ar >> word >> word;
    } else {
        ar >> m_cameraFlags >> word;
        m_cameraFlags |= word;
    }
    m_projection.Serialize(ar);
    ar >> word;
    m_cameraFlags |= word;
    ReadZoom(ar);
    // Version 4 alone ends with the saved views, which must be read even without a scene so that
    // the archive stands at the next object.
    if (version == 4) {
        if (m_scene) {
            m_scene->GetSavedViews().Serialize(ar);
        } else {
            // Without a scene the views are read and dropped, also when reading fails.
            NamedViewList dropped;
            // The list does not delete its views itself. GetNext moves the position on before the
            // view is deleted.
            auto drop = [&dropped] {
                for (POSITION pos = dropped.GetHeadPosition(); pos;)
                    delete dropped.GetNext(pos);
            };
            try {
                dropped.Serialize(ar);
            } catch (...) {
                drop();
                throw;
            }
            drop();
        }
    }
    m_cameraFlags |= DoubleBuffer;
}
