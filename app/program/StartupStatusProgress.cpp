/*
 * Shows each step's text as the window's label, ignoring the step count.
 */
#include "program/StartupStatusProgress.h"

#include <wx/window.h>

void StartupStatusProgress::BeginProgressStep(const std::string& text, int)
{
    if (m_window && m_window->GetHandle())
        m_window->SetLabel(wxString::FromUTF8(text));
}
