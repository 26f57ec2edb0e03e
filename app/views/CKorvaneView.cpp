#include "views/CKorvaneView.h"

#include "controls/ProgramCursors.h"
#include "controls/WindowPixelFormat.h"
#include "document/CKorvaneDoc.h"
#include "gl/WindowPixelFormats.h"
#include "picture/CViewportZoomDlg.h"
#include "resources/AppStrings.h"
#include "program/FatalError.h"
#include "program/ApplicationServices.h"
#include "views/ViewDropTarget.h"

#include "afx/CArchive.h"
#include "gl/BandedFrame.h"
#include "material/CMaterialCategoryList.h"
#include "mesh/MeshDrawPlan.h"
#include "system/UsableCores.h"
#include "afx/Exceptions.h"
#include "image/CImage.h"
#include "image/CMipmapImage.h"
#include "scene/CCameraObject.h"
#include "render/CGLMemoryDIB.h"
#include "scene/CSceneObject.h"
#include "system/GlobalBlock.h"
#include "program/MenuCommandIds.h"

#include <wx/dcclient.h>
#include <wx/glcanvas.h>
#include <wx/menu.h>

#include <algorithm>
#include <chrono>
#include <cfenv>
#include <cmath>
#include <cstdio>

wxIMPLEMENT_DYNAMIC_CLASS(CKorvaneView, wxView);

namespace {

constexpr unsigned kContextFailureMessage = 19002;
constexpr unsigned kFrameText = 580;
constexpr unsigned kTimeText = 579;
constexpr GLuint kNoName = 0xFFFFFFFFu;
// Triangles of the meshes drawn between two flushes of a frame drawn in the back buffer:
// about a fifth of a scene of forty lines of text, so that the renderer's threads draw
// the first parts while the rest is sent. Each part costs the renderer work on this
// thread to start and its threads a wake-up: with the triangles that face away no longer
// sent, parts of 40,000 drew the forty lines 5-15 % faster than parts of 10,000.
constexpr int kTrianglesPerFlush = 40000;

// The zoom commands with their factors, in menu order.
struct ZoomItem {
    int id;
    double factor;
};
constexpr ZoomItem kZoomItems[] = {
    {CKorvaneView::ID_ZOOM_200, 2.0}, {CKorvaneView::ID_ZOOM_150, 1.5}, {CKorvaneView::ID_ZOOM_100, 1.0},
    {CKorvaneView::ID_ZOOM_75, 0.75}, {CKorvaneView::ID_ZOOM_50, 0.5},  {CKorvaneView::ID_ZOOM_25, 0.25},
};

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The value format of a length in the picture's units: inches, centimetres, pixels.
const char* UnitsFormat(std::uint32_t units)
{
    return units == 0 ? "%.2f" : units == 1 ? "%.1f" : "%.0f";
}

// A size in window pixels as device pixels of a drawable at `scale`.
wxSize DeviceSize(const wxSize& size, double scale)
{
    return wxSize(int(std::lround(size.x * scale)), int(std::lround(size.y * scale)));
}

// The window-space pixel of a client pixel's centre, for drawing in window coordinates.
double CentreY(int clientY, int height)
{
    return height - clientY - 0.5;
}

} // namespace

CKorvaneView::CKorvaneView()
{
    m_trianglesPerFlush = kTrianglesPerFlush;
    m_drawingParameters.SetTerminationEvent(&m_terminationEvent);
    Bind(wxEVT_MENU, &CKorvaneView::OnZoomCommand, this, ID_ZOOM_FIT, ID_ZOOM_25);
    Bind(wxEVT_UPDATE_UI, &CKorvaneView::OnUpdateZoom, this, ID_ZOOM_FIT, ID_ZOOM_25);
    Bind(wxEVT_MENU, &CKorvaneView::OnZoomCustom, this, ID_ZOOM_CUSTOM);
    Bind(wxEVT_UPDATE_UI, &CKorvaneView::OnUpdateZoomCustom, this, ID_ZOOM_CUSTOM);
    Bind(wxEVT_MENU, &CKorvaneView::OnCancelEditServer, this, ID_CANCEL_EDIT_SRVR);
}

CKorvaneView::~CKorvaneView()
{
    DestroyViewWindow();
}

// ---- Creation ----

bool CKorvaneView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    // The bars are known from the frame's window now, for a view that ends after its frame.
    FrameBars();
    if (wxWindow* frame = GetFrame())
        return CreateViewWindow(frame);
    return true;
}

bool CKorvaneView::CreateViewWindow(wxWindow* parent)
{
    if (m_canvas || !parent)
        return m_canvas != nullptr;
    const std::shared_ptr<const platform::WindowPixelFormats> formats = TheApplication().GetWindowPixelFormats();
    const platform::WindowPixelFormats& display = *formats;
    m_pixelFormat = ChooseWindowPixelFormat(display, &m_requestedDescriptor);
    if (m_pixelFormat == 0)
        FatalErrorBoxId(kContextFailureMessage);
    m_canvas = new wxGLCanvas(parent, WindowFormatAttributes(display, m_pixelFormat), wxID_ANY, wxDefaultPosition,
                              parent->GetClientSize(), wxWANTS_CHARS | wxCLIP_CHILDREN | wxCLIP_SIBLINGS);
    m_drawingParameters.SetMessageWindowHandle(nullptr);
    m_drawContext = std::make_unique<wxGLContext>(m_canvas);
    m_pickContext = std::make_unique<wxGLContext>(m_canvas);
    m_bufferFitsBands.reset();
    if (!m_drawContext->IsOK() || !m_pickContext->IsOK())
        FatalErrorBoxId(kContextFailureMessage);
    display.Describe(m_pixelFormat, &m_formatDescriptor);

    m_canvas->Bind(wxEVT_PAINT, &CKorvaneView::OnPaintEvent, this);
    m_canvas->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {}); // OpenGL paints every pixel
    m_canvas->Bind(wxEVT_SIZE, &CKorvaneView::OnSize, this);
    m_canvas->Bind(wxEVT_LEFT_DOWN, &CKorvaneView::OnLButtonDown, this);
    m_canvas->Bind(wxEVT_LEFT_DCLICK, &CKorvaneView::OnLButtonDown, this);
    m_canvas->Bind(wxEVT_LEFT_UP, &CKorvaneView::OnLButtonUp, this);
    m_canvas->Bind(wxEVT_MOTION, &CKorvaneView::OnMouseMove, this);
    m_canvas->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CKorvaneView::OnCaptureLost, this);
    m_canvas->Bind(wxEVT_DESTROY, &CKorvaneView::OnCanvasDestroyed, this);
    m_canvas->SetDropTarget(new CViewDropTarget(this));
    const wxSize client = m_canvas->GetClientSize();
    if (CCameraObject* camera = GetCamera())
        camera->SetViewSize(client.x, client.y);
    return true;
}

