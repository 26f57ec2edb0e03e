/*
 * Draws a colour as a lit OpenGL sphere in a small window and lets the user drag, drop and edit
 * that colour. The setters store a colour, update m_flags and ask for a repaint; OnPaint then has
 * RenderPicture draw the sphere into an off-screen surface and copies the pixels to the window.
 * The flags are the state shared by everything here: they say whether a colour is held, whether it
 * is a material or a light, who owns the surface and whether a drag is running. Mouse presses pass
 * through m_gesture, which separates a click from a drag, and results go to the owner through
 * Notify. A shared surface must be attached before Create, which otherwise allocates one.
 */
#include "colors/CColorSwatchWnd.h"

#include "colors/CEditColorDlg.h"
#include "colors/ColorDragData.h"
#include "controls/ControlNotify.h"
#include "controls/Draw3DFrame.h"
#include "program/DialogIds.h"
#include "render/CGLMemoryDIB.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <wx/dcclient.h>
#include <wx/dnd.h>

#include <memory>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Alpha is fixed at 1, so the starting greys are opaque and DrawSphere takes its single-sphere
// path for them.
CColor Grey(float level)
{
    CColor color;
    color.SetColor(level, level, level, 1.0f);
    return color;
}

// The colour a swatch starts with: a grey material with a white highlight.
CNamedColor InitialMaterialColor()
{
    CNamedColor color;
    color.SetAmbientColor(Grey(0.25f));
    color.SetDiffuseColor(Grey(0.5f));
    color.SetSpecularColor(Grey(1.0f));
    color.SetEmissionColor(Grey(0.0f));
    color.SetShininess(96.0f);
    return color;
}

// Sets just the three terms that DrawSphere reads from a light; shininess and emission are taken
// from the material.
CNamedColor InitialLightColor()
{
    CNamedColor color;
    color.SetAmbientColor(Grey(0.25f));
    color.SetDiffuseColor(Grey(0.5f));
    color.SetSpecularColor(Grey(1.0f));
    return color;
}

void Rgba(const CColor& color, float rgba[4])
{
    color.GetRGBAColors(rgba);
}

} // namespace

// Both colours get values but m_flags stays 0, so the swatch starts empty. The colour that is not
// being shown still matters: it is the neutral light on a material, or the neutral material under
// a light.
CColorSwatchWnd::CColorSwatchWnd() : m_materialColor(InitialMaterialColor()), m_lightColor(InitialLightColor())
{
}

// A shared surface belongs to whoever attached it, so the flag decides whether the surface is
// deleted here.
CColorSwatchWnd::~CColorSwatchWnd()
{
    m_gesture.Disarm();
    if (m_quadric)
        gluDeleteQuadric(m_quadric);
    if (!(m_flags & sharedSurface))
        delete m_surface;
}

bool CColorSwatchWnd::Create(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id)
{
    if (!CDropTargetWnd::Create(parent, id, rect.GetPosition(), rect.GetSize(), style | wxFULL_REPAINT_ON_RESIZE))
        return false;
    SetName(wxString::FromUTF8(name));
    // Tells wxWidgets not to erase the background before painting, which avoids flicker as OnPaint
    // draws the picture and the edge itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // OnDrop later asks this object for the bytes that were received, so it has to be installed
    // before a drop can arrive.
    m_dropData = ColorDropData::Install(this);
    if (!m_surface)
        m_surface = new CGLMemoryDIB;
    // Smooth normals give the sphere even shading, and the outside orientation points them
    // outward, which the lighting in DrawSphere relies on.
    m_quadric = gluNewQuadric();
    gluQuadricNormals(m_quadric, GLU_SMOOTH);
    gluQuadricOrientation(m_quadric, GLU_OUTSIDE);
    gluQuadricDrawStyle(m_quadric, GLU_FILL);

    Bind(wxEVT_PAINT, &CColorSwatchWnd::OnPaint, this);
    Bind(wxEVT_SIZE, &CColorSwatchWnd::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &CColorSwatchWnd::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CColorSwatchWnd::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CColorSwatchWnd::OnMotion, this);
    Bind(wxEVT_LEFT_DCLICK, &CColorSwatchWnd::OnDoubleClick, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CColorSwatchWnd::OnCaptureLost, this);

    // The first size: the rendered area's sizes (the surface is built when a colour is
    // first rendered).
    wxSizeEvent size(GetSize(), GetId());
    OnSize(size);
    return true;
}

