/*
 * Runs the open or save chooser for document files, with one flag, m_open, deciding style, side
 * picture and help numbering. The panel below is created by a callback and reports selection
 * changes to FileNameChanged, which passes them back to its ShowFile. Caption, side picture and
 * folder are set between construction and ShowModal, since they are read when the dialog is run or
 * built.
 */
#include "filedialogs/CFileManagement.h"

#include "picturedata/PictureFileDialogText.h"
#include "filedialogs/CDocumentFilePanel.h"
#include "program/DialogIds.h"
#include "dialogs/FileDialogButton.h"
#include "dialogs/FileChooserTeardown.h"
#include "dialogs/FileDialogHelp.h"

#include <filesystem>

namespace {

// Each form honours just its own flag: 0x1002 gives must-exist when opening and the overwrite
// prompt when saving.
long DialogStyle(bool open, long flags)
{
    if (open)
        return wxFD_OPEN | ((flags & CFileManagement::kOfnFileMustExist) ? wxFD_FILE_MUST_EXIST : 0);
    return wxFD_SAVE | ((flags & CFileManagement::kOfnOverwritePrompt) ? wxFD_OVERWRITE_PROMPT : 0);
}

wxWindow* CreatePanel(wxWindow* parent)
{
    // The picture is asked for when the panel is built, so SetSidePicture has no effect on a panel
    // that already exists.
    auto* dialog = dynamic_cast<CFileManagement*>(parent);
    return new CDocumentFilePanel(parent, dialog ? dialog->GetSidePicture() : CFileManagement::kOpenPicture);
}

} // namespace

CFileManagement::CFileManagement(bool open, const std::string& defaultExtension, const std::string& fileName,
                                 long flags, const std::string& filter, wxWindow* parent)
    : wxFileDialog(parent, wxFileSelectorPromptStr, wxEmptyString, wxString::FromUTF8(PathName(fileName)),
                   filter.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : wxString::FromUTF8(filter),
                   DialogStyle(open, flags)),
      m_open(open), m_defaultExtension(defaultExtension)
{
    // The base class got only the name part; the folder is set separately, and only if fileName
    // contains one.
    if (fileName.find('/') != std::string::npos)
        SetDirectory(wxString::FromUTF8(PathFolder(fileName)));
    SetExtraControlCreator(&CreatePanel);
    BindFileDialogHelp(*this, [this](int control) { return DialogHelpContext(GetTemplateId(), control); });
    HoldChooserUpdateOnDestroy(*this);
}

void CFileManagement::SetInitialFolder(const std::string& folder)
{
    if (!folder.empty())
        SetDirectory(wxString::FromUTF8(folder));
}

unsigned CFileManagement::GetSidePicture() const
{
    // Zero stands for "none set", so it cannot be used as a bitmap id.
    if (m_sidePicture)
        return m_sidePicture;
    return m_open ? kOpenPicture : kSavePicture;
}

int CFileManagement::ShowModal()
{
    if (!m_buttonCaption.empty())
        SetAcceptButtonCaption(*this, m_buttonCaption);
    const int result = wxFileDialog::ShowModal();
    // Any result but OK leaves m_chosenPath unchanged.
    if (result != wxID_OK)
        return result;
    m_chosenPath = GetPath().utf8_string();
    // Saving "plan" with the default extension "doc" gives "plan.doc". "plan.v2" stays as typed,
    // because ".v2" already counts as an extension.
    if (!m_open && !m_defaultExtension.empty() && !m_chosenPath.empty() &&
        !std::filesystem::path(m_chosenPath).has_extension())
        m_chosenPath += "." + m_defaultExtension;
    return result;
}

void CFileManagement::FileNameChanged(const std::string& path)
{
    if (CDocumentFilePanel* panel = GetPanel())
        panel->ShowFile(path);
}

CDocumentFilePanel* CFileManagement::GetPanel() const
{
    // Null before the toolkit has built the panel, so FileNameChanged then does nothing.
    return dynamic_cast<CDocumentFilePanel*>(GetExtraControl());
}
