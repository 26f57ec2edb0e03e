#pragma once
// The panel the document file dialog adds below the chooser: the side picture, the
// " Preview " group with the file's stored preview (154 x 154) and the " Statistics "
// group with who saved it last, its revision, editing time, creation date, page count
// and image count.
#include <wx/panel.h>

#include <memory>
#include <string>

class CImagePreviewButton;

class CDocumentFilePanel : public wxPanel {
public:
    // `sidePicture` is the bitmap id of the picture on the left; none is shown when the
    // program has no such picture.
    CDocumentFilePanel(wxWindow* parent, unsigned sidePicture);
    ~CDocumentFilePanel() override;

    // Shows the file's preview and, when it has one, its statistics; an empty path or
    // a file of another kind empties both. True when a preview is shown.
    bool ShowFile(const std::string& path);

    std::string GetFieldText(int id) const;
    CImagePreviewButton& GetPreview() { return *m_preview; }
    // The path shown last.
    const std::string& GetShownPath() const { return m_shownPath; }

    static constexpr int kPreviewSide = 154;

private:
    void OnUpdateUI(wxUpdateUIEvent& event);

    std::unique_ptr<CImagePreviewButton> m_preview;
    std::string m_lastSelection;
    std::string m_shownPath;
};