void CColorSwatchWnd::SetMaterialColor(const CNamedColor& color)
{
    m_materialColor = color;
    // The two mode flags exclude each other, so setting one clears the other. Setting holdsColor
    // here is also what turns an empty swatch into a filled one.
    m_flags = (m_flags | showsMaterial | holdsColor) & ~showsLight;
    Refresh(false);
}

void CColorSwatchWnd::SetMaterialColor(COLORREF color)
{
    // Converts first and then takes the main setter, so the flags and the repaint are handled in
    // one place.
    CNamedColor named;
    named = color;
    SetMaterialColor(named);
}

void CColorSwatchWnd::SetLightColor(const CNamedColor& color)
{
    m_lightColor = color;
    m_flags = (m_flags | showsLight | holdsColor) & ~showsMaterial;
    Refresh(false);
}

void CColorSwatchWnd::SetLightColor(COLORREF color)
{
    CNamedColor named;
    named = color;
    SetLightColor(named);
}

// Returns a reference to the member itself, so a later setter call changes what the caller sees.
// With neither mode flag set, the light colour is the answer.
const CNamedColor& CColorSwatchWnd::ShownColor() const
{
    return (m_flags & showsMaterial) ? m_materialColor : m_lightColor;
}

void CColorSwatchWnd::SetRadius(float radius)
{
    m_radius = radius;
    UpdateDistance();
}

int CColorSwatchWnd::AttachSharedDIB(CGLMemoryDIB* surface)
{
    // After Create the swatch has a surface of its own, and this test then refuses a shared one
    // instead of leaking the first.
    if (m_surface || !surface)
        return 0;
    m_surface = surface;
    m_flags |= sharedSurface;
    return 1;
}

int CColorSwatchWnd::DetachSharedDIB()
{
    if (!(m_flags & sharedSurface))
        return 0;
    // Without a surface RenderPicture returns an invalid image, so the window paints just its edge
    // until another surface is attached.
    m_surface = nullptr;
    m_flags &= ~sharedSurface;
    return 1;
}

// Must run after any change of radius, size or aspect, since DrawSphere uses the stored m_centerZ
// as it is.
void CColorSwatchWnd::UpdateDistance()
{
    if (m_width == 0.0 || m_height == 0.0) {
        m_centerZ = 0.0f;
        return;
    }
    // Despite its name this holds the sine of half the view angle. The sine is used because the
    // edge of the view touches the sphere at a tangent point, where radius / distance = sin(angle
    // / 2).
    const double halfAngle = std::sin(m_fieldOfView / 2.0 * std::numbers::pi / 180.0);
    // The view angle is vertical, so a window taller than wide has to move the sphere back by its
    // aspect. With radius 10 and 40 degrees the sine is about 0.342: an aspect of 1 or more gives
    // about 29.2, and an aspect of 0.5 gives about 58.5.
    const double distance = m_aspect >= 1.0 ? m_radius / halfAngle : m_radius / m_aspect / halfAngle;
    // Negative because the OpenGL eye sits at the origin and looks down the negative z axis.
    m_centerZ = static_cast<float>(-distance);
}

wxSize CColorSwatchWnd::GetSwatchClientSize() const
{
    const wxSize size = GetClientSize();
    // Clamped at zero so that a tiny window gives no negative size: a client width of 100 gives
    // 96, and a width of 3 gives 0 rather than -1.
    return {std::max(0, size.x - 2 * kEdge), std::max(0, size.y - 2 * kEdge)};
}

