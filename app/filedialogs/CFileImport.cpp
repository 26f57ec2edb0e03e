/*
 * Sets up the toolkit's chooser for importing; all the work is done in the constructor, and
 * running it is left to the inherited ShowModal. It opens in g_lastImportFolder, which this class
 * reads but does not write. The side picture is optional and is created through a callback when
 * the toolkit builds the dialog.
 */
#include "filedialogs/CFileImport.h"

#include "program/DialogIds.h"
#include "picturedata/PictureFileDialogText.h"
#include "resources/AppStrings.h"
#include "filedialogs/CFileManagement.h"
#include "dialogs/FileDialogButton.h"
#include "dialogs/FileChooserTeardown.h"
#include "dialogs/FileDialogHelp.h"
#include "drawnpictures/LoadSysColorBitmap.h"
#include "program/ProgramGlobals.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace {

// The side picture below the chooser, when the program has it.
wxWindow* CreateSidePicture(wxWindow* parent)
{
    const wxBitmap side = LoadSysColorBitmap(CFileImport::kSidePicture);
    // A null result means no extra control.
    if (!side.IsOk())
        return nullptr;
    auto* panel = new wxPanel(parent, CFileManagement::kPlaceholderId);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(new wxStaticBitmap(panel, CFileManagement::kSidePictureId, side), 0, wxALL, 4);
    panel->SetSizerAndFit(sizer);
    return panel;
}

} // namespace

// The must-exist style is added only when opening: flags 0x1000 add it with open true and have no
// such effect when saving. An empty filter becomes the toolkit's all-files wildcard.
CFileImport::CFileImport(bool open, const std::string& /*defaultExtension*/, const std::string& fileName, long flags,
                         const std::string& filter, wxWindow* parent)
    : wxFileDialog(parent, wxString::FromUTF8(LoadAppString(kTitle)), wxString::FromUTF8(g_lastImportFolder),
                   wxString::FromUTF8(fileName),
                   filter.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : wxString::FromUTF8(filter),
                   FileDialogStyle(open, flags) |
                       (open && (flags & CFileManagement::kOfnFileMustExist) ? wxFD_FILE_MUST_EXIST : 0)),
      m_title(LoadAppString(kTitle))
{
    // The bitmap loaded here is only a test and is dropped; CreateSidePicture loads it again.
    // Without the picture no creator is registered.
    if (LoadSysColorBitmap(kSidePicture).IsOk())
        SetExtraControlCreator(&CreateSidePicture);
    SetAcceptButtonCaption(*this, LoadAppString(kImportCaption));
    BindFileDialogHelp(*this, [](int control) { return DialogHelpContext(kTemplateId, control); });
    HoldChooserUpdateOnDestroy(*this);
}