void CKorvaneView::DestroyViewWindow()
{
    if (!m_canvas)
        return;
    wxGLCanvas* canvas = m_canvas;
    canvas->Unbind(wxEVT_DESTROY, &CKorvaneView::OnCanvasDestroyed, this);
    m_canvas = nullptr;
    if (canvas->HasCapture())
        canvas->ReleaseMouse();
    m_pickContext.reset();
    m_drawContext.reset();
    canvas->SetDropTarget(nullptr);
    canvas->Destroy();
}

void CKorvaneView::OnCanvasDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != m_canvas)
        return;
    m_pickContext.reset();
    m_drawContext.reset();
    m_canvas = nullptr;
}

CKorvaneDoc* CKorvaneView::GetKorvaneDocument() const
{
    return dynamic_cast<CKorvaneDoc*>(GetDocument());
}

CCameraObject* CKorvaneView::GetCamera() const
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    return doc ? doc->GetCamera() : nullptr;
}

wxWindow* CKorvaneView::GetViewWindow() const
{
    return m_canvas;
}

wxWindow* CKorvaneView::GetParentFrame() const
{
    wxWindow* window = GetViewWindow();
    return window ? window->GetParent() : nullptr;
}

bool CKorvaneView::MakeDrawCurrent()
{
    if (!m_canvas || !m_drawContext || !m_canvas->IsShownOnScreen() || !m_canvas->SetCurrent(*m_drawContext))
        return false;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    return true;
}

bool CKorvaneView::MakePickCurrent()
{
    if (!m_canvas || !m_pickContext || !m_canvas->IsShownOnScreen() || !m_canvas->SetCurrent(*m_pickContext))
        return false;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    return true;
}

void CKorvaneView::ReleaseContext()
{
    platform::ReleaseWindowContext();
}

// ---- Virtual operations ----

void CKorvaneView::ReadViewState(CArchive& ar)
{
    std::uint32_t version = 0;
    ar >> version;
    if (version != kViewStateVersion)
        throw CArchiveException(CArchiveException::badSchema);
    std::int32_t fit = 0;
    double zx = 0.0;
    double zy = 0.0;
    ar >> fit >> zx >> zy;
}

CSize CKorvaneView::GetPictureSize()
{
    CCameraObject* camera = GetCamera();
    if (!camera)
        return CSize(0, 0);
    const CProjection& projection = *camera->GetProjectionPointer();
    return CSize(int(projection.GetWidth()), int(projection.GetHeight()));
}

void CKorvaneView::Redraw()
{
    if (m_canvas)
        m_canvas->Refresh(true);
}

void CKorvaneView::OnSceneChanged()
{
    if (CKorvaneDoc* doc = GetKorvaneDocument()) {
        doc->SetModified(true, true);
        doc->UpdateAllViews();
    }
}

void CKorvaneView::SetViewOffset(int x, int y)
{
    if (CCameraObject* camera = GetCamera())
        camera->SetViewOffset(std::max(x, 0), std::max(y, 0));
    Redraw();
}

std::uint32_t CKorvaneView::GetDrawingFlags()
{
    CCameraObject* camera = GetCamera();
    return (camera ? camera->GetCameraFlags() : 0) | CCameraObject::StandardDrawingFlags;
}

void CKorvaneView::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kViewStateVersion << std::int32_t(m_fitToWindow) << m_zoomX << m_zoomY;
        return;
    }
    std::uint32_t version = 0;
    ar >> version;
    if (version == kViewStateVersion) {
        std::int32_t fit = 0;
        ar >> fit >> m_zoomX >> m_zoomY;
        m_fitToWindow = fit;
    } else if (version == 1) {
        // Files of the older program kept a camera here: it becomes the document's.
        CCameraObject* camera = GetCamera();
        if (!camera)
            throw CArchiveException(CArchiveException::badSchema);
        camera->DeserializeAsCameraObject(ar);
    } else {
        throw CArchiveException(CArchiveException::badSchema);
    }
}

// ---- Painting ----

void CKorvaneView::OnPaintEvent(wxPaintEvent&)
{
    wxPaintDC dc(m_canvas);
    OnDraw(&dc);
}

void CKorvaneView::OnDraw(wxDC*)
{
    if (!m_canvas || m_canvas->GetClientSize().y == 0)
        return;
    if (CKorvaneDoc* doc = GetKorvaneDocument())
        m_drawingParameters.SetCurrentAnimationTime(doc->GetCurrentAnimationTime());
    RenderScene();
}

void CKorvaneView::OnUpdate(wxView*, wxObject*)
{
    Redraw();
}

