#include "picture/CFileExportBitmap.h"

#include "bars/CScenesDlg.h"
#include "picture/DialogIds.h"
#include "picture/PictureFileDialogText.h"
#include "resources/AppStrings.h"
#include "shell/ProgramGlobals.h"

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

// The export filter, the first extension string (AVI) and the dialog's title.
constexpr unsigned kExportFilter = 181;
constexpr unsigned kFirstExtension = 450;
constexpr unsigned kTitle = 154;

// Only the entry of the settings' type: the chooser cannot lock its type list, so the type
// cannot change. A type without an entry offers every supported format.
std::string TypeWildcard(std::int32_t pictureType)
{
    const std::vector<FilterEntry> entries = FilterEntries(LoadAppString(kExportFilter));
    if (pictureType >= 0 && std::size_t(pictureType) + 1 < entries.size())
        return FilterWildcard({entries[std::size_t(pictureType)]});
    return entries.empty() ? std::string() : FilterWildcard({entries.back()});
}

} // namespace

CFileExportBitmap::CFileExportBitmap(bool open, const char* /*defaultExtension*/, const CBitmapData& settings,
                                     int animation, long options, const char* /*filter*/, wxWindow* parent)
    : wxFileDialog(parent, wxString::FromUTF8(LoadAppString(kTitle)), wxString::FromUTF8(settings.m_folder),
                   wxString::FromUTF8(settings.m_fileName), wxString::FromUTF8(TypeWildcard(settings.m_pictureType)),
                   FileDialogStyle(open, options)),
      m_settings(settings), m_animation(animation), m_filter(LoadAppString(kExportFilter)),
      m_defaultExtension(settings.m_pictureType >= 0 && settings.m_pictureType <= CBitmapData::typeTiff
                             ? LoadAppString(kFirstExtension + unsigned(settings.m_pictureType))
                             : std::string()),
      m_title(LoadAppString(kTitle))
{
    // The check box is a control of the program's own, with its id, so that help finds it.
    SetExtraControlCreator(&CreateFramesPanel);
    CScenesDlg::BindHelp(this, [](int control) { return DialogHelpContext(kTemplateId, control); });
}

CFileExportBitmap::FramesChoice CFileExportBitmap::GetFramesChoice() const
{
    if (!m_animation)
        return {false, false, false};
    switch (m_settings.m_pictureType) {
    case CBitmapData::typeAvi:
        return {true, false, false};
    case CBitmapData::typeGif:
        return {true, true, m_settings.m_individualFrameFiles != 0};
    default:
        return {true, false, true};
    }
}

wxWindow* CFileExportBitmap::CreateFramesPanel(wxWindow* dialog)
{
    auto* panel = new wxPanel(dialog, wxID_ANY);
    auto* box = new wxCheckBox(panel, kIndividualFramesId, "Individual Frame Files");
    if (const auto* owner = dynamic_cast<const CFileExportBitmap*>(dialog)) {
        const FramesChoice choice = owner->GetFramesChoice();
        box->SetValue(choice.ticked);
        box->Enable(choice.enabled);
        box->Show(choice.shown);
    }
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(box, 0, wxALL, 4);
    panel->SetSizerAndFit(sizer);
    return panel;
}

wxCheckBox* CFileExportBitmap::GetFramesBox() const
{
    wxWindow* panel = GetExtraControl();
    return panel ? dynamic_cast<wxCheckBox*>(panel->FindWindow(kIndividualFramesId)) : nullptr;
}

int CFileExportBitmap::ShowModal()
{
    const int result = wxFileDialog::ShowModal();
    if (result == wxID_OK) {
        const wxCheckBox* box = GetFramesBox();
        Accept(GetFilename().utf8_string(), GetPath().utf8_string(), box ? box->GetValue() : GetFramesChoice().ticked);
    }
    return result;
}

void CFileExportBitmap::Accept(const std::string& typedName, const std::string& path, bool individualFrames)
{
    m_settings.m_fileName = typedName;
    if (path.find('/') != std::string::npos) {
        m_settings.m_folder = PathFolder(path);
        g_lastBitmapsFolder = m_settings.m_folder;
    }
    if (m_animation &&
        (m_settings.m_pictureType == CBitmapData::typeAvi || m_settings.m_pictureType == CBitmapData::typeGif))
        m_settings.m_individualFrameFiles = individualFrames ? 1 : 0;
}
