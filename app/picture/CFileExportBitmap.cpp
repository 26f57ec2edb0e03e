#include "picture/CFileExportBitmap.h"

#include "picture/PictureFileDialogText.h"
#include "resources/AppStrings.h"
#include "shell/ProgramGlobals.h"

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
      m_title(LoadAppString(kTitle)), m_hook(*this)
{
    SetCustomizeHook(m_hook);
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

void CFileExportBitmap::FramesHook::AddCustomControls(wxFileDialogCustomize& customizer)
{
    const FramesChoice choice = m_dialog.GetFramesChoice();
    m_checkBox = customizer.AddCheckBox("Individual Frame Files");
    m_checkBox->SetValue(choice.ticked);
    m_checkBox->Enable(choice.enabled);
    m_checkBox->Show(choice.shown);
    m_ticked = choice.ticked;
}

void CFileExportBitmap::FramesHook::TransferDataFromCustomControls()
{
    if (m_checkBox)
        m_ticked = m_checkBox->GetValue();
    // The control goes with the chooser.
    m_checkBox = nullptr;
}

int CFileExportBitmap::ShowModal()
{
    const int result = wxFileDialog::ShowModal();
    if (result == wxID_OK)
        Accept(GetFilename().utf8_string(), GetPath().utf8_string(), m_hook.m_ticked);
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
