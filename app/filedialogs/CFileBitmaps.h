#pragma once
// The dialog that opens a picture file (a background picture, a texture, the picture
// view's background): the toolkit's file chooser with the picture formats as filters and,
// below it, the selected file's width, height and colours and a preview of it. The folder
// it opens in is the texture-import folder, which a chosen file updates.
#include <wx/filedlg.h>

#include <string>

class CPictureStatisticsPanel;

class CFileBitmaps : public wxFileDialog {
public:
    // The panel below the chooser and its items.
    enum : int {
        kTemplateId = 550,
        kStatisticsGroupId = 200,
        kWidthLabelId = 201,
        kHeightLabelId = 202,
        kColorsLabelId = 203,
        kPreviewLabelId = 204,
        kWidthId = 1149,
        kHeightId = 1150,
        kColorsId = 1151,
        kPreviewId = 1348,
    };

    // Callers pass open, no extension, no name, the options 6 (no read-only box, ask
    // before overwriting) and no filter; the filter is always the picture formats'.
    CFileBitmaps(bool open, const char* defaultExtension, const char* fileName, long options, const char* filter,
                 wxWindow* parent);

    // Shows `path` as the chosen file: its folder (when it names one) becomes the
    // texture-import folder and the folder the chooser opens in, its name the name shown.
    void SetInitialPath(const std::string& path);
    // The chosen full path.
    const std::string& GetFilePath() const { return m_chosenPath; }
    // The folder the chooser opens in and the name it shows.
    const std::string& GetInitialFolder() const { return m_initialFolder; }
    const std::string& GetInitialName() const { return m_fileName; }

    // Runs the chooser; on OK the chosen path is the selected file's and its folder becomes
    // the texture-import folder.
    int ShowModal() override;

    // The selection changed to `path` (empty: nothing selected): the preview and the
    // statistics follow it.
    void SelectionChanged(const std::string& path);
    CPictureStatisticsPanel* GetStatistics() const;

    // The colours text of a depth in bits per pixel.
    static std::string DepthText(int bitsPerPixel);

private:
    std::string m_filter;
    std::string m_chosenPath;
    std::string m_fileName;
    std::string m_title;
    std::string m_initialFolder;
};
