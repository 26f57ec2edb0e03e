/*
 * Builds the about box and fills in its version, system and logo details when the dialog is
 * initialised. The constructor only lays out placeholders, with pictures of the product logo's
 * size; OnInitDialog then sets fonts and texts, has ShowLogo choose between animation and still
 * picture for each logo, and fits the window to the result. MemoryText and DiskSpaceText query the
 * system and put the figures into formats from the string table.
 */
#include "shell/CAboutDlg.h"

#include "resources/AppStrings.h"
#include "dialogs/PageHelp.h"
#include "shell/CKorvaneApp.h"
#include "drawnpictures/LoadSysColorBitmap.h"
#include "program/ProgramGlobals.h"
#include "drawnpictures/ProgramPictures.h"

#include <wx/animate.h>
#include <wx/button.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// String table ids. The memory format takes an unsigned long; the disk format takes an unsigned
// long followed by a string. The third text is used as it is, without arguments.
constexpr unsigned kMemoryFormat = 125;
constexpr unsigned kDiskSpaceFormat = 126;
constexpr unsigned kUnavailable = 127;

// The folder the file system of `path` is mounted on: the highest folder above it that
// lies on the same device.
std::string MountPoint(const fs::path& path)
{
    struct stat here {};
    // A path that cannot be examined is returned unchanged.
    if (stat(path.c_str(), &here) != 0)
        return path.string();
    fs::path mount = path;
    // Climbs until the parent is on another device or the root is reached. For /home/user/work
    // with /home on its own device, the climb passes /home/user, stops at /home because / has
    // another device number, and returns /home.
    while (mount.has_relative_path()) {
        const fs::path parent = mount.parent_path();
        struct stat above {};
        if (stat(parent.c_str(), &above) != 0 || above.st_dev != here.st_dev)
            break;
        mount = parent;
    }
    return mount.string();
}

wxString FromTable(unsigned id)
{
    return wxString::FromUTF8(LoadAppString(id));
}

} // namespace

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, IDD, "About Korvane")
{
    const wxSize logo = LoadProgramPicture(IDB_PRODUCT_LOGO).GetSize();
    // A blank bitmap that holds the space until ShowLogo sets the real picture or hides this
    // control.
    auto* productPicture = new wxStaticBitmap(this, productPictureId, wxBitmap(logo.x, logo.y));
    auto* productAnimation = new wxAnimationCtrl(this, productAnimationId, wxNullAnimation, wxDefaultPosition, logo);
    auto* makerPicture = new wxStaticBitmap(this, makerPictureId, wxBitmap(logo.x, logo.y));
    auto* makerAnimation = new wxAnimationCtrl(this, makerAnimationId, wxNullAnimation, wxDefaultPosition, logo);
    // Sizers give no room to hidden windows, so each logo cell is only as large as the control
    // being shown.
    productAnimation->Hide();
    makerAnimation->Hide();

    auto* version = new wxStaticText(this, versionId, "Version");
    auto* build = new wxStaticText(this, buildId, "Build :");
    auto* name = new wxStaticText(this, wxID_ANY, "Korvane");
    auto* heading = new wxStaticText(this, systemHeadingId, "System Information:");
    auto* memory = new wxStaticText(this, memoryId, wxString());
    auto* disk = new wxStaticText(this, diskSpaceId, wxString());
    auto* ok = new wxButton(this, wxID_OK, "OK");

    // Each logo's animation lies over its picture: one cell holds both, one shown.
    const auto logoCell = [](wxWindow* picture, wxWindow* animation) {
        auto* cell = new wxBoxSizer(wxVERTICAL);
        cell->Add(picture, 0, wxALIGN_CENTER);
        cell->Add(animation, 0, wxALIGN_CENTER);
        return cell;
    };
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(name, 0, wxBOTTOM, 2);
    texts->Add(version, 0, wxBOTTOM, 2);
    texts->Add(build, 0, wxBOTTOM, 14);
    texts->Add(heading, 0, wxBOTTOM, 4);
    texts->Add(memory, 0, wxLEFT | wxBOTTOM, 4);
    texts->Add(disk, 0, wxLEFT, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(logoCell(productPicture, productAnimation), 0, wxALL, 12);
    row->Add(texts, 1, wxTOP | wxBOTTOM | wxEXPAND, 12);
    row->Add(logoCell(makerPicture, makerAnimation), 0, wxALL, 12);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(row, 1, wxEXPAND);
    all->Add(ok, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 12);
    SetSizer(all);
    ok->SetDefault();

    Bind(wxEVT_INIT_DIALOG, &CAboutDlg::OnInitDialog, this);
    BindPageHelp(this, [] { return int(IDD); });
}

std::string CAboutDlg::MemoryText()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 on failure, which would become a huge number once unsigned; 0 is shown
    // instead. Otherwise 4194304 pages of 4096 bytes give 16777216 kilobytes.
    const unsigned long kilobytes =
        pages > 0 && pageSize > 0 ? static_cast<unsigned long>(pages) * static_cast<unsigned long>(pageSize) / 1024 : 0;
    return wxString::Format(FromTable(kMemoryFormat), kilobytes).utf8_string();
}

