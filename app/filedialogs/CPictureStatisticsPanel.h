#pragma once
// The panel the picture open dialog adds below the chooser: the " Statistics " group with
// the width, height and colours of the selected picture, and its preview.
#include <wx/panel.h>

#include <memory>
#include <string>

class CImagePreviewButton;

class CPictureStatisticsPanel : public wxPanel {
public:
    explicit CPictureStatisticsPanel(wxWindow* parent);
    ~CPictureStatisticsPanel() override;

    // Shows the picture file's statistics and preview; an empty path or a file that cannot
    // be read empties them. False for a file that cannot be read.
    bool ShowFile(const std::string& path);

    std::string GetFieldText(int id) const;
    CImagePreviewButton& GetPreview() { return *m_preview; }

private:
    void OnUpdateUI(wxUpdateUIEvent& event);

    std::unique_ptr<CImagePreviewButton> m_preview;
    std::string m_lastSelection;
};

// The bits per pixel a picture file stores its pixels in, from its header, when that is
// 16 (high-colour BMP and TGA files, which are read as 24-bit pictures); 0 otherwise.
int StoredHighColorDepth(const std::string& path);