void CColorSwatchWnd::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // The swatch's own surface is built again at the next render: a window laid out
    // several times before it shows builds it once, and an empty swatch never.
    const wxSize area = GetSwatchClientSize();
    m_width = area.x;
    m_height = area.y;
    // Skipped for an empty area to avoid dividing by zero; m_aspect then keeps its last usable
    // value.
    if (area.x > 0 && area.y > 0)
        m_aspect = m_width / m_height;
    UpdateDistance();
    Refresh(false);
}

// Needs the surface's context to be current. It leaves the modelview matrix selected, so later
// transforms do not land in the projection.
void CColorSwatchWnd::ApplyProjection()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(m_fieldOfView, m_aspect, 1.0, 10000.0);
    glViewport(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height));
    glMatrixMode(GL_MODELVIEW);
}

// Draws into the current context after RenderPicture has cleared it and set the projection. The
// light and material are sent in full on each call, because a shared surface may still carry the
// state of another swatch.
void CColorSwatchWnd::DrawSphere()
{
    if (!(m_flags & holdsColor) || !m_quadric)
        return;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(m_centerX, m_centerY, m_centerZ);
    // Depth writes are off while the spheres are drawn and must be turned on again at the end,
    // because glClear leaves the depth buffer alone while they are off.
    glDepthMask(GL_FALSE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Back faces are dropped, so a see-through sphere blends its near half once and its far wall
    // does not show through.
    glCullFace(GL_BACK);

    // The fourth component of 0 makes this a directional light, so the translation above does not
    // move it. The spot direction points exactly the opposite way, which puts the whole sphere on
    // the axis of the cone.
    const float position[4] = {10.0f, 10.0f, 10.0f, 0.0f};
    const float direction[4] = {-10.0f, -10.0f, -10.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 15.0f);
    glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 128.0f);
    float rgba[4];
    Rgba(m_lightColor.GetAmbientColor(), rgba);
    glLightfv(GL_LIGHT0, GL_AMBIENT, rgba);
    Rgba(m_lightColor.GetDiffuseColor(), rgba);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, rgba);
    Rgba(m_lightColor.GetSpecularColor(), rgba);
    glLightfv(GL_LIGHT0, GL_SPECULAR, rgba);

    const CNamedColor& material = m_materialColor;
    // The diffuse alpha alone decides, because OpenGL lighting takes the alpha of a lit surface
    // from the diffuse material.
    const bool translucent = material.GetDiffuseColor().GetAlpha() < 1.0f;
    if (translucent) {
        // The white core seen through a see-through colour. Its material is set in full
        // (a new context's material with a white ambient), so that it does not take over
        // whatever the last sphere drawn in this context left behind.
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        const float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, white);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
        glDisable(GL_BLEND);
        gluSphere(m_quadric, m_radius / 2.0, 16, 16);
    }
    Rgba(material.GetAmbientColor(), rgba);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, rgba);
    Rgba(material.GetSpecularColor(), rgba);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, rgba);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, material.GetShininess());
    Rgba(material.GetEmissionColor(), rgba);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, rgba);
    Rgba(material.GetDiffuseColor(), rgba);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, rgba);
    // The core must already be drawn, since blending mixes with what is in the buffer. A diffuse
    // alpha of 0.25 gives a quarter of the sphere's colour and three quarters of the core or
    // background behind it.
    if (translucent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    gluSphere(m_quadric, m_radius, 16, 16);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

wxImage CColorSwatchWnd::RenderPicture()
{
    const int width = static_cast<int>(m_width);
    const int height = static_cast<int>(m_height);
    if (!m_surface || width <= 0 || height <= 0)
        return {};
    const float background = (m_flags & whiteBackground) ? 1.0f : 0.5f;
    // Rounds the clear colour to a byte, 0.5 to 128 and 1.0 to 255, so that pixels the surface
    // does not supply match the rendered background.
    const auto grey = static_cast<unsigned char>(background * 255.0f + 0.5f);
    wxImage picture(width, height, false);
    picture.SetRGB(wxRect(0, 0, width, height), grey, grey, grey);
    // An empty swatch shows its background alone: no rendering, no surface.
    if (!(m_flags & holdsColor))
        return picture;
    // A shared surface is used at whatever size its owner gave it; just the swatch's own surface
    // follows the window.
    if (!(m_flags & sharedSurface) && m_surfaceSize != wxSize(width, height)) {
        // Emptied before the attempt, so a failed Create leaves no size recorded and the next
        // paint tries again.
        m_surfaceSize = wxSize();
        if (!m_surface->Create(width, height, 0))
            return {};
        m_surfaceSize = wxSize(width, height);
    }
    if (!m_surface->MakeCurrent())
        return {};
    ApplyProjection();
    glEnable(GL_DEPTH_TEST);
    glClearColor(background, background, background, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawSphere();
    // The pixels are read straight from memory below, so OpenGL must have finished writing them
    // first.
    glFinish();
    const platform::Bitmap* info = m_surface->GetRenderingDIBInfo();
    const std::uint8_t* bits = m_surface->GetRenderingDIBBits();
    CGLMemoryDIB::MakeNotCurrent();

    // The rendered rows, top row first; a shared surface smaller than this swatch leaves
    // the rest in the background colour.
    if (!info || !bits || info->BitsPerPixel() != 24)
        return picture;
    const int rows = std::min(height, info->Height());
    const int columns = std::min(width, info->Width());
    unsigned char* out = picture.GetData();
    for (int row = 0; row < rows; ++row) {
        const std::uint8_t* in = info->RowFromTop(row);
        // wxImage rows are packed at width * 3 bytes with no padding. The source rows may be laid
        // out differently, so each one is looked up through RowFromTop.
        unsigned char* line = out + static_cast<std::size_t>(row) * width * 3;
        for (int column = 0; column < columns; ++column) {
            // Swaps blue-green-red to the red-green-blue order of wxImage: the bytes 10, 20, 30
            // become 30, 20, 10.
            line[column * 3] = in[column * 3 + 2];
            line[column * 3 + 1] = in[column * 3 + 1];
            line[column * 3 + 2] = in[column * 3];
        }
    }
    return picture;
}

void CColorSwatchWnd::OnPaint(wxPaintEvent&)
{
    // The paint DC must be made even when there is no picture, because making it is what marks the
    // window as repainted.
    wxPaintDC dc(this);
    const wxImage picture = RenderPicture();
    if (picture.IsOk())
        dc.DrawBitmap(wxBitmap(picture), kEdge, kEdge);
    Draw3DFrame(this, dc, true);
}

void CColorSwatchWnd::Notify(int code)
{
    SendCommandNotify(this, m_owner, GetId(), code);
}

void CColorSwatchWnd::RunDrag()
{
    // The drop source refers to this data without owning it, so the data has to outlive
    // DoDragDrop. The payload is fixed here, at the start of the drag.
    std::unique_ptr<wxCustomDataObject> data(MakeDragData(ColorDragFormat(), StoreColorPayload(ShownColor())));
    wxDropSource source(*data, this);
    // DoDragDrop does not return until the drag ends, and this window can receive drag events
    // meanwhile. The flag is how DropEffectFor and DropPayload recognise the swatch's own colour.
    m_flags |= dragging;
    source.DoDragDrop(wxDrag_AllowMove);
    m_flags &= ~dragging;
    Notify(kNotifySwatchDragEnded);
}

void CColorSwatchWnd::OnLeftDown(wxMouseEvent& event)
{
    // The drag waits for the pointer to move; a release first ends it as a click.
    if (m_flags & holdsColor)
        m_gesture.Arm(this, event.GetPosition());
    event.Skip();
}

void CColorSwatchWnd::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (!event.LeftIsDown() || !m_gesture.MovedTo(event.GetPosition()))
        return;
    // RunDrag reports the end of the drag before the click is reported, the same order OnLeftUp
    // uses for a press that did not move.
    RunDrag();
    Notify(kNotifyClicked);
}

void CColorSwatchWnd::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    if (m_gesture.Disarm()) {
        // A press that never became a drag: the drag ended at once.
        Notify(kNotifySwatchDragEnded);
        Notify(kNotifyClicked);
        return;
    }
    // Reached when no press was waiting, as on the second release of a double-click, where
    // OnDoubleClick has already disarmed the gesture.
    if (m_flags & holdsColor)
        Notify(kNotifyClicked);
}

