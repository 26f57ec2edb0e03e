/*
 * Finds the main window and reports library failures and progress there. LibraryStatusProgress
 * looks up the status bar once, in its constructor, and keeps a bare pointer to it, so the bar
 * must outlive the object. Text, range and position calls do nothing until Begin has set m_shown;
 * End, which the destructor also calls, clears it.
 */
#include "library/LibraryProgress.h"

#include "bars/CKVStatusBar.h"
#include "dialogs/LibraryWriteFailure.h"
#include "dialogs/AppMessageBox.h"
#include "program/CSplashWindow.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

namespace {

constexpr unsigned kAddMaterialFailed = 3022;

} // namespace

wxFrame* LibraryMainWindow()
{
    if (!wxTheApp)
        return nullptr;
    auto* frame = dynamic_cast<wxFrame*>(wxTheApp->GetTopWindow());
    // The cast to wxFrame already drops dialogs. A frame under destruction is refused too, so that
    // no message box gets it as parent.
    if (!frame || dynamic_cast<CSplashWindow*>(frame) || frame->IsBeingDeleted())
        return nullptr;
    return frame;
}

void ShowMaterialSaveFailed()
{
    AppMessageBoxId(kAddMaterialFailed, wxOK | wxICON_ERROR, LibraryMainWindow());
}

void ShowMaterialWriteFailure(const std::string& path)
{
    ShowLibraryWriteFailure("Error: Adding Material.", path, LibraryMainWindow());
}

LibraryStatusProgress::LibraryStatusProgress()
{
    if (wxFrame* frame = LibraryMainWindow()) {
        m_hasMainWindow = true;
        // The frame's own status bar comes first; the search below fills m_bar only while it is
        // still null.
        m_bar = dynamic_cast<CKVStatusBar*>(frame->GetStatusBar());
        // The program's main window keeps its status bars as children of its own, one
        // shown for the editor mode: that one shows the progress.
        for (wxWindow* child : frame->GetChildren())
            if (auto* bar = dynamic_cast<CKVStatusBar*>(child); !m_bar && bar && bar->IsShown())
                m_bar = bar;
    }
}

LibraryStatusProgress::~LibraryStatusProgress()
{
    End();
}

void LibraryStatusProgress::Begin()
{
    // A repeated Begin stops here, though Begin(count) still resets the range and position.
    if (!m_bar || m_shown)
        return;
    m_bar->BeginProgress(false, nullptr);
    m_bar->ShowProgressControl();
    m_bar->SetProgressText("");
    m_shown = true;
}

void LibraryStatusProgress::Begin(int count)
{
    Begin();
    SetRange(0, count);
    SetPosition(0);
}

void LibraryStatusProgress::SetText(const std::string& text)
{
    if (m_shown)
        m_bar->SetProgressText(text);
}

void LibraryStatusProgress::SetRange(int lower, int upper)
{
    if (m_shown)
        m_bar->SetProgressRange(lower, upper);
}

void LibraryStatusProgress::SetPosition(int position)
{
    if (m_shown)
        m_bar->SetProgressPosition(position);
}

void LibraryStatusProgress::End()
{
    if (!m_shown)
        return;
    m_bar->EndProgress();
    m_shown = false;
}
