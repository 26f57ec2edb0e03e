/*
 * Runs a file chooser on a private copy of the picture settings and turns the chosen path into a
 * picture type, depth, name and folder in that copy. The constructor derives the start name and
 * the type filter from the settings; ShowModal hands an accepted choice to Accept, where the
 * extension decides the type. The filter's entries and the extension strings are both indexed by
 * picture type, so their order has to match the type constants. An accepted folder is also stored
 * in a program-wide variable.
 */
#include "picture/CFileExportBitmap.h"

#include "program/DialogIds.h"
#include "picturedata/PictureFileDialogText.h"
#include "resources/AppStrings.h"
#include "dialogs/FileChooserTeardown.h"
#include "dialogs/FileDialogHelp.h"
#include "program/ProgramGlobals.h"

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cctype>

namespace {

// The export filter, the first extension string (AVI) and the dialog's title.
constexpr unsigned kExportFilter = 181;
// The extension of picture type n is string 450 + n, so type 3 takes string 453.
constexpr unsigned kFirstExtension = 450;
constexpr unsigned kTitle = 154;

// Only the entry of the settings' type: the chooser cannot lock its type list, so the type
// cannot change. A type without an entry offers every supported format.
std::string TypeWildcard(std::int32_t pictureType)
{
    const std::vector<FilterEntry> entries = FilterEntries(LoadAppString(kExportFilter));
    // The last entry never counts as a type's own. With ten entries, types 0 to 8 get theirs, and
    // a negative type or one from 9 up gets the last.
    if (pictureType >= 0 && std::size_t(pictureType) + 1 < entries.size())
        return FilterWildcard({entries[std::size_t(pictureType)]});
    return entries.empty() ? std::string() : FilterWildcard({entries.back()});
}

std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The extension of the last part of a path, lower case, without its dot; empty for a name
// without one (a leading dot starts a hidden name, not an extension).
std::string ExtensionOf(const std::string& path)
{
    const std::string name = PathName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string() : LowerCase(name.substr(dot + 1));
}

} // namespace

int CFileExportBitmap::TypeOfExtension(const std::string& extension)
{
    const std::string wanted = LowerCase(extension);
    if (wanted.empty())
        return -1;
    // The filter's patterns, and the long spellings people type.
    if (wanted == "jpeg" || wanted == "jpe")
        return CBitmapData::typeJpeg;
    if (wanted == "tiff")
        return CBitmapData::typeTiff;
    const std::vector<FilterEntry> entries = FilterEntries(LoadAppString(kExportFilter));
    // Stops after the TIFF type, so a later entry of the filter cannot be returned as a picture
    // type.
    for (std::size_t type = 0; type < entries.size() && int(type) <= CBitmapData::typeTiff; ++type) {
        std::size_t start = 0;
        const std::string& patterns = entries[type].patterns;
        // Splits the patterns at the semicolons. In "*.jpg;*.jpe" the parts start at 0 and 6; the
        // next start, 12, lies past the length of 11 and ends the loop.
        while (start <= patterns.size()) {
            const std::size_t end = std::min(patterns.find(';', start), patterns.size());
            const std::string pattern = patterns.substr(start, end - start);
            if (pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0 && LowerCase(pattern.substr(2)) == wanted)
                return int(type);
            start = end + 1;
        }
    }
    return -1;
}

std::string CFileExportBitmap::StemOf(const std::string& name, int type)
{
    const std::size_t dot = name.rfind('.');
    // A dot followed by a slash belongs to a folder, so "a.b/c" stays whole, as does a name whose
    // only dot comes first.
    if (dot == std::string::npos || dot == 0 || name.find('/', dot) != std::string::npos)
        return name;
    // For type -1, "seq.png" becomes "seq" if the filter lists png, while "v1.2" stays whole
    // unless "2" is a listed extension.
    const int named = TypeOfExtension(name.substr(dot + 1));
    return named >= 0 && (type < 0 || named == type) ? name.substr(0, dot) : name;
}