void CKorvaneView::RenderScene()
{
    // The scene's arithmetic must never stop the program on an overflow or a division
    // by zero.
    fedisableexcept(FE_ALL_EXCEPT);
    m_drawingParameters.SetMessageWindow(nullptr);
    CCameraObject* camera = GetCamera();
    if (!camera || !MakeDrawCurrent())
        return;
    const std::uint32_t flags = m_overrideDrawingFlags ? m_overrideDrawingFlags : GetDrawingFlags();
    m_drawingParameters.SetFlags(flags);
    m_drawingParameters.SetProjection(DeviceProjection(camera));
    const bool doubleBuffer = camera->ShouldDoubleBuffer() != 0;
    // A frame drawn out of sight in the back buffer is handed to the renderer in parts.
    m_drawingParameters.SetFlushInterval(doubleBuffer ? m_trianglesPerFlush : 0);
    if (doubleBuffer) {
        glDrawBuffer(GL_FRONT);
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
    } else {
        glDrawBuffer(GL_FRONT);
        glReadBuffer(GL_FRONT);
    }
    // The frame is kept, so that a change of marks alone never renders the scene again.
    const wxSize client = m_canvas->GetClientSize();
    const wxSize device = DeviceSize(client, GetDeviceScale());
    m_keptWidth = device.x;
    m_keptHeight = device.y;
    m_keptDoubleBuffer = doubleBuffer;
    int result = 0;
    // Each frame that could be drawn in bands is timed, whichever way it is drawn, with
    // what it held, for the choice of the next.
    const auto start = std::chrono::steady_clock::now();
    const auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    const double pixels = double(device.x) * double(device.y);
    const bool bandable = CanDrawInBands(camera, flags);
    m_drawingParameters.ResetTrianglesCounted();
    // A frame that makes the bands' threads and contexts, or their buffers at a new size,
    // costs more than the frames after it: it is not measured.
    const bool bandsMade = m_bands && m_bandsSize == device;
    if (bandable && ShouldDrawInBands(pixels) && DrawInBands(camera, device.x, device.y, result)) {
        ++m_renderCount;
        ++m_bandedRenderCount;
        m_bandsSize = device;
        DrawKeptFrame(device.x, device.y);
        FinishFrame(result, flags, client, doubleBuffer);
        m_lastFrameTriangles = m_drawingParameters.GetTrianglesCounted();
        if (bandsMade)
            m_bandChoice.RecordBands(seconds(), m_bands->LongestBandSeconds(), double(m_lastFrameTriangles), pixels);
        return;
    }
    m_drawingParameters.ResetTrianglesCounted();
    m_drawingParameters.ClearFirstDrawing();
    result = camera->Draw(&m_drawingParameters);
    ++m_renderCount;
    if (flags & CDrawingParameters::Accumulate) {
        if (flags & CDrawingParameters::FirstFrame) {
            glAccum(GL_LOAD, 1.0f);
        } else {
            // Motion blur: the accumulation buffer keeps a decaying sum of the frames.
            const float k = float(m_drawingParameters.GetFrameDecayFactor());
            glAccum(GL_MULT, 1.0f - k);
            glAccum(GL_ACCUM, k);
            glAccum(GL_RETURN, 1.0f);
        }
    }
    glFlush();

    m_keptFrame.resize(std::size_t(std::max(device.x, 0)) * std::max(device.y, 0) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!m_keptFrame.empty())
        glReadPixels(0, 0, device.x, device.y, GL_BGRA, GL_UNSIGNED_BYTE, m_keptFrame.data());
    FinishFrame(result, flags, client, doubleBuffer);
    if (bandable) {
        m_lastFrameTriangles = m_drawingParameters.GetTrianglesCounted();
        // A frame that sent meshes drawn for the first time since they changed, a call
        // per corner, takes longer than the frames after it: it is not measured.
        if (!m_drawingParameters.WasFirstDrawing())
            m_bandChoice.RecordWhole(seconds(), double(m_lastFrameTriangles), pixels);
    }
}

void CKorvaneView::FinishFrame(int result, std::uint32_t flags, const wxSize& client, bool doubleBuffer)
{
    m_overlays.clear();
    if (result)
        m_overlays.push_back(CropShadingMark());
    CKorvaneDoc* doc = GetKorvaneDocument();
    const auto addBox = [this](C3DObject* object) {
        if (const std::optional<OverlayMark> box = ExtentsBoxMark(object))
            m_overlays.push_back(*box);
    };
    if ((flags & CDrawingParameters::ShowExtentsAndHandles) && doc && doc->GetSelection())
        addBox(doc->GetSelection());
    // A repaint while a drag hovers (the drag's picture crossing the window exposes it)
    // keeps the drop target's box.
    if (m_dropHighlight && (!doc || m_dropHighlight != doc->GetSelection()))
        addBox(m_dropHighlight);
    PresentFrame(client, doubleBuffer);
}

void CKorvaneView::PresentFrame(const wxSize& client, bool doubleBuffer)
{
    DrawOverlayMarks(client.x, client.y);
    if (doubleBuffer)
        m_canvas->SwapBuffers();
    else
        glFlush();
    ReleaseContext();
}

bool CKorvaneView::ShouldDrawInBands(double pixels)
{
    switch (m_bandedDrawing) {
    case BandedDrawing::always: return true;
    case BandedDrawing::never: return false;
    case BandedDrawing::whenItPays: break;
    }
    // A band for each idle core, but one: this thread waits while the bands draw.
    const auto coresFree = [this] { return m_idleCores.IdleCores() + 1.0 >= double(BandCount()); };
    return m_lastFrameTriangles >= 0 && m_bandChoice.ShouldDrawInBands(double(m_lastFrameTriangles), pixels, coresFree);
}