std::string CAboutDlg::DiskSpaceText()
{
    // The free space where the program works now, as an unprivileged user may use it.
    std::error_code error;
    const fs::path current = fs::current_path(error);
    struct statvfs space {};
    // The error from current_path is tested first, so statvfs is not asked about an empty path.
    if (error || statvfs(current.c_str(), &space) != 0)
        return LoadAppString(kUnavailable);
    // f_bavail counts blocks of f_frsize bytes: 1000000 blocks of 4096 bytes give 4000000
    // kilobytes.
    const unsigned long kilobytes = static_cast<unsigned long>(space.f_bavail) * space.f_frsize / 1024;
    return wxString::Format(FromTable(kDiskSpaceFormat), kilobytes, wxString::FromUTF8(MountPoint(current)))
        .utf8_string();
}

void CAboutDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // Lets the dialog's default initialisation run as well.
    event.Skip();
    // The sizes are in pixels; a width of 0 leaves the width to the font.
    m_largeFont = wxFont(wxFontInfo(wxSize(0, 24)).FaceName("Arial").Bold());
    m_boldFont = wxFont(wxFontInfo(wxSize(0, 14)).FaceName("Arial").Bold());

    FindWindow(versionId)->SetFont(m_largeFont);
    FindWindow(versionId)->SetLabel(wxString::FromUTF8("Version " + theApp.GetDisplayVersion()));
    FindWindow(buildId)->SetFont(m_boldFont);
    FindWindow(buildId)->SetLabel(wxString::FromUTF8("Build : " + theApp.GetBuild()));
    FindWindow(systemHeadingId)->SetFont(m_boldFont);
    FindWindow(memoryId)->SetLabel(wxString::FromUTF8(MemoryText()));
    FindWindow(diskSpaceId)->SetLabel(wxString::FromUTF8(DiskSpaceText()));

    ShowLogo(productAnimationId, g_programFolder + "/KVNAbout.avi", productPictureId, IDB_PRODUCT_LOGO);
    ShowLogo(makerAnimationId, g_programFolder + "/Tessarin.avi", makerPictureId, IDB_MAKER_LOGO);
    // Done after the fonts, labels and logos are set, since each can change the size the layout
    // needs. Centring comes last because it depends on the final size.
    GetSizer()->SetSizeHints(this);
    Centre();
}

void CAboutDlg::ShowLogo(int animationId, const std::string& animationFile, int pictureId, unsigned bitmapId)
{
    // The casts are unchecked, so the ids must be those of the animation and bitmap controls made
    // in the constructor.
    auto* animation = static_cast<wxAnimationCtrl*>(FindWindow(animationId));
    auto* picture = static_cast<wxStaticBitmap*>(FindWindow(pictureId));
    // The animation control plays what wx's animation decoders read (GIF and ANI); a
    // logo it cannot read is shown as the still picture.
    std::error_code error;
    const wxLogNull quiet; // a logo that cannot be read is not an error to report
    // With the error argument, a missing or unreadable file gives false instead of an exception,
    // and the still picture is used.
    if (fs::is_regular_file(animationFile, error) && animation->LoadFile(wxString::FromUTF8(animationFile))) {
        picture->Hide();
        animation->Show();
        animation->Play();
        return;
    }
    animation->Hide();
    picture->SetBitmap(LoadSysColorBitmap(bitmapId));
    picture->Show();
}
