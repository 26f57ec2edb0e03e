/*
 * Runs the picture chooser and remembers its folder in g_lastTextureImportFolder, which the
 * constructor reads and which SetInitialPath and an accepted ShowModal update. The statistics
 * panel is made through a creator callback; it watches the selection and reports changes to
 * SelectionChanged, which records the path and hands it back to the panel's ShowFile. Callers set
 * the initial path before ShowModal and read the chosen path after it.
 */
#include "filedialogs/CFileBitmaps.h"

#include "program/DialogIds.h"
#include "filedialogs/CPictureStatisticsPanel.h"
#include "picturedata/PictureFileDialogText.h"
#include "resources/AppStrings.h"
#include "dialogs/FileChooserTeardown.h"
#include "dialogs/FileDialogHelp.h"
#include "program/ProgramGlobals.h"

namespace {

// The picture formats' filter and the dialog's title.
constexpr unsigned kOpenFilter = 152;
constexpr unsigned kTitle = 189;

wxWindow* CreateStatistics(wxWindow* dialog)
{
    return new CPictureStatisticsPanel(dialog);
}

} // namespace

// A null fileName is allowed and means no name. The extension and filter arguments are ignored.
CFileBitmaps::CFileBitmaps(bool open, const char* /*defaultExtension*/, const char* fileName, long options,
                           const char* /*filter*/, wxWindow* parent)
    : wxFileDialog(parent, wxString::FromUTF8(LoadAppString(kTitle)), wxString::FromUTF8(g_lastTextureImportFolder),
                   fileName ? wxString::FromUTF8(fileName) : wxString(),
                   wxString::FromUTF8(FilterWildcard(FilterEntries(LoadAppString(kOpenFilter)))),
                   FileDialogStyle(open, options)),
      m_filter(LoadAppString(kOpenFilter)), m_fileName(fileName ? fileName : ""), m_title(LoadAppString(kTitle)),
      m_initialFolder(g_lastTextureImportFolder)
{
    // Only registers the function; the toolkit calls it when it builds the dialog, so this must
    // come before ShowModal.
    SetExtraControlCreator(&CreateStatistics);
    // F1 pops up the topic of the focused control of the panel below the chooser.
    BindFileDialogHelp(*this, [](int control) { return DialogHelpContext(kTemplateId, control); });
    HoldChooserUpdateOnDestroy(*this);
}

void CFileBitmaps::SetInitialPath(const std::string& path)
{
    // The panel's constructor reads this path, so a file set before the dialog is shown gets its
    // preview at once.
    m_chosenPath = path;
    if (path.find('/') != std::string::npos) {
        g_lastTextureImportFolder = PathFolder(path);
        m_initialFolder = g_lastTextureImportFolder;
        m_fileName = PathName(path);
        SetDirectory(wxString::FromUTF8(m_initialFolder));
    } else {
        // A bare name such as "b.png" leaves both the chooser's folder and the global one as they
        // were.
        m_fileName = path;
    }
    SetFilename(wxString::FromUTF8(m_fileName));
}

int CFileBitmaps::ShowModal()
{
    const int result = wxFileDialog::ShowModal();
    // Callers must check the result: SelectionChanged also writes m_chosenPath while the user
    // browses, so it can hold a path after a cancel.
    if (result == wxID_OK) {
        m_chosenPath = GetPath().utf8_string();
        if (m_chosenPath.find('/') != std::string::npos)
            g_lastTextureImportFolder = PathFolder(m_chosenPath);
    }
    return result;
}

void CFileBitmaps::SelectionChanged(const std::string& path)
{
    m_chosenPath = path;
    if (CPictureStatisticsPanel* statistics = GetStatistics())
        statistics->ShowFile(path);
}

CPictureStatisticsPanel* CFileBitmaps::GetStatistics() const
{
    // Null until the toolkit has created the panel, which is why SelectionChanged tests it.
    return dynamic_cast<CPictureStatisticsPanel*>(GetExtraControl());
}

std::string CFileBitmaps::DepthText(int bitsPerPixel)
{
    // Colour counts are powers of two, for example 4 bits give 16. 32 bits name the same count as
    // 24 because the other 8 hold alpha. A depth without its own case, such as 2, gives "2 Bits
    // per Pixel".
    switch (bitsPerPixel) {
    case 1:
        return "2 - Black and White";
    case 4:
        return "16 - EGA Color";
    case 8:
        return "256 - VGA Color";
    case 16:
        return "64K - High Color";
    case 24:
        return "16.7M - True Color";
    case 32:
        return "16.7M - True Color with Alpha";
    default:
        return std::to_string(bitsPerPixel) + " Bits per Pixel";
    }
}