bool CKorvaneView::CanDrawInBands(CCameraObject* camera, std::uint32_t flags) const
{
    if (m_bandedDrawing == BandedDrawing::never || m_bandsUnavailable || BandCount() < 2)
        return false;
    // Shaded frames only, and none that writes what the walks share: selection-only
    // drawing lends nodes their selected bit, shown lights and a backdrop are drawn with
    // objects of this window's context, accumulation needs the window's buffer.
    const std::uint32_t mode = flags & CDrawingParameters::ModeMask;
    if (mode != CDrawingParameters::Render && mode != CDrawingParameters::FastRender)
        return false;
    if (flags & (CDrawingParameters::Accumulate | CDrawingParameters::Selecting | CDrawingParameters::ShowLights |
                 CDrawingParameters::ShowSelectedOnly | CDrawingParameters::ClearAndReturn))
        return false;
    CSceneObject* scene = camera->GetScene();
    if (!scene || ((flags & CDrawingParameters::ShowBackgroundTexture) && scene->GetBackdrop()->IsDefined()))
        return false;
    // The bands' contexts hold what this window's buffer holds: 8 bits a colour channel,
    // a depth of 24 bits and a stencil of 8, no multisampling.
    if (!m_bufferFitsBands) {
        GLint bits[5] = {};
        const GLenum asked[5] = {GL_RED_BITS, GL_GREEN_BITS, GL_BLUE_BITS, GL_DEPTH_BITS, GL_STENCIL_BITS};
        for (int i = 0; i < 5; ++i)
            glGetIntegerv(asked[i], &bits[i]);
        GLint sampleBuffers = 0;
        glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
        m_bufferFitsBands =
            bits[0] == 8 && bits[1] == 8 && bits[2] == 8 && bits[3] == 24 && bits[4] == 8 && sampleBuffers == 0;
    }
    return *m_bufferFitsBands;
}

unsigned CKorvaneView::BandCount()
{
    // A band for each core the process may use, at most four: each band walks the whole
    // scene and fills its context's buffers, and more bands cost more than they spread.
    static const unsigned count = std::min(platform::UsableCores(), kMostBands);
    return count;
}

bool CKorvaneView::DrawInBands(CCameraObject* camera, int width, int height, int& result)
{
    if (!m_bands)
        m_bands = std::make_unique<platform::BandedFrame>(BandCount());
    // The preparing walk, in this window's context with every pixel scissored away: it
    // places the nodes for the frame and makes what drawing makes when first needed;
    // meshes that reach no pixel send no triangles. It is not stopped part way, so that
    // the bands find everything made.
    const std::uint32_t flags = m_drawingParameters.GetFlags();
    m_drawingParameters.SetFlags(flags | CDrawingParameters::NoTerminate);
    const int flushInterval = m_drawingParameters.GetFlushInterval();
    m_drawingParameters.SetFlushInterval(0);
    m_drawingParameters.SetSharing(CDrawingParameters::Sharing::Preparing);
    m_drawingParameters.ClearTextureShown();
    m_drawingParameters.ClearFirstDrawing();
    const double addedAngle = m_drawingParameters.GetAddedAnimationAngle();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    camera->Draw(&m_drawingParameters);
    glDisable(GL_SCISSOR_TEST);
    m_drawingParameters.SetSharing(CDrawingParameters::Sharing::Alone);
    m_drawingParameters.SetFlags(flags);
    m_drawingParameters.SetFlushInterval(flushInterval);
    // A frame that shows a texture of this window's context, or sends a mesh drawn for the
    // first time since it changed (Apply, an open), is drawn whole: the mesh is then sent
    // once, a call per corner, and its plan is made by the next frame.
    if (m_drawingParameters.WasTextureShown() || m_drawingParameters.WasFirstDrawing()) {
        // The whole walk places the nodes again, with the one-time turn this walk took.
        m_drawingParameters.SetAddedAnimationAngle(addedAngle);
        return false;
    }

    CDrawingParameters shared = m_drawingParameters;
    shared.SetSharing(CDrawingParameters::Sharing::Band);
    std::array<int, kMostBands> results{};
    const bool drawn = m_bands->Draw(
        width, height,
        [&](unsigned band) {
            MeshDrawPlan::SetThreadSlot(int(band) + 1);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            CDrawingParameters own = shared;
            results[band] = camera->Draw(&own);
        },
        m_keptFrame);
    // Textures of this window's context that no walk of the frame drew are released.
    GetMaterialCategoryList()->GLDeleteUnused();
    if (!drawn) {
        // No band context can be had: every frame is drawn whole from now on, this one
        // with the one-time turn the preparing walk took.
        m_drawingParameters.SetAddedAnimationAngle(addedAngle);
        m_bands.reset();
        m_bandsUnavailable = true;
        return false;
    }
    result = std::all_of(results.begin(), results.begin() + m_bands->Bands(), [](int r) { return r != 0; }) ? 1 : 0;
    return true;
}

void CKorvaneView::RedrawOverlays()
{
    if (!m_canvas)
        return;
    const wxSize client = m_canvas->GetClientSize();
    const wxSize device = DeviceSize(client, GetDeviceScale());
    if (m_keptFrame.empty() || device.x != m_keptWidth || device.y != m_keptHeight) {
        Redraw();
        return;
    }
    if (!MakeDrawCurrent())
        return;
    glDrawBuffer(m_keptDoubleBuffer ? GL_BACK : GL_FRONT);
    DrawKeptFrame(device.x, device.y);
    PresentFrame(client, m_keptDoubleBuffer);
}