std::string CFileExportBitmap::DefaultName(const CBitmapData& settings)
{
    const std::string stem = StemOf(settings.m_fileName, -1);
    // Without a stem or a valid type there is no extension to add, so the stem is returned alone,
    // possibly empty.
    if (stem.empty() || settings.m_pictureType < 0 || settings.m_pictureType > CBitmapData::typeTiff)
        return stem;
    return stem + "." + LoadAppString(kFirstExtension + unsigned(settings.m_pictureType));
}

CFileExportBitmap::CFileExportBitmap(bool open, const char* /*defaultExtension*/, const CBitmapData& settings,
                                     int animation, long options, const char* /*filter*/, wxWindow* parent)
    : wxFileDialog(parent, wxString::FromUTF8(LoadAppString(kTitle)), wxString::FromUTF8(settings.m_folder),
                   wxString::FromUTF8(DefaultName(settings)), wxString::FromUTF8(TypeWildcard(settings.m_pictureType)),
                   FileDialogStyle(open, options)),
      m_settings(settings), m_animation(animation), m_filter(LoadAppString(kExportFilter)),
      m_defaultExtension(settings.m_pictureType >= 0 && settings.m_pictureType <= CBitmapData::typeTiff
                             ? LoadAppString(kFirstExtension + unsigned(settings.m_pictureType))
                             : std::string()),
      m_title(LoadAppString(kTitle))
{
    // The check box is a control of the program's own, with its id, so that help finds it.
    SetExtraControlCreator(&CreateFramesPanel);
    BindFileDialogHelp(*this, [](int control) { return DialogHelpContext(kTemplateId, control); });
    HoldChooserUpdateOnDestroy(*this);
}

CFileExportBitmap::FramesChoice CFileExportBitmap::GetFramesChoice() const
{
    // The answer follows the copy's current picture type, so it can differ after Accept has
    // changed that type.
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
    // If the parent is not this dialog, the box keeps the toolkit's initial state.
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
        // Without a box, the state that the picture type prescribes is used instead.
        Accept(GetFilename().utf8_string(), GetPath().utf8_string(), box ? box->GetValue() : GetFramesChoice().ticked);
    }
    return result;
}

void CFileExportBitmap::Accept(const std::string& typedName, const std::string& path, bool individualFrames)
{
    m_exportPath = path;
    const int typed = TypeOfExtension(ExtensionOf(path));
    // AVI is the lowest type, so the first test admits the others; -1 for an unknown extension
    // fails both tests, and AVI passes only for an animation.
    const bool allowed = typed > CBitmapData::typeAvi || (typed == CBitmapData::typeAvi && m_animation);
    if (allowed && typed != m_settings.m_pictureType) {
        // A file is written in the format its name says.
        m_settings.m_pictureType = typed;
        m_defaultExtension = LoadAppString(kFirstExtension + unsigned(typed));
        // GIF is set to 8 bits and PSD to 24. JPEG keeps 24 bits or 8-bit gray; other depths, such
        // as 8-bit colour, become 24.
        if (typed == CBitmapData::typeGif)
            m_settings.m_colorDepth = 8;
        else if (typed == CBitmapData::typePsd || (typed == CBitmapData::typeJpeg && m_settings.m_colorDepth != 24 &&
                                                    !(m_settings.m_colorDepth == 8 && m_settings.m_grayScale)))
            m_settings.m_colorDepth = 24;
    } else if (!allowed && !m_defaultExtension.empty()) {
        // The extension is appended, not exchanged: "clip.avi" for a single frame keeps its ".avi"
        // and gets the default extension after it.
        m_exportPath += "." + m_defaultExtension;
    }
    // The settings keep the name as typed; an extension added above goes only into the export
    // path.
    m_settings.m_fileName = typedName;
    if (path.find('/') != std::string::npos) {
        m_settings.m_folder = PathFolder(path);
        g_lastBitmapsFolder = m_settings.m_folder;
    }
    // For other types, and for a single frame, the stored choice is left as it was.
    if (m_animation &&
        (m_settings.m_pictureType == CBitmapData::typeAvi || m_settings.m_pictureType == CBitmapData::typeGif))
        m_settings.m_individualFrameFiles = individualFrames ? 1 : 0;
}
