/*
 * Plays one animation set in a small window by drawing a sample text, shared by all previews,
 * through the window's own camera into an off-screen surface, and copying the pixels to the
 * screen. The timer calls Tick, which advances the animation time and repaints; OnPaint shows what
 * RenderPicture returns. The scene and the text are static and counted by s_liveCount: the first
 * window makes the scene, the last one deletes both. The surface is either owned or borrowed, as
 * the sharedSurface flag tells, and only an owned one is resized or deleted here. Mouse and focus
 * events start and stop a gallery preview, and a drag packs the set with the current drop
 * settings.
 */
#include "library/CAnimationPreviewWnd.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "font/FontList.h"
#include "render/CGLMemoryDIB.h"
#include "scene/CLightObject.h"
#include "scene/CSceneObject.h"
#include "program/ProgramGlobals.h"
#include "text/CStringObject.h"
#include "library/LibraryDragFormats.h"

#include <wx/dcclient.h>
#include <wx/dnd.h>
#include <wx/settings.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>

CSceneObject* CAnimationPreviewWnd::s_scene = nullptr;
CStringObject* CAnimationPreviewWnd::s_text = nullptr;
int CAnimationPreviewWnd::s_liveCount = 0;

namespace {

constexpr int kArchiveBuffer = 4096;

} // namespace

CAnimationPreviewWnd::CAnimationPreviewWnd()
{
    Construct();
}

CAnimationPreviewWnd::CAnimationPreviewWnd(CGLMemoryDIB* surface)
{
    Construct();
    // Attaching has to follow Construct, which clears m_flags and m_surface; the other way round,
    // the borrowed surface and its flag would be lost.
    AttachSharedSurface(surface);
}

void CAnimationPreviewWnd::Construct()
{
    // This must run before the count goes up, since SetUpScene takes a count of 0 to mean that the
    // scene is still to be made.
    SetUpScene();
    // Fast render, without shadows, and whatever else the camera draws as standard.
    const std::uint32_t flags = m_camera.GetStandardDrawingFlags() & ~std::uint32_t(CCameraObject::ShowShadows);
    // The low byte is cleared before the render mode is put in, so no bits of the standard mode
    // mix with ModeFastRender.
    m_drawingParameters.SetFlags((flags & ~std::uint32_t(0xFF)) | CCameraObject::ModeFastRender);
    ++s_liveCount;
    m_flags = 0;
    m_surface = nullptr;
    // Makes sure the drag format is registered with the toolkit before the first drag.
    AnimationSetDragFormat();
}

void CAnimationPreviewWnd::SetUpScene()
{
    if (s_liveCount == 0) {
        s_scene = new CSceneObject;
        CColor black;
        black.SetColor(0.0f, 0.0f, 0.0f, 1.0f);
        s_scene->SetBackgroundColor(black);
        if (CLightObject* light = s_scene->AddLight())
            light->Rotate(-45.0, CVector(1.0, 0.0, 0.0));
        if (CLightObject* light = s_scene->AddLight())
            light->Rotate(170.0, CVector(1.0, 0.0, 0.0));
    }
    m_camera.SetViewOffset(0.0, 0.0);
    m_camera.SetViewSize(100.0, 100.0);
    m_camera.SetFitToWindow();
    m_camera.SetScale(1.0, 1.0);
    m_camera.SetScaledSize(100.0, 100.0);
    m_camera.SetShowTextures();
    m_camera.AttachScene(s_scene);

    CFontDataList* fonts = GetFontDataList();
    const POSITION face = fonts ? fonts->FindName(kSampleFace) : nullptr;
    if (!face)
        return;
    // The text is normally made with the first window, but also by a later one if the face could
    // not be found earlier. Windows after that reuse it.
    if (s_liveCount == 0 || !s_text) {
        s_text = new CStringObject;
        s_text->SetFontData(fonts->GetAt(face));
        s_text->SetName(kSampleText);
        s_text->SetCornerDepth(0.03f);
        s_text->SetCornerStyle(1);
        s_text->ConstructObjectGeometry(nullptr);
        s_scene->AddChild(s_text);
    }
    // Every window frames the text with its own camera, even when the text already existed. The
    // resulting placement is kept as the one SetAnimationSet returns to when cameraChoice is 0.
    m_camera.ZoomExtents(0.0);
    m_camera.Translate(CVector(0.0, 0.0, -1.0));
    m_defaultCameraTransform = m_camera.GetTransform();
}

