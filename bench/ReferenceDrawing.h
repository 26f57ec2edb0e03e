#pragma once
// The scene editor's live frame drawn as the view drew it before its frames were drawn in
// bands and its meshes sent from recorded arrays (CKorvaneView::RenderScene of commit
// 3c8d69f), kept as the reference the live view's figures are measured against: the
// frame is drawn whole in the window's context, every mesh one call per corner (the
// engine keeps that way of sending a mesh for picking, the code the meshes then drew
// with), flushed, read back into a kept frame and shown, and the window's context
// released, as the view released it after every frame. The marks the view draws over
// its frame (the crop shading, the selection's box) are left out: the reference does a
// little less than the view.
#include "gl/WindowPixelFormats.h"
#include "mesh/CMeshObject.h"
#include "render/CDrawingParameters.h"
#include "scene/C3DObject.h"
#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"
#include "views/CKorvaneView.h"

#include <GL/gl.h>
#include <wx/glcanvas.h>

#include <algorithm>
#include <cfenv>
#include <cstdint>
#include <vector>

namespace referencedrawing {

// Every mesh under the node sends its triangles from arrays, or one call per corner.
inline void DrawFromArrays(C3DObject* node, bool arrays)
{
    if (auto* mesh = dynamic_cast<CMeshObject*>(node))
        mesh->SetDrawFromArrays(arrays);
    for (POSITION p = node->GetChildren().GetHeadPosition(); p;)
        DrawFromArrays(node->GetChildren().GetNext(p), arrays);
}

// One frame of the view's scene as the reference draws it, read back into `kept`.
inline void RenderScene(CKorvaneView& view, std::vector<std::uint8_t>& kept)
{
    fedisableexcept(FE_ALL_EXCEPT);
    CCameraObject* camera = view.GetCamera();
    wxGLCanvas* canvas = view.GetCanvas();
    if (!camera || !canvas || !view.GetDrawContext() || !canvas->SetCurrent(*view.GetDrawContext()))
        return;
    C3DObject* scene = camera->GetScene();
    DrawFromArrays(scene, false);
    CDrawingParameters parameters;
    const std::uint32_t flags = view.GetOverrideDrawingFlags() ? view.GetOverrideDrawingFlags() : view.GetDrawingFlags();
    parameters.SetFlags(flags);
    parameters.SetCurrentAnimationTime(view.GetDrawingParameters().GetCurrentAnimationTime());
    const bool doubleBuffer = camera->ShouldDoubleBuffer() != 0;
    // The front buffer made current once, then the buffer the frame is drawn in.
    const GLenum buffer = doubleBuffer ? GL_BACK : GL_FRONT;
    glDrawBuffer(GL_FRONT);
    glDrawBuffer(buffer);
    glReadBuffer(buffer);
    camera->Draw(&parameters);
    glFlush();
    const wxSize client = canvas->GetClientSize();
    kept.resize(std::size_t(std::max(client.x, 0)) * std::size_t(std::max(client.y, 0)) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!kept.empty())
        glReadPixels(0, 0, client.x, client.y, GL_BGRA, GL_UNSIGNED_BYTE, kept.data());
    if (doubleBuffer)
        canvas->SwapBuffers();
    platform::ReleaseWindowContext();
    DrawFromArrays(scene, true);
}

} // namespace referencedrawing
