#pragma once
// The About box: the program's version and build, the machine's memory and the free
// space where the program works, and the product's and maker's logos.
#include <wx/dialog.h>
#include <wx/font.h>

#include <string>

class CAboutDlg : public wxDialog {
public:
    enum : int {
        IDD = 100,
        memoryId = 1000,
        diskSpaceId = 1001,
        systemHeadingId = 1008,
        buildId = 1012,
        makerAnimationId = 1170,
        productAnimationId = 1171,
        versionId = 1179,
        makerPictureId = 1182,
        productPictureId = 1191,
    };

    explicit CAboutDlg(wxWindow* parent = nullptr);

    // The memory and free-space texts as the dialog shows them.
    static std::string MemoryText();
    static std::string DiskSpaceText();

private:
    // Fills the texts and fonts and puts up the logos.
    void OnInitDialog(wxInitDialogEvent& event);
    // Plays a logo's animation over its picture when the animation can be opened;
    // otherwise shows the still picture in the system colours.
    void ShowLogo(int animationId, const std::string& animationFile, int pictureId, unsigned bitmapId);

    wxFont m_largeFont;
    wxFont m_boldFont;
};