void CKorvaneView::DrawKeptFrame(int width, int height)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, width, height);
    for (GLenum capability : {GL_DEPTH_TEST, GL_LIGHTING, GL_TEXTURE_2D, GL_BLEND, GL_FOG, GL_ALPHA_TEST,
                              GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_COLOR_LOGIC_OP, GL_DITHER})
        glDisable(capability);
    glPixelZoom(1.0f, 1.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glRasterPos2i(0, 0);
    glDrawPixels(width, height, GL_BGRA, GL_UNSIGNED_BYTE, m_keptFrame.data());
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

void CKorvaneView::ToggleOverlay(const OverlayMark& mark)
{
    const auto found = std::find(m_overlays.begin(), m_overlays.end(), mark);
    if (found != m_overlays.end())
        m_overlays.erase(found);
    else
        m_overlays.push_back(mark);
    RedrawOverlays();
}

CKorvaneView::OverlayMark CKorvaneView::CropShadingMark()
{
    OverlayMark mark{OverlayMark::cropShading};
    CKorvaneDoc* doc = GetKorvaneDocument();
    CCameraObject* camera = GetCamera();
    if (!doc || !camera)
        return mark;
    const CSize size = GetPictureSize();
    const CProjection& projection = *camera->GetProjectionPointer();
    const int ox = int(projection.GetViewXOffset());
    const int oy = int(projection.GetViewYOffset());
    const ExtentObject& extents = doc->GetExtents();
    mark.values = {0,
                   0,
                   size.cx,
                   size.cy,
                   int(extents.ConvertCropMarkValueToPixel(0, size, ox)),
                   int(extents.ConvertCropMarkValueToPixel(2, size, oy)),
                   int(extents.ConvertCropMarkValueToPixel(1, size, ox)),
                   int(extents.ConvertCropMarkValueToPixel(3, size, oy))};
    return mark;
}

std::optional<CKorvaneView::OverlayMark> CKorvaneView::ExtentsBoxMark(C3DObject* object)
{
    if (!object->IsExtentsBoxInFrontOfTheEye())
        return std::nullopt;
    OverlayMark mark{OverlayMark::box};
    // The corners are in the drawable's device pixels, rows from the bottom; the mark
    // keeps window pixels, rows from the top.
    const int height = m_canvas ? m_canvas->GetClientSize().y : 0;
    const double scale = GetDeviceScale();
    const CVector* corners = object->GetExtentsBoxWindowCoordinates();
    for (int i = 0; i < 8; ++i) {
        mark.values[std::size_t(2 * i)] = int(corners[i].x / scale);
        mark.values[std::size_t(2 * i + 1)] = height - int(corners[i].y / scale);
    }
    return mark;
}

void CKorvaneView::DrawCropShading()
{
    ToggleOverlay(CropShadingMark());
}

void CKorvaneView::DrawExtentsBox(C3DObject* object)
{
    if (!object || !m_canvas)
        return;
    if (const std::optional<OverlayMark> mark = ExtentsBoxMark(object))
        ToggleOverlay(*mark);
}

int CKorvaneView::DrawCropGuideLine(int x, int y, int vertical)
{
    CCameraObject* camera = GetCamera();
    if (!m_canvas || !m_drawContext || !camera)
        return 0;
    const CProjection& projection = *camera->GetProjectionPointer();
    OverlayMark mark{OverlayMark::guideLine};
    mark.values[0] = vertical ? 1 : 0;
    mark.values[1] = vertical ? x - int(projection.GetViewXOffset()) : y - int(projection.GetViewYOffset());
    ToggleOverlay(mark);
    return 1;
}

void CKorvaneView::DrawOverlayMarks(int width, int height)
{
    // Crop shading over a crop that takes the whole picture shades nothing.
    const auto drawsSomething = [](const OverlayMark& mark) {
        return mark.kind != OverlayMark::cropShading ||
               !std::equal(mark.values.begin(), mark.values.begin() + 4, mark.values.begin() + 4);
    };
    if (std::none_of(m_overlays.begin(), m_overlays.end(), drawsSomething) || width <= 0 || height <= 0)
        return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The marks are in window pixels over the whole drawable.
    const wxSize device = DeviceSize(wxSize(width, height), GetDeviceScale());
    glViewport(0, 0, device.x, device.y);
    for (GLenum capability : {GL_DEPTH_TEST, GL_LIGHTING, GL_TEXTURE_2D, GL_BLEND, GL_FOG, GL_ALPHA_TEST,
                              GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_CULL_FACE, GL_DITHER, GL_LINE_SMOOTH})
        glDisable(capability);
    glEnable(GL_COLOR_LOGIC_OP);
    glLineWidth(1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (const OverlayMark& mark : m_overlays) {
        const auto& v = mark.values;
        switch (mark.kind) {
        case OverlayMark::box: {
            // Closed loops 0-1-2-3 and 4-5-6-7, and the edges 0-6, 1-7, 3-5, 2-4.
            glLogicOp(GL_XOR);
            auto vertex = [&](int corner) {
                glVertex2d(v[std::size_t(2 * corner)] + 0.5, CentreY(v[std::size_t(2 * corner + 1)], height));
            };
            for (int loop = 0; loop < 2; ++loop) {
                glBegin(GL_LINE_LOOP);
                for (int i = 0; i < 4; ++i)
                    vertex(loop * 4 + i);
                glEnd();
            }
            glBegin(GL_LINES);
            for (const auto& edge : {std::pair{0, 6}, std::pair{1, 7}, std::pair{3, 5}, std::pair{2, 4}}) {
                vertex(edge.first);
                vertex(edge.second);
            }
            glEnd();
            break;
        }
        case OverlayMark::cropShading: {
            // The halftone: every other pixel, in a checkerboard fixed to the window.
            GLubyte pattern[128];
            for (int row = 0; row < 32; ++row)
                for (int b = 0; b < 4; ++b)
                    pattern[row * 4 + b] = (row & 1) ? 0x55 : 0xAA;
            glPolygonStipple(pattern);
            glEnable(GL_POLYGON_STIPPLE);
            glLogicOp(GL_INVERT);
            // The picture rectangle XOR the crop rectangle, cut into bands and pieces:
            // a piece is drawn when it lies in exactly one of the two.
            const int picture[4] = {v[0], v[1], v[2], v[3]};
            const int crop[4] = {v[4], v[5], v[6], v[7]};
            auto inside = [](const int* r, double x, double y) {
                return x > r[0] && x < r[2] && y > r[1] && y < r[3];
            };
            std::vector<int> xs = {picture[0], picture[2], crop[0], crop[2]};
            std::vector<int> ys = {picture[1], picture[3], crop[1], crop[3]};
            std::sort(xs.begin(), xs.end());
            std::sort(ys.begin(), ys.end());
            glBegin(GL_QUADS);
            for (std::size_t j = 0; j + 1 < ys.size(); ++j)
                for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                    if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1])
                        continue;
                    const double mx = (xs[i] + xs[i + 1]) / 2.0;
                    const double my = (ys[j] + ys[j + 1]) / 2.0;
                    if (inside(picture, mx, my) == inside(crop, mx, my))
                        continue;
                    glVertex2i(xs[i], height - ys[j]);
                    glVertex2i(xs[i + 1], height - ys[j]);
                    glVertex2i(xs[i + 1], height - ys[j + 1]);
                    glVertex2i(xs[i], height - ys[j + 1]);
                }
            glEnd();
            glDisable(GL_POLYGON_STIPPLE);
            break;
        }
        case OverlayMark::guideLine: {
            glLogicOp(GL_INVERT);
            glLineStipple(1, 0xAAAA);
            glEnable(GL_LINE_STIPPLE);
            glBegin(GL_LINES);
            if (v[0]) {
                glVertex2d(v[1] + 0.5, 0.0);
                glVertex2d(v[1] + 0.5, height);
            } else {
                glVertex2d(0.0, CentreY(v[1], height));
                glVertex2d(width, CentreY(v[1], height));
            }
            glEnd();
            glDisable(GL_LINE_STIPPLE);
            break;
        }
        }
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    glFlush();
}

