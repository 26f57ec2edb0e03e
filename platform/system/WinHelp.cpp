#include "system/WinHelp.h"

#include "system/OwnWindowGroup.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/tipwin.h>
#include <wx/txtstrm.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace platform {

namespace {

constexpr const char* kTableName = "helpids.txt";
// The widest a pop-up text runs before it wraps, and the help window's first size, in
// pixels.
constexpr int kPopupWidth = 360;
constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 700;
// The least room of a list of the help window, in pixels.
constexpr int kListLeast = 100;
// The smallest size, each way, at which the help window's content is laid out.
constexpr int kLeastLaidOut = 32;

// The book is a zip, and its pictures are PNG files; the toolkit drops its handlers when
// it shuts down, so they are looked for each time.
void AddZipHandler()
{
    if (!wxFileSystem::HasHandlerForPath("file:/book.htb#zip:page.html"))
        wxFileSystem::AddHandler(new wxZipFSHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

// The location of a file inside a zipped book, as wx's file system names it.
wxString InBook(const std::string& book, const std::string& name)
{
    return wxFileSystem::FileNameToURL(wxFileName(wxString::FromUTF8(book))) + "#zip:" + wxString::FromUTF8(name);
}

std::unique_ptr<wxFSFile> OpenInBook(const std::string& book, const std::string& name)
{
    AddZipHandler();
    wxFileSystem files;
    return std::unique_ptr<wxFSFile>(files.OpenFile(InBook(book, name)));
}

// The lists of the help window's navigation pages (contents, index, search results) are
// made at a size below the least their scroll bars need, and the pages not shown first
// keep that size until they are shown: every list gets at least that room at once, and
// keeps it as its smallest size.
void GiveListsRoom(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (dynamic_cast<wxListBox*>(child) || dynamic_cast<wxTreeCtrl*>(child)) {
            const wxSize least = child->FromDIP(wxSize(kListLeast, kListLeast));
            wxSize smallest = child->GetMinSize();
            smallest.IncTo(least);
            child->SetMinSize(smallest);
            wxSize size = child->GetSize();
            size.IncTo(least);
            child->SetSize(size);
        }
        GiveListsRoom(child);
    }
}

// The modal dialog that runs now (the innermost when several do); none without one.
wxWindow* RunningModalDialog()
{
    wxWindow* running = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal() && dialog->IsShown())
            running = dialog;
    return running;
}

// The help window opens large enough to read a page beside the contents; once open, it
// keeps the size the user gives it. It is an ordinary window beside the program's
// others, also when asked for from a modal dialog: the dialog and the help window each
// take the mouse and the keyboard when clicked, and either can be brought forward.
// The controller's own Display and DisplayContents would grab the input for the help
// window in a modal loop of its own until it closes; ShowPage and ShowContents show it
// without that.
class HelpController : public wxHtmlHelpController {
public:
    HelpController() : wxHtmlHelpController(wxHF_DEFAULT_STYLE) {}

