#pragma once
// The panel the picture open dialog adds below the chooser: the " Statistics " group with
// the width, height and colours of the selected picture, and its preview.
#include "imaging/Bitmap.h"

#include <wx/panel.h>

#include <string>

class CPictureStatisticsPanel : public wxPanel {
public:
    explicit CPictureStatisticsPanel(wxWindow* parent);

    // Shows the picture file's statistics and preview; an empty path or a file that cannot
    // be read empties them. False for a file that cannot be read.
    bool ShowFile(const std::string& path);

    std::string GetFieldText(int id) const;
    // The picture shown, fitted into the preview; none is allocated when it is empty.
    const platform::Bitmap& GetPreviewPicture() const { return m_preview; }

private:
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnPaintPreview(wxPaintEvent& event);
    void Clear();

    wxWindow* m_previewWindow = nullptr;
    platform::Bitmap m_preview;
    wxRect m_drawn;
    std::string m_lastSelection;
};

// The bits per pixel a picture file stores its pixels in, from its header, when that is
// 16 (high-colour BMP and TGA files, which are read as 24-bit pictures); 0 otherwise.
int StoredHighColorDepth(const std::string& path);