// ---- Projection and zoom ----

void CKorvaneView::UpdateProjection()
{
    CCameraObject* camera = GetCamera();
    if (!camera)
        return;
    camera->SetScale(m_zoomX, m_zoomY);
    if (m_canvas) {
        const wxSize client = m_canvas->GetClientSize();
        camera->SetViewSize(client.x, client.y);
    }
}

void CKorvaneView::SetZoomFactors(double zx, double zy)
{
    m_zoomX = zx;
    m_zoomY = zy;
    UpdateProjection();
}

void CKorvaneView::SetZoom(int fit, double factor)
{
    CCameraObject* camera = GetCamera();
    if (camera)
        camera->SaveToUndo();
    m_fitToWindow = fit;
    if (fit == 0) {
        m_zoomX = factor;
        m_zoomY = factor;
    }
    UpdateProjection();
    if (wxWindow* frame = GetParentFrame())
        frame->Layout();
    if (CKorvaneDoc* doc = GetKorvaneDocument())
        doc->SetModified(true, true);
}

void CKorvaneView::ZoomExtents(int saveUndo)
{
    CCameraObject* camera = GetCamera();
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!camera || !doc)
        return;
    if (saveUndo)
        camera->SaveToUndo();
    camera->ZoomExtents(doc->GetCurrentAnimationTime());
    Redraw();
    doc->SetModified(true, true);
    if (m_canvas)
        m_canvas->SetFocus();
}

void CKorvaneView::OnZoomCommand(wxCommandEvent& event)
{
    if (event.GetId() == ID_ZOOM_FIT) {
        SetZoom(1, 0.0);
        return;
    }
    for (const ZoomItem& item : kZoomItems)
        if (item.id == event.GetId())
            SetZoom(0, item.factor);
}

void CKorvaneView::OnUpdateZoom(wxUpdateUIEvent& event)
{
    if (event.GetId() == ID_ZOOM_FIT) {
        event.Check(m_fitToWindow != 0);
        return;
    }
    for (const ZoomItem& item : kZoomItems)
        if (item.id == event.GetId())
            event.Check(!m_fitToWindow && m_zoomX == item.factor);
}

void CKorvaneView::OnZoomCustom(wxCommandEvent&)
{
    CViewportZoomDlg dialog(m_zoomX, m_fitToWindow, m_canvas);
    if (dialog.ShowModal() == wxID_OK)
        SetZoom(dialog.m_fit, dialog.m_percentage * 0.01);
}

void CKorvaneView::OnUpdateZoomCustom(wxUpdateUIEvent& event)
{
    bool standard = false;
    for (const ZoomItem& item : kZoomItems)
        standard = standard || m_zoomX == item.factor;
    event.Check(!m_fitToWindow && !standard);
}

void CKorvaneView::AppendZoomMenu(wxMenu& menu)
{
    auto* zoom = new wxMenu;
    menuids::AppendCommand(zoom, ID_ZOOM_FIT, "&Fit to Window", wxITEM_CHECK);
    const char* labels[] = {"200%", "150%", "100%", "75%", "50%", "25%"};
    for (std::size_t i = 0; i < std::size(kZoomItems); ++i)
        menuids::AppendCommand(zoom, kZoomItems[i].id, labels[i], wxITEM_CHECK);
    menuids::AppendCommand(zoom, ID_ZOOM_CUSTOM, "&Custom...", wxITEM_CHECK);
    menu.AppendSubMenu(zoom, "Zoom View P&ort");
}

void CKorvaneView::OnCancelEditServer(wxCommandEvent&)
{
    // Documents are never edited in place inside another program here, so there is no
    // in-place session to end.
}

// ---- Mouse and size ----

void CKorvaneView::SetModifierMode(const wxMouseState& state)
{
    m_modifierMode = state.ShiftDown() ? modifierShift : state.ControlDown() ? modifierControl : modifierNone;
}

void CKorvaneView::OnLButtonDown(wxMouseEvent& event)
{
    m_mouseDownPoint = event.GetPosition();
    SetModifierMode(event);
    m_viewStateFlags |= kButtonDown;
    if (m_canvas && !m_canvas->HasCapture())
        m_canvas->CaptureMouse();
    PickAtPoint(event.GetX(), event.GetY());
    event.Skip();
}

void CKorvaneView::OnLButtonUp(wxMouseEvent& event)
{
    SetModifierMode(event);
    if (m_canvas && m_canvas->HasCapture())
        m_canvas->ReleaseMouse();
    if (m_canvas)
        m_canvas->SetCursor(wxNullCursor);
    m_modifierMode = modifierNone;
    m_viewStateFlags &= ~kButtonDown;
    event.Skip();
}

void CKorvaneView::OnMouseMove(wxMouseEvent& event)
{
    SetModifierMode(event);
    CKorvaneDoc* doc = GetKorvaneDocument();
    wxWindow* parent = GetParentFrame();
    wxWindow* window = GetViewWindow();
    if (parent && window && !(doc && doc->IsInPlaceActive())) {
        // The child frame's rulers follow the mouse.
        wxMouseEvent moved(event);
        const wxPoint point = parent->ScreenToClient(window->ClientToScreen(event.GetPosition()));
        moved.m_x = point.x;
        moved.m_y = point.y;
        moved.SetEventObject(parent);
        parent->GetEventHandler()->ProcessEvent(moved);
    }
    event.Skip();
}

