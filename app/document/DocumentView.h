#pragma once
// What a document asks of its views: the scene views store their state in the document's
// file and render its preview picture, and the picture view makes its picture again at a
// new size and holds a close back while it generates an animation. The views are made
// above the document and take on this face; a view without it is left alone.
#include <cstdint>
#include <functional>

#include <wx/docview.h>

class CArchive;
class CMipmapImage;

class DocumentView {
public:
    // The version of the stored view state.
    static constexpr std::uint32_t kViewStateVersion = 2;

    DocumentView(const DocumentView&) = delete;
    DocumentView& operator=(const DocumentView&) = delete;

    // The view's face to its document; nullptr for a view without one.
    static DocumentView* Of(wxView* view) { return dynamic_cast<DocumentView*>(view); }

    // ---- State in the document file ----
    // The view state record: version, fit to window, zoom x, zoom y. Version 1 (files of
    // the older program) holds a camera, read into the document's camera.
    virtual void Serialize(CArchive& ar) = 0;
    // Reads past one stored view state of version 2 without applying it; any other
    // version throws the archive exception with cause badSchema.
    virtual void ReadViewState(CArchive& ar) = 0;
    virtual void SetFitToWindow(int fit) = 0;
    virtual void SetZoomFactors(double zx, double zy) = 0;

    // ---- Pictures ----
    // A new preview picture of the scene, or nullptr when it cannot be made.
    virtual CMipmapImage* RenderPreviewImage(int width, int height) = 0;
    // The view's window takes the keyboard focus, when it is made.
    virtual void FocusViewWindow() = 0;
    // The document's picture size changed. Nothing for a view that keeps no picture.
    virtual void PictureSizeChanged() {}
    // Nothing closes under a generation of the animation's frames: while one runs it is
    // cancelled, `close` is kept to run once it has stopped, and the answer is true.
    // False (and `close` dropped) when none runs, as for every view that generates none.
    virtual bool CloseAfterGeneration(std::function<void()> close)
    {
        (void)close;
        return false;
    }

protected:
    DocumentView() = default;
    ~DocumentView() = default;
};