CAnimationPreviewWnd::~CAnimationPreviewWnd()
{
    m_timer.Stop();
    m_gesture.Disarm();
    // A shared surface belongs to the window that lent it, so only an owned one is freed.
    if (!(m_flags & sharedSurface))
        delete m_surface;
    m_surface = nullptr;
    s_liveCount = std::max(0, s_liveCount - 1);
    // The camera lets go of the scene before the scene may be deleted below.
    m_camera.AttachScene(nullptr);
    if (s_liveCount == 0 && s_scene) {
        if (s_text) {
            // The text is taken out first, so that the scene holds no pointer to it when the text
            // is deleted. Resetting both statics lets the next first window build them anew.
            s_scene->RemoveChild(s_text);
            delete s_text;
            s_text = nullptr;
        }
        delete s_scene;
        s_scene = nullptr;
    }
}

bool CAnimationPreviewWnd::Create(const std::string& title, long style, const wxRect& rect, wxWindow* parent, int id)
{
    if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(),
                          style | wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS))
        return false;
    SetName(wxString::FromUTF8(title));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCursor(wxCursor(wxCURSOR_ARROW));
    m_timer.SetOwner(this, kTimerId);
    // Only the object is made here, and only if no surface was lent. Its pixel buffer comes from
    // the OnSize call at the end of this method.
    if (!m_surface)
        m_surface = new CGLMemoryDIB;
    Bind(wxEVT_PAINT, &CAnimationPreviewWnd::OnPaint, this);
    Bind(wxEVT_SIZE, &CAnimationPreviewWnd::OnSize, this);
    Bind(wxEVT_TIMER, &CAnimationPreviewWnd::OnTimer, this, kTimerId);
    Bind(wxEVT_SET_FOCUS, &CAnimationPreviewWnd::OnSetFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CAnimationPreviewWnd::OnKillFocus, this);
    Bind(wxEVT_LEFT_DOWN, &CAnimationPreviewWnd::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CAnimationPreviewWnd::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CAnimationPreviewWnd::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CAnimationPreviewWnd::OnCaptureLost, this);
    Bind(wxEVT_DESTROY, &CAnimationPreviewWnd::OnDestroy, this);
    const wxSize client = GetClientSize();
    wxSizeEvent size(client, GetId());
    // The handler is called directly so that the camera and the surface have their size before the
    // first paint, whether or not the system sends a size event.
    OnSize(size);
    return true;
}

int CAnimationPreviewWnd::SetAnimationSet(const CAnimationSet* set, int cameraChoice)
{
    if (set) {
        m_set = *set;
        m_camera.SetTransform(cameraChoice ? *m_set.GetPreviewCameraTransform() : m_defaultCameraTransform);
        m_flags |= holdsSet;
    } else {
        // Only the flag is dropped. m_set keeps the last copy, which GetAnimationSet still
        // returns, while GetShownAnimationSet answers nullptr.
        m_flags &= ~unsigned(holdsSet);
    }
    UnsetToolTip();
    if (set && GetHandle())
        SetToolTip(wxString::FromUTF8(TipText()));
    // The set is already stored at this point; 0 only tells that there is no text to draw it on.
    if (!s_text)
        return 0;
    if (GetHandle())
        Refresh(false);
    return 1;
}

CAnimationSet* CAnimationPreviewWnd::GetAnimationSet(int storeCamera)
{
    if (storeCamera)
        m_set.SetPreviewCameraTransform(m_camera.GetTransform());
    return &m_set;
}

CAnimationSet* CAnimationPreviewWnd::GetShownAnimationSet()
{
    return (m_flags & holdsSet) ? &m_set : nullptr;
}

std::string CAnimationPreviewWnd::TipText() const
{
    return m_set.GetName().substr(0, 79);
}

