#pragma once
// A picture preview inside a dialog, taken over from a dialog item (see
// CDialogControl.h): the dialog lays out a plain window with the item's id, and the
// preview paints it. The picture is fitted into the item 2 pixels inside its edge,
// keeping its aspect ratio and centred the other way; the item shows the button face,
// the picture and a sunken edge.
#include "controls/CDialogControl.h"

#include "system/GlobalBlock.h"

#include <wx/gdicmn.h>

#include <memory>

class CImage;
class CMemoryMappedDIB;
class CMipmapImage;
class wxPaintEvent;
class wxSizeEvent;

class CImagePreviewButton : public CDialogControl {
public:
    CImagePreviewButton(wxWindow* parent, int id);
    ~CImagePreviewButton() override;

    // A DIB given as its information header (with colour table) and its pixel rows; null
    // empties the preview. Always 1.
    int SetDIB(const void* info, const unsigned char* bits);
    // A picture file in its own depth; 0 (and an empty preview) when it cannot be read or
    // states more pixels than a backdrop or texture picture may have.
    int SetImageFile(const char* path);
    // A picture file held in memory; null empties the preview (1). 0 when the bytes do
    // not decode, with nothing repainted.
    int SetImageData(const CMipmapImage* data);
    // A copy of a loaded image; 0 with nothing changed for none or an empty one.
    int SetImage(const CImage* image);
    // Shows the image fitted into the box; 1.
    int FitImage(CImage& image);

    // Where and how large the picture is drawn.
    wxRect GetDrawnRect() const { return m_drawn; }
    bool HasPicture() const;
    double GetBoxAspect() const { return m_boxAspect; }

protected:
    void OnSubclassed() override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void RecordClientRect();
    void FreeDIB();
    void Repaint();

    std::unique_ptr<CMemoryMappedDIB> m_holder;
    platform::GlobalHandle m_dib;
    wxRect m_client;
    double m_boxAspect = 1.0;
    double m_imageAspect = 1.0;
    wxRect m_drawn;
};
