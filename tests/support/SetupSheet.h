#pragma once
// What the tests of the Setup sheet's pages share: a sheet holding one page with the
// sheet's OK and Cancel, message boxes answered and recorded instead of shown, a list
// box's selection changed as a click changes it, and the files of a library folder.
// Header only: it uses the program's code, which only the suites linking it have.
#include "dialogs/AppMessageBox.h"
#include "support/WxSession.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace test {

class SetupSheet {
public:
    SetupSheet() = default;
    SetupSheet(const SetupSheet&) = delete;
    SetupSheet& operator=(const SetupSheet&) = delete;
    ~SetupSheet() { Close(); }

    // A new sheet over `parent` holding a new page of type Page, shown.
    template <class Page>
    Page* Open(wxWindow* parent)
    {
        Close();
        m_sheet = new wxDialog(parent, wxID_ANY, "Setup");
        auto* page = new Page(m_sheet);
        auto* all = new wxBoxSizer(wxVERTICAL);
        all->Add(page, 1, wxEXPAND);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        buttons->Add(new wxButton(m_sheet, wxID_OK, "OK"));
        buttons->Add(new wxButton(m_sheet, wxID_CANCEL, "Cancel"));
        all->Add(buttons);
        m_sheet->SetSizerAndFit(all);
        m_sheet->Show();
        return page;
    }
    // Whether a change turned the sheet's Cancel into Close: OK reads "Close" and Cancel
    // is disabled.
    bool Closes() const
    {
        return m_sheet && m_sheet->FindWindow(wxID_OK)->GetLabel() == "Close" &&
               !m_sheet->FindWindow(wxID_CANCEL)->IsEnabled();
    }
    // The sheet and its page go, before the library they show changes.
    void Close()
    {
        if (!m_sheet)
            return;
        wxDialog* sheet = m_sheet;
        m_sheet = nullptr;
        sheet->Destroy();
        PumpUntil([sheet] { return !wxTopLevelWindows.Find(sheet); });
    }

private:
    wxDialog* m_sheet = nullptr;
};

// Answers every message box with `answer` and keeps its text, from construction to
// destruction; a message nobody expected then shows in `texts` instead of waiting for a
// click that never comes.
class MessageRecorder {
public:
    explicit MessageRecorder(int answerWith = wxOK) : answer(answerWith)
    {
        SetMessageBoxAnswerer([this](const std::string& text, long) {
            texts.push_back(text);
            return answer;
        });
    }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    ~MessageRecorder() { SetMessageBoxAnswerer({}); }

    std::vector<std::string> texts;
    int answer;
};

// Selects an entry of a list box and tells the list's handlers, as a click does.
inline void SelectListItem(wxListBox* list, int index)
{
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetInt(index);
    event.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(event);
}

// The names of a folder's entries, sorted (none for a missing folder).
inline std::vector<std::string> FolderFiles(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A file's bytes.
inline std::string FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace test