int CAnimationPreviewWnd::AttachSharedSurface(CGLMemoryDIB* surface)
{
    // A surface already present, owned or lent, is never replaced, so an owned one cannot leak
    // here.
    if (m_surface || !surface)
        return 0;
    m_surface = surface;
    m_flags |= sharedSurface;
    return 1;
}

int CAnimationPreviewWnd::DetachSharedSurface()
{
    if (!(m_flags & sharedSurface))
        return 0;
    m_surface = nullptr;
    m_flags &= ~unsigned(sharedSurface);
    return 1;
}

void CAnimationPreviewWnd::Redraw(bool erase)
{
    if (!GetHandle())
        return;
    // Refresh only marks the window; Update paints it at once, so each animation step is shown
    // before the next one is due.
    Refresh(erase);
    Update();
}

void CAnimationPreviewWnd::StartAnimation()
{
    if (!(m_flags & holdsSet))
        return;
    // Starting again while playing begins from frame 0. Without a set the method has already
    // returned, so a set must be given before this is called.
    m_frame = 0.0;
    m_frameCount = kFrameCount;
    m_drawingParameters.SetCurrentAnimationTime(0.0);
    Redraw(true);
    m_timer.Start(kTimerPeriod);
    m_flags |= playing;
}

void CAnimationPreviewWnd::StopAnimation()
{
    m_timer.Stop();
    m_flags &= ~unsigned(playing);
    m_drawingParameters.SetCurrentAnimationTime(0.0);
    Redraw(true);
}

void CAnimationPreviewWnd::Tick()
{
    // Frame 1 gives time 1/40 = 0.025 and frame 39 gives 0.975. Frame 40 would give 1.0 and wraps
    // to 0, so a full round takes 40 ticks of 100 ms, about 4 seconds.
    m_frame += 1.0;
    double time = m_frame / m_frameCount;
    if (time >= 1.0) {
        m_frame = 0.0;
        time = 0.0;
    }
    m_drawingParameters.SetCurrentAnimationTime(time);
    Redraw(false);
}

void CAnimationPreviewWnd::OnTimer(wxTimerEvent&)
{
    Tick();
}

// Starts from a picture filled with the button face and draws over it when it can. A window
// without area gives an invalid image, which OnPaint skips; a missing set, text or surface gives
// the plain button face.
wxImage CAnimationPreviewWnd::RenderPicture()
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return {};
    wxImage picture(client.x, client.y, false);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    picture.SetRGB(wxRect(0, 0, client.x, client.y), face.Red(), face.Green(), face.Blue());
    if (!(m_flags & holdsSet) || !m_surface || !s_text || !m_surface->MakeCurrent())
        return picture;
    // The text is shared by all previews, so this window's set is attached only for the one draw.
    // Left attached, it would still be on the text when another preview draws.
    s_text->AttachAuxiliaryAnimationSet(&m_set);
    m_camera.Draw(&m_drawingParameters);
    s_text->DetachAuxiliaryAnimationSet();
    // Drawing must be complete before the surface's memory is read.
    glFinish();
    const platform::Bitmap* info = m_surface->GetRenderingDIBInfo();
    const std::uint8_t* bits = m_surface->GetRenderingDIBBits();
    CGLMemoryDIB::MakeNotCurrent();
    if (!info || !bits || info->BitsPerPixel() != 24)
        return picture;
    // The viewport sits at the surface's bottom left: a shared surface larger than the
    // window holds the frame in its lowest rows.
    const int rows = std::min(client.y, info->Height());
    const int columns = std::min(client.x, info->Width());
    // With a surface 84 rows high and a client area 80 high, rows is 80 and firstRow is 4, so rows
    // 4 to 83 are copied.
    const int firstRow = info->Height() - rows;
    unsigned char* out = picture.GetData();
    for (int row = 0; row < rows; ++row) {
        const std::uint8_t* in = info->RowFromTop(firstRow + row);
        // The step is the full client width even when fewer columns are copied; pixels beyond them
        // keep the button face.
        unsigned char* line = out + std::size_t(row) * std::size_t(client.x) * 3;
        for (int column = 0; column < columns; ++column) {
            // The bitmap stores blue, green, red, while wxImage wants red, green, blue, so the
            // outer two bytes change places.
            line[column * 3] = in[column * 3 + 2];
            line[column * 3 + 1] = in[column * 3 + 1];
            line[column * 3 + 2] = in[column * 3];
        }
    }
    return picture;
}

void CAnimationPreviewWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxImage picture = RenderPicture();
    if (picture.IsOk())
        dc.DrawBitmap(wxBitmap(picture), 0, 0);
}

void CAnimationPreviewWnd::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize size = event.GetSize();
    // An empty client area counts as 1 x 1, so the camera and the surface never get a zero size.
    const int cx = std::max(1, size.x);
    const int cy = std::max(1, size.y);
    m_camera.SetViewSize(cx, cy);
    m_camera.SetUnscaledSize(cx, cy);
    m_camera.SetScaledSize(cx, cy);
    // A shared surface keeps its size, because siblings draw into it too. An owned one is created
    // on the first call and resized after that.
    if (m_surface && !(m_flags & sharedSurface)) {
        if (m_surface->GetRenderingDIBInfo())
            m_surface->Resize(cx, cy);
        else
            m_surface->Create(cx, cy, 24);
        CGLMemoryDIB::MakeNotCurrent();
    }
}

void CAnimationPreviewWnd::OnSetFocus(wxFocusEvent& event)
{
    event.Skip();
    if ((m_flags & galleryPreview) && !IsPlaying())
        StartAnimation();
}

void CAnimationPreviewWnd::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if ((m_flags & galleryPreview) && IsPlaying())
        StopAnimation();
}

void CAnimationPreviewWnd::OnLeftDown(wxMouseEvent& event)
{
    if (m_flags & galleryPreview) {
        if (IsPlaying()) {
            // Moving the focus to the parent normally stops the preview through OnKillFocus.
            if (wxWindow* parent = GetParent())
                parent->SetFocus();
            // The parent may not take the focus (a window that is not active): the
            // click stops the preview all the same.
            if (IsPlaying())
                StopAnimation();
        } else {
            SetFocus();
            // SetFocus may already have started the preview through OnSetFocus; the check keeps it
            // from starting twice.
            if (!IsPlaying())
                StartAnimation();
        }
    }
    // The drag is only armed here; OnMotion starts it once the pointer has moved far enough.
    // Without a set or a text there is nothing to drag.
    if (s_text && (m_flags & holdsSet))
        m_gesture.Arm(this, event.GetPosition());
    event.Skip();
}

void CAnimationPreviewWnd::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (event.LeftIsDown() && m_gesture.MovedTo(event.GetPosition()))
        RunDrag();
}

void CAnimationPreviewWnd::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    m_gesture.Disarm();
}

void CAnimationPreviewWnd::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_gesture.Disarm();
}

std::vector<unsigned char> CAnimationPreviewWnd::DragPayload()
{
    if (!s_text)
        return {};
    CMemFile file;
    {
        // The inner block ends the archive before Detach takes the bytes, so nothing is left in
        // its buffer.
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        m_set.Serialize(ar);
        // A drop target must read in this order: the set, the mode, the target. The casts fix each
        // number at four bytes.
        ar << std::int32_t(g_animationDropMode) << std::int32_t(g_animationDropTarget);
        ar.Close();
    }
    return file.Detach();
}

void CAnimationPreviewWnd::RunDrag()
{
    const std::vector<unsigned char> payload = DragPayload();
    if (payload.empty())
        return;
    wxCustomDataObject data(AnimationSetDragFormat());
    data.SetData(payload.size(), payload.data());
    wxDropSource source(data, this);
    source.DoDragDrop(wxDrag_AllowMove);
}

void CAnimationPreviewWnd::OnDestroy(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events of child windows travel up to their parents, so only this window's own event
    // counts.
    if (event.GetEventObject() != this)
        return;
    if (IsPlaying()) {
        m_timer.Stop();
        m_flags &= ~unsigned(playing);
    }
    if (!(m_flags & sharedSurface))
        delete m_surface;
    // With the pointer cleared, the destructor's delete does nothing, and the surface is not freed
    // twice.
    m_surface = nullptr;
}
