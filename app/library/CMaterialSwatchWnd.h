#pragma once
// One material of the library shown as its preview picture, scaled to fit the window
// with its aspect kept and centred. A swatch holding a material drags it in the
// "Korvane Material" format with the gallery's drop mode; with acceptsDrops it takes a
// dragged material (never its own back) and shows it. A double-click edits its
// material in the Edit Material dialog and writes the material's file, the dialog
// coming back with the edit while the file cannot be written.
//
// It reports to its owner (else its parent), through ControlNotify.h, with its id:
//   0x422  a double-click edit was written
//   0x423  a material was dropped on it
#include "controls/CDropTargetWnd.h"
#include "colors/DragGesture.h"
#include "imaging/Bitmap.h"
#include "library/SwatchPicturesAhead.h"

#include <wx/bitmap.h>

#include <optional>
#include <string>

class CMaterial;
class wxDataObjectComposite;
class wxCustomDataObject;

enum MaterialNotifyCode : int {
    kNotifyMaterialEdited = 0x422,
    kNotifyMaterialDropped = 0x423,
};

class CMaterialSwatchWnd : public CDropTargetWnd {
public:
    enum Flags : unsigned {
        dragging = 0x1,
        acceptsDrops = 0x2,
    };

    CMaterialSwatchWnd();
    ~CMaterialSwatchWnd() override;

    bool Create(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id);

    // Shows the material (none empties the swatch) and repaints at once; 1.
    int SetMaterial(CMaterial* material);
    CMaterial* GetMaterial() const { return m_material; }

    // Makes the shown picture from the material's preview, fitted to the window. The
    // picture shown stays when the preview is the same picture it was fitted from and
    // the window has the same size; a size event fits again only for a new size.
    void FitPreview();
    // A picture made ahead for the material file `picture.file`: the next fit takes it
    // instead of scaling the preview itself when the preview and size are the ones it was
    // made from. One fit uses it or drops it.
    void OfferPicture(SwatchPictureAhead picture);
    // The picture shown and where it sits in the window.
    const wxBitmap& GetPicture() const { return m_picture; }
    wxPoint GetPictureOffset() const { return m_offset; }

    // The window a swatch reports to instead of its parent.
    void SetOwner(wxWindow* owner) { m_owner = owner; }

    // The drag this swatch would start now: the payload of its material with the
    // current drop mode; empty when it holds no material with a name.
    std::vector<unsigned char> DragPayload() const;
    // The effect a drop of data offered in this format would have here.
    wxDragResult DropEffectFor(const wxDataFormat& offered) const;
    // Takes a dropped "Korvane Material" payload; false refuses the drop.
    bool DropPayload(const std::vector<unsigned char>& bytes);
    // The double-click's edit of the held material (see the header).
    void EditMaterial();

    unsigned m_flags = 0;

    wxDragResult OnDragEnter(wxDropTarget& data, unsigned keyState, const wxPoint& point) override;
    wxDragResult OnDragOver(wxDropTarget& data, unsigned keyState, const wxPoint& point) override;
    bool OnDrop(wxDropTarget& data, wxDragResult effect, const wxPoint& point) override;

private:
    void Notify(int code);
    void RunDrag();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    CMaterial* m_material = nullptr;
    wxBitmap m_picture;
    wxPoint m_offset;
    // The client size the picture was last fitted to, and the preview it was fitted from.
    wxSize m_fittedSize;
    platform::Bitmap m_fittedFrom;
    std::optional<SwatchPictureAhead> m_offered;
    wxWindow* m_owner = nullptr;
    wxCustomDataObject* m_dropData = nullptr;
    DragGesture m_gesture;
};