void CColorSwatchWnd::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Drops the pending press without telling the owner, so a lost capture counts neither as a
    // click nor as a drag.
    m_gesture.Disarm();
}

void CColorSwatchWnd::OnDoubleClick(wxMouseEvent& event)
{
    event.Skip();
    // The second press of a double-click is no drag.
    m_gesture.Disarm();
    if (!(m_flags & editOnDoubleClick))
        return;
    const bool material = (m_flags & showsMaterial) != 0;
    // A reference, so the dialog's result goes straight into the member that matches the current
    // mode.
    CNamedColor& shown = material ? m_materialColor : m_lightColor;
    const bool held = (m_flags & holdsColor) != 0;
    if (!held)
        shown.Reset();
    CEditColorDlg dialog(nullptr, shown, material ? 1 : 0);
    if (dialog.ShowModal() == kIdOk) {
        shown = dialog.GetColor();
        Notify(held ? kNotifySwatchReplaced : kNotifySwatchFilled);
        Refresh(false);
    }
    // Sent after OK and Cancel alike, and after the notice about a changed colour.
    if (m_flags & holdsColor)
        Notify(kNotifyDoubleClicked);
}

wxDragResult CColorSwatchWnd::DropEffectFor(const wxDataFormat& offered) const
{
    if (offered == ColorDragFormat()) {
        // A swatch never takes its own colour back.
        if (m_flags & dragging)
            return wxDragNone;
        return (m_flags & acceptsDrops) ? wxDragCopy : wxDragNone;
    }
    // No check for a running drag is needed here, as a swatch drags its colour out in the other
    // format.
    if (offered == PaletteColorDragFormat())
        return (m_flags & acceptsDrops) ? wxDragCopy : wxDragNone;
    return wxDragNone;
}

