#pragma once
// The view of the export, print, preview and effects editor: the document's picture as it
// will be exported, rendered off-screen at the picture settings' size with the document's
// effects and colour settings, and shown at the view's zoom. It has no OpenGL window of
// its own: the picture is rendered through the document and painted as a bitmap. A new
// picture is made while the program is idle, whenever the document marked its picture
// stale.
#include "views/CKorvaneView.h"

#include <wx/image.h>

class CKVPreviewView : public CKorvaneView {
    wxDECLARE_DYNAMIC_CLASS(CKVPreviewView);

public:
    // The message shown when the picture cannot be rendered (low memory).
    static constexpr unsigned kPreviewFailedMessage = 3015;

    CKVPreviewView() = default;
    ~CKVPreviewView() override;

    bool CreateViewWindow(wxWindow* parent) override;
    void DestroyViewWindow() override;
    wxWindow* GetViewWindow() const override { return m_window; }

    // The picture's size in pixels at the view's zoom.
    CSize GetPictureSize() override;
    // The picture view keeps its zoom and offset to itself: the document's camera stays
    // as the editors left it.
    void UpdateProjection() override {}
    void SetViewOffset(int x, int y) override;
    void Redraw() override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;

    // When the document's picture is stale: renders it again (message 3015 when it
    // cannot be rendered) and clears the mark. Nothing otherwise.
    void UpdatePreviewOnIdle();
    // The picture last rendered; invalid before the first.
    const wxImage& GetPicture() const { return m_picture; }
    wxPoint GetViewOffset() const { return m_offset; }

private:
    // Renders the document's picture; false when it cannot be rendered.
    bool RenderPreview();
    void OnPaintEvent(wxPaintEvent& event);
    void OnWindowDestroyed(wxWindowDestroyEvent& event);

    wxWindow* m_window = nullptr;
    wxImage m_picture;
    wxPoint m_offset;
};
