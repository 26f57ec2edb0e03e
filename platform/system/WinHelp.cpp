#include "system/WinHelp.h"

#include <wx/html/helpctrl.h>

#include <filesystem>
#include <memory>

namespace platform {

namespace {

// One help window for the process, opened on first use with the book it was asked for.
struct HelpBook {
    std::unique_ptr<wxHtmlHelpController> controller;
    std::string file;
};

HelpBook& Book()
{
    static HelpBook book;
    return book;
}

wxHtmlHelpController* Controller(const std::string& file)
{
    HelpBook& book = Book();
    if (book.controller && book.file == file)
        return book.controller.get();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return nullptr;
    auto controller = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE);
    if (!controller->AddBook(wxFileName(wxString::FromUTF8(file)), false))
        return nullptr;
    book.controller = std::move(controller);
    book.file = file;
    return book.controller.get();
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
    wxHtmlHelpController* controller = Controller(file);
    if (!controller)
        return false;
    const int id = static_cast<int>(data);
    switch (command) {
    case HELP_CONTEXT:
        return controller->Display(id);
    case HELP_CONTEXTPOPUP:
        // The HTML help window has no pop-ups of its own: the topic opens in the window.
        return controller->DisplayContextPopup(id) || controller->Display(id);
    case HELP_CONTENTS:
    case HELP_FINDER:
        return controller->DisplayContents();
    default:
        return false;
    }
}

} // namespace platform