void CKorvaneView::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_viewStateFlags &= ~kButtonDown;
}

void CKorvaneView::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (!m_canvas)
        return;
    const wxSize client = m_canvas->GetClientSize();
    if (CCameraObject* camera = GetCamera())
        camera->SetViewSize(client.x, client.y);
}

// ---- Device pixels ----

double CKorvaneView::GetDeviceScale() const
{
    const double scale = m_canvas ? m_canvas->GetContentScaleFactor() : 1.0;
    return scale > 0.0 ? scale : 1.0;
}

CProjection* CKorvaneView::DeviceProjection(CCameraObject* camera)
{
    const double scale = GetDeviceScale();
    if (!camera || scale == 1.0)
        return nullptr;
    // Every size and offset of the projection grows by the scale, so the view volume
    // stays the same and the picture fills the drawable at its own resolution.
    const CProjection& own = *camera->GetProjectionPointer();
    m_deviceProjection = own;
    m_deviceProjection.SetScale(own.GetScaleX() * scale, own.GetScaleY() * scale);
    m_deviceProjection.SetViewSize(own.GetViewWidth() * scale, own.GetViewHeight() * scale);
    m_deviceProjection.SetViewOffset(own.GetViewXOffset() * scale, own.GetViewYOffset() * scale);
    return &m_deviceProjection;
}

// ---- Picking ----