    bool ShowPage(const wxString& page)
    {
        CreateHelpWindow();
        return m_helpWindow && m_helpWindow->Display(page);
    }
    bool ShowContents()
    {
        CreateHelpWindow();
        return m_helpWindow && m_helpWindow->DisplayContents();
    }

protected:
    // The window is made here and shown by CreateHelpWindow at once: its lists get their
    // room before it shows.
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override
    {
        wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
        if (frame) {
            GiveListsRoom(frame);
            // Outside the input grab of a modal dialog: see OwnWindowGroup.
            PutInOwnWindowGroup(*frame);
            // Before the window manager has told the frame its border, the frame lays
            // its content out once in a client area of a pixel or two; the content's
            // tool bar cannot be that small. That passing size is not laid out: the
            // real one follows at once.
            if (wxWindow* content = frame->GetHelpWindow())
                content->Bind(wxEVT_SIZE, [](wxSizeEvent& event) {
                    if (event.GetSize().x >= kLeastLaidOut && event.GetSize().y >= kLeastLaidOut)
                        event.Skip();
                });
        }
        return frame;
    }
    wxWindow* CreateHelpWindow() override
    {
        wxWindow* before = FindTopLevelWindow();
        wxWindow* window = wxHtmlHelpController::CreateHelpWindow();
        wxWindow* topLevel = FindTopLevelWindow();
        if (topLevel && topLevel != before)
            topLevel->SetSize(topLevel->FromDIP(wxSize(kWindowWidth, kWindowHeight)));
        // A help window open before a modal dialog was disabled with the program's other
        // windows when the dialog opened.
        if (topLevel && !topLevel->IsEnabled())
            topLevel->Enable();
        return window;
    }
};

// The help pop-up: a tip window at the pointer, labelled with its text. It takes the
// keyboard while it shows: any key closes it and goes no further (Esc does not reach the
// dialog under it), and the window it showed over gets the keyboard back. A click closes
// it as it closes any tip window.
class HelpPopup : public wxTipWindow {
public:
    HelpPopup(wxWindow* parent, const wxString& text, wxTipWindow** self)
        : wxTipWindow(parent, text, kPopupWidth, self), m_owner(parent ? wxGetTopLevelParent(parent) : nullptr)
    {
        SetLabel(text);
        // The key goes to the tip's view, which has the focus; the view is destroyed
        // with the tip, so a close asked for here is done once the key is handled.
        const auto onKey = [this](wxKeyEvent&) { CallAfter([this] { Finish(); }); };
        Bind(wxEVT_KEY_DOWN, onKey);
        for (wxWindow* child : GetChildren())
            child->Bind(wxEVT_KEY_DOWN, onKey);
    }