wxDragResult CColorSwatchWnd::OnDragEnter(wxDropTarget& data, unsigned, const wxPoint&)
{
    return DropEffectFor(ColorDropData::Offered(data));
}

wxDragResult CColorSwatchWnd::OnDragOver(wxDropTarget& data, unsigned, const wxPoint&)
{
    return DropEffectFor(ColorDropData::Offered(data));
}

bool CColorSwatchWnd::OnDrop(wxDropTarget& data, wxDragResult effect, const wxPoint& point)
{
    std::vector<unsigned char> bytes;
    // GetData fetches the dropped data into the target's data object, so it has to succeed before
    // Received can find anything.
    if (!data.GetData())
        return CDropTargetWnd::OnDrop(data, effect, point);
    // The first format received settles the drop, even when DropPayload then refuses it.
    for (const wxDataFormat& format : {ColorDragFormat(), PaletteColorDragFormat()})
        if (m_dropData->Received(format, &bytes))
            return DropPayload(format, bytes);
    return CDropTargetWnd::OnDrop(data, effect, point);
}

bool CColorSwatchWnd::DropPayload(const wxDataFormat& format, const std::vector<unsigned char>& bytes)
{
    CNamedColor color;
    if (format == ColorDragFormat()) {
        // The flags are tested again because this method is public and can be called without
        // DropEffectFor having been asked.
        if ((m_flags & dragging) || !(m_flags & acceptsDrops))
            return false;
        // A damaged payload is refused.
        if (!LoadColorPayload(bytes.data(), bytes.size(), &color))
            return false;
    } else if (format == PaletteColorDragFormat()) {
        COLORREF packed = 0;
        if (!(m_flags & acceptsDrops) || !LoadPaletteColorPayload(bytes.data(), bytes.size(), &packed))
            return false;
        color = packed;
    } else {
        return false;
    }
    // Read before the setters, which turn holdsColor on; read afterwards, each drop would be
    // reported as a replacement.
    const bool held = (m_flags & holdsColor) != 0;
    if (m_flags & showsMaterial)
        SetMaterialColor(color);
    else
        SetLightColor(color);
    Notify(held ? kNotifySwatchReplaced : kNotifySwatchFilled);
    Refresh(false);
    return true;
}