int CKorvaneView::RunSelectionPass(int x, int y, std::uint32_t flags)
{
    CCameraObject* camera = GetCamera();
    if (!camera || !MakePickCurrent())
        return 0;
    glSelectBuffer(kSelectionBufferSize, m_selectionBuffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glEnable(GL_CULL_FACE);
    // The pick runs over the same device pixels the scene is drawn into.
    const double scale = GetDeviceScale();
    camera->SetSelectionPoint(CPoint(int(std::lround(x * scale)), int(std::lround(y * scale))));
    CDrawingParameters parameters;
    parameters.SetProjection(DeviceProjection(camera));
    parameters.SetFlags(flags | (camera->GetCameraFlags() & CCameraObject::DrawingModeMask));
    parameters.SetCurrentAnimationTime(m_drawingParameters.GetCurrentAnimationTime());
    camera->Draw(&parameters);
    glFlush();
    const int hits = glRenderMode(GL_RENDER);
    ReleaseContext();
    return hits;
}

namespace {

// The nearest hit record of the buffer: the first of equally near ones. A negative count
// (the buffer overflowed) walks only the records that lie wholly inside the buffer.
const GLuint* NearestHit(const GLuint* buffer, int size, int hitCount)
{
    const GLuint* chosen = nullptr;
    int at = 0;
    for (int record = 0; hitCount < 0 || record < hitCount; ++record) {
        if (at + 3 > size)
            break;
        const int names = int(buffer[at]);
        if (names < 0 || at + 3 + names > size)
            break;
        if (!chosen || buffer[at + 1] < chosen[1])
            chosen = buffer + at;
        at += 3 + names;
    }
    return chosen;
}

} // namespace

C3DObject* CKorvaneView::DescendHit(const GLuint* record, int* part, C3DObject** topLevel) const
{
    if (part)
        *part = -1;
    if (topLevel)
        *topLevel = nullptr;
    CCameraObject* camera = GetCamera();
    CSceneObject* scene = camera ? camera->GetScene() : nullptr;
    const int names = int(record[0]);
    if (!scene || names < 1)
        return nullptr;
    const GLuint first = record[3];
    if (first >= GLuint(scene->GetChildCount()))
        return nullptr;
    C3DObject* object = scene->GetChildByIndex(int(first));
    if (topLevel)
        *topLevel = object;
    for (int i = 1; i < names; ++i) {
        const GLuint name = record[3 + i];
        if (name >= GLuint(object->GetChildCount())) {
            if (part)
                *part = int(name);
            break;
        }
        object = object->GetChildByIndex(int(name));
    }
    return object;
}

void CKorvaneView::ResolveSelectionBuffer(const GLuint* buffer, int hitCount, int modifier)
{
    if (buffer != m_selectionBuffer)
        std::copy(buffer, buffer + kSelectionBufferSize, m_selectionBuffer);
    m_hitCount = hitCount;
    m_pickModifier = modifier;
    const GLuint* chosen = hitCount != 0 ? NearestHit(m_selectionBuffer, kSelectionBufferSize, hitCount) : nullptr;
    if (!chosen || chosen[0] == 0) {
        // Nothing hit: the record at the buffer's start names no object.
        m_selectionBuffer[0] = 1;
        m_selectionBuffer[3] = kNoName;
        chosen = m_selectionBuffer;
    }
    m_chosenHit = chosen;
    m_chosenNameCount = int(chosen[0]);
    if (chosen[3] == kNoName) {
        m_hitObject = GetCamera();
        m_clickTarget = nullptr;
        m_dragCursor = LoadProgramCursor(IDC_DRAG_CAMERA);
        return;
    }
    C3DObject* topLevel = nullptr;
    C3DObject* reached = DescendHit(chosen, nullptr, &topLevel);
    if (!reached) {
        m_hitObject = nullptr;
        m_clickTarget = nullptr;
        return;
    }
    if (modifier == modifierControl) {
        m_hitObject = reached;
        m_clickTarget = reached;
    } else {
        C3DObject* editParent = reached->GetTopLevelEditParent();
        m_clickTarget = editParent && editParent->IsSelected() ? editParent->GetTopLevelGroupParent() : topLevel;
        m_hitObject = topLevel;
    }
    m_dragCursor = LoadProgramCursor(IDC_DRAG_OBJECT);
}

void CKorvaneView::PickAtPoint(int x, int y)
{
    if (!GetCamera() || !m_canvas || !m_pickContext || !m_canvas->IsShownOnScreen())
        return;
    const int hits = RunSelectionPass(x, y, m_pickingFlags);
    ResolveSelectionBuffer(m_selectionBuffer, hits, m_modifierMode);
}

C3DObject* CKorvaneView::PickObjectAt(int x, int y, int* part)
{
    if (part)
        *part = -1;
    const int hits = RunSelectionPass(x, y, m_pickingFlags | CDrawingParameters::AccurateSelection);
    if (hits == 0)
        return nullptr;
    const GLuint* chosen = NearestHit(m_selectionBuffer, kSelectionBufferSize, hits);
    if (!chosen)
        return nullptr;
    C3DObject* reached = DescendHit(chosen, part, nullptr);
    if (reached && m_modifierMode != modifierControl && reached->IsEditable())
        return reached->GetTopLevelEditParent();
    return reached;
}

// ---- Preview ----

void CKorvaneView::FocusViewWindow()
{
    if (m_canvas)
        m_canvas->SetFocus();
}

CMipmapImage* CKorvaneView::RenderPreviewImage(int width, int height)
{
    CCameraObject* camera = GetCamera();
    if (!camera || width <= 0 || height <= 0)
        return nullptr;
    CProjection projection = camera->GetProjection();
    const double aspect = projection.GetAspect();
    int w = 0;
    int h = 0;
    if (double(width) / height > aspect) {
        h = 2 * height;
        w = int(h * aspect);
    } else {
        w = 2 * width;
        h = int(w / aspect);
    }
    if (w <= 0 || h <= 0)
        return nullptr;
    projection.SetViewOffset(0.0, 0.0);
    projection.SetViewSize(w, h);
    projection.SetScale(w / projection.GetWidth(), h / projection.GetHeight());
    projection.SetScaledSize(w, h);

    CGLMemoryDIB dib;
    if (!dib.Create(projection, 24, 0))
        return nullptr;
    CDrawingParameters parameters;
    dib.PrepareNextBand(0.0, 0.0, &parameters);
    parameters.SetFlags(0x00C04401); // render, textures, background texture, object, children
    parameters.SetProjection(&projection);
    camera->Draw(&parameters);
    CGLMemoryDIB::MakeNotCurrent();

    // Rendered at twice the size and halved, for smooth edges.
    CImage image;
    platform::GlobalHandle memory;
    unsigned long size = 0;
    if (!image.LoadFromDIB(dib.GetRenderingDIBInfo(), dib.GetRenderingDIBBits()) || !image.Resize(w / 2, h / 2) ||
        !image.SaveToMemory(&memory, &size) || !memory)
        return nullptr;
    return new CMipmapImage(image.GetWidth(), image.GetHeight(), int(size), memory->Bytes());
}

// ---- Drops ----

wxDragResult CKorvaneView::OnDragEnter(ViewDropData&, unsigned, const wxPoint&)
{
    return wxDragNone;
}

wxDragResult CKorvaneView::OnDragOver(ViewDropData&, unsigned, const wxPoint&)
{
    return wxDragNone;
}

void CKorvaneView::OnDragLeave() {}

bool CKorvaneView::OnDrop(ViewDropData&, wxDragResult, const wxPoint&)
{
    return false;
}

// ---- Status panes ----

bool CKorvaneView::GetPaneText(int paneId, std::string* text)
{
    switch (paneId) {
    case ID_INDICATOR_CROP_LEFT:
    case ID_INDICATOR_CROP_RIGHT:
    case ID_INDICATOR_CROP_TOP:
    case ID_INDICATOR_CROP_BOTTOM:
    case ID_INDICATOR_ZOOM:
    case ID_INDICATOR_UNITS:
    case ID_INDICATOR_EXTENTS:
    case ID_INDICATOR_FRAME:
    case ID_INDICATOR_TIME:
        break;
    default:
        return false;
    }
    text->clear();
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!doc)
        return true;
    const ExtentObject& extents = doc->GetExtents();
    const std::uint32_t units = extents.GetUnits();
    const std::string value = UnitsFormat(units);
    CAnimationParameters& animation = *doc->GetAnimationParameters();
    double t = doc->GetCurrentAnimationTime();
    if (animation.ShouldReverseAnimation())
        t = 1.0 - t;
    switch (paneId) {
    case ID_INDICATOR_CROP_LEFT:
        *text = Format(("L: " + value).c_str(), extents.GetCropLeft());
        break;
    case ID_INDICATOR_CROP_RIGHT:
        *text = Format(("R: " + value).c_str(), extents.GetCropRight());
        break;
    case ID_INDICATOR_CROP_TOP:
        *text = Format(("T: " + value).c_str(), extents.GetCropTop());
        break;
    case ID_INDICATOR_CROP_BOTTOM:
        *text = Format(("B: " + value).c_str(), extents.GetCropBottom());
        break;
    case ID_INDICATOR_ZOOM:
        *text = m_fitToWindow ? std::string("FIT") : Format("%.0f", m_zoomX * 100.0) + "%";
        break;
    case ID_INDICATOR_UNITS:
        *text = units == 0 ? "IN" : units == 1 ? "CM" : "PX";
        break;
    case ID_INDICATOR_EXTENTS: {
        char buffer[96];
        const std::string format = "W: " + value + " x H: " + value;
        std::snprintf(buffer, sizeof buffer, format.c_str(), double(extents.GetDefinedExtents().x),
                      double(extents.GetDefinedExtents().y));
        *text = buffer;
        break;
    }
    case ID_INDICATOR_FRAME: {
        const int frame = animation.FrameFromUnitTime(t);
        if (frame >= 0) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, LoadAppString(kFrameText).c_str(), unsigned(frame + 1));
            *text = buffer;
        }
        break;
    }
    case ID_INDICATOR_TIME:
        *text = Format(LoadAppString(kTimeText).c_str(), t * animation.GetTotalTime());
        break;
    default:
        break;
    }
    return true;
}