    // Hides the pop-up, lets go of the pointer, has the pop-up destroyed once the events
    // under way are done, and gives the keyboard back.
    void Finish()
    {
        // A click may have closed it already.
        if (m_finished || !IsShown())
            return;
        m_finished = true;
        const wxWeakRef<wxWindow> owner = m_owner;
        Close();
        if (owner && owner->IsShown())
            owner->Raise();
    }

private:
    wxWeakRef<wxWindow> m_owner;
    bool m_finished = false;
};

using HelpTable = std::map<std::uint32_t, HelpEntry>;

// Reads the book's table; empty when the book has none.
HelpTable ReadTable(const std::string& book)
{
    HelpTable table;
    std::unique_ptr<wxFSFile> file = OpenInBook(book, kTableName);
    if (!file || !file->GetStream())
        return table;
    wxTextInputStream text(*file->GetStream(), " \t", wxConvUTF8);
    while (!file->GetStream()->Eof()) {
        const std::string line = text.ReadLine().utf8_string();
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t first = line.find('\t');
        if (first == std::string::npos)
            continue;
        const std::size_t second = line.find('\t', first + 1);
        unsigned long id = 0;
        if (!wxString::FromUTF8(line.substr(0, first)).ToULong(&id, 0))
            continue;
        HelpEntry entry;
        entry.page = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        if (second != std::string::npos)
            entry.popup = line.substr(second + 1);
        table[static_cast<std::uint32_t>(id)] = entry;
    }
    return table;
}

// One help window for the process, opened on first use with the book it was asked for,
// and the book's table.
struct HelpBook {
    std::unique_ptr<HelpController> controller;
    std::string file;
    HelpTable table;
    // The pop-up that shows; the pop-up clears it when it closes.
    wxTipWindow* popup = nullptr;
};

HelpBook& Book()
{
    static HelpBook book;
    return book;
}

bool IsFile(const std::string& file)
{
    std::error_code error;
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

// The open book of that file, opened now when it is another; nullptr when it cannot be.
HelpBook* OpenBook(const std::string& file)
{
    HelpBook& book = Book();
    if (!IsFile(file)) {
        // A book that went away is not shown from what was read of it before.
        if (book.controller && book.file == file) {
            book.controller->Quit();
            book.controller.reset();
            book.file.clear();
            book.table.clear();
        }
        return nullptr;
    }
    if (book.controller && book.file == file)
        return &book;
    AddZipHandler();
    auto controller = std::make_unique<HelpController>();
    controller->SetTitleFormat("Korvane Help: %s");
    // The help window's settings are not kept between runs.
    controller->UseConfig(nullptr);
    if (!controller->AddBook(wxFileName(wxString::FromUTF8(file)), false))
        return nullptr;
    if (book.controller)
        book.controller->Quit();
    book.controller = std::move(controller);
    book.file = file;
    book.table = ReadTable(file);
    return &book;
}

// Whether the help window is open.
bool IsOpen(wxHtmlHelpController& controller)
{
    wxWindow* window = controller.GetHelpWindow();
    wxWindow* topLevel = window ? wxGetTopLevelParent(window) : nullptr;
    return topLevel && topLevel->IsShown() && !topLevel->IsBeingDeleted();
}

void ClosePopup()
{
    if (wxTipWindow* popup = Book().popup)
        static_cast<HelpPopup*>(popup)->Finish();
}

void ShowPopup(const std::string& text)
{
    // One pop-up at a time: the one before closes.
    ClosePopup();
    // Over a modal dialog the pop-up belongs to the dialog, also when the focus is in a
    // control of the toolkit's own that wx does not know (a file chooser's list).
    wxWindow* parent = RunningModalDialog();
    if (!parent)
        parent = wxGetActiveWindow();
    if (!parent && wxTheApp)
        parent = wxTheApp->GetTopWindow();
    HelpBook& book = Book();
    book.popup = new HelpPopup(parent, wxString::FromUTF8(text), &book.popup);
}

} // namespace

bool WinHelp(const std::string& helpFile, unsigned command, std::uint32_t data)
{
    const std::string file = helpFile.substr(0, helpFile.find('>'));
    if (command == HELP_QUIT) {
        if (Book().controller)
            Book().controller->Quit();
        return true;
    }
    HelpBook* book = OpenBook(file);
    if (!book)
        return false;
    HelpController& controller = *book->controller;
    if (command == HELP_CONTENTS || command == HELP_FINDER)
        return controller.ShowContents();
    if (command != HELP_CONTEXT && command != HELP_CONTEXTPOPUP)
        return false;
    const auto found = book->table.find(data);
    if (found == book->table.end())
        return false;
    const HelpEntry& entry = found->second;
    if (command == HELP_CONTEXTPOPUP && !entry.popup.empty()) {
        ShowPopup(entry.popup);
        return true;
    }
    if (!entry.page.empty())
        return controller.ShowPage(wxString::FromUTF8(entry.page));
    ShowPopup(entry.popup);
    return true;
}

wxWindow* OpenHelpWindow()
{
    HelpBook& book = Book();
    if (!book.controller || !IsOpen(*book.controller))
        return nullptr;
    return wxGetTopLevelParent(book.controller->GetHelpWindow());
}

wxWindow* OpenHelpPopup()
{
    wxTipWindow* popup = Book().popup;
    return popup && popup->IsShown() && !popup->IsBeingDeleted() ? popup : nullptr;
}

bool CanOpenHelpBook(const std::string& helpFile)
{
    const std::string file = helpFile.substr(0, helpFile.find('>'));
    // A book is a zip that holds a project file.
    if (!IsFile(file))
        return false;
    if (Book().controller && Book().file == file)
        return true;
    AddZipHandler();
    wxFileSystem files;
    const wxString project = files.FindFirst(InBook(file, "*.hhp"), wxFILE);
    return !project.empty();
}

std::optional<HelpEntry> FindHelpEntry(const std::string& helpFile, std::uint32_t id)
{
    const std::string file = helpFile.substr(0, helpFile.find('>'));
    if (!IsFile(file))
        return std::nullopt;
    // The table of the book last asked about, so that a run of look-ups reads it once.
    static std::pair<std::string, HelpTable> last;
    if (last.first != file) {
        last.second = ReadTable(file);
        last.first = file;
    }
    const HelpTable& table = last.second;
    const auto found = table.find(id);
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

bool HelpBookHasFile(const std::string& helpFile, const std::string& name)
{
    const std::string file = helpFile.substr(0, helpFile.find('>'));
    return IsFile(file) && OpenInBook(file, name) != nullptr;
}

} // namespace platform
