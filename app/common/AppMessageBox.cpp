#include "common/AppMessageBox.h"

#include "resources/AppStrings.h"

#include <wx/msgdlg.h>

namespace {

constexpr unsigned kProgramName = 128;

MessageBoxAnswerer& Answerer()
{
    static MessageBoxAnswerer answerer;
    return answerer;
}

} // namespace

int AppMessageBox(const std::string& text, long style, wxWindow* parent)
{
    if (Answerer())
        return Answerer()(text, style);
    return wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(LoadAppString(kProgramName)), style, parent);
}

int AppMessageBoxId(unsigned stringId, long style, wxWindow* parent)
{
    return AppMessageBox(LoadAppString(stringId), style, parent);
}

void SetMessageBoxAnswerer(MessageBoxAnswerer answerer)
{
    Answerer() = std::move(answerer);
}
