#pragma once
// The document's item for data exchange: the whole scene, or one object of it, as the
// clipboard and drag and drop hand it on. It gives the picture's extent in hundredths of
// a millimetre and takes a new one, draws the rendered picture into a device context,
// stores its own data as a document archive, and makes the data offered: one object as
// "Korvane Image", the whole scene as its picture.
#include <wx/bitmap.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/gdicmn.h>

#include <cstdint>
#include <vector>

class C3DObject;
class CArchive;
class CKorvaneDoc;
class wxDC;
class wxWindow;

class CKorvaneServerItem {
public:
    // What an extent or a drawing is asked for: the content itself, a thumbnail, an icon,
    // or the content as printed.
    enum Aspect : int { aspectContent = 1, aspectThumbnail = 2, aspectIcon = 4, aspectDocPrint = 8 };

    // The item of one object of the document (not owned), or of the whole scene when the
    // object is none.
    CKorvaneServerItem(CKorvaneDoc* doc, C3DObject* object);

    CKorvaneDoc* GetDocument() const { return m_doc; }
    C3DObject* GetObject() const { return m_object; }

    // The item's own data, a document archive: with an object, the document's selection
    // archive of that object; without, the whole document without progress, summary or
    // preview. Loading reads it into the document the same way.
    void Serialize(CArchive& ar);

    // The content's extent: the document's picture size in hundredths of a millimetre,
    // truncated. Other aspects have none (false).
    bool OnGetExtent(int aspect, wxSize* size) const;
    // A new content extent in hundredths of a millimetre: the picture becomes that many
    // centimetres large, its crop marks cover it, the camera's picture takes its size in
    // pixels and the document is modified. The same size again changes nothing. Other
    // aspects are refused (false).
    bool OnSetExtent(int aspect, const wxSize& size);
    // Renders the picture at animation time 0 with the document's effects and draws it
    // at the picture's size in the context's pixels, scaled by the camera's zoom; `size`
    // receives that size. A failed rendering draws a 1 x 1 picture stretched over it.
    // With an object only that object is drawn, where the picture shows it.
    bool OnDraw(wxDC& dc, wxSize& size);
    // The size OnDraw draws at for a context of that resolution (pixels per inch).
    wxSize GetDrawingSize(const wxSize& pixelsPerInch) const;

    // The data the item offers, the caller's to own: with an object only "Korvane
    // Image" (the object written as one archive object); without, the scene's picture.
    // nullptr when the picture cannot be made.
    wxDataObject* OnGetClipboardData();
    // Puts that data on the clipboard, with an object its picture too (so that other
    // programs paste what was copied); false when the clipboard cannot be had.
    bool CopyToClipboard();
    // Drags that data from the window; the result the target chose, a move only when the
    // target confirmed that it kept the data.
    wxDragResult DoDragDrop(wxWindow* window, bool allowMove);

    // The "Korvane Image" payload of an object: an archive holding it as one object.
    static std::vector<std::uint8_t> ObjectPayload(const C3DObject* object);

private:
    // What OnDraw draws, as a screen picture; not valid when it cannot be made.
    wxBitmap DrawnPicture();
    // The object's "Korvane Image" data, the caller's to own.
    wxCustomDataObject* ObjectData() const;

    CKorvaneDoc* m_doc;
    C3DObject* m_object;
    // The content extent last set, in hundredths of a millimetre.
    wxSize m_extent{0, 0};
};
