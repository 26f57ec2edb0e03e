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
    const wxString message = wxString::FromUTF8(text);
    const wxString caption = wxString::FromUTF8(LoadAppString(kProgramName));
    int answer = wxMessageBox(message, caption, style, parent);
    // A question of Yes and No only is answered by one of them: Esc or the box's close
    // button asks it again, rather than counting as No, which would throw away the edits
    // a "save these changes?" question is about.
    while ((style & wxYES_NO) && !(style & wxCANCEL) && answer == wxCANCEL)
        answer = wxMessageBox(message, caption, style, parent);
    return answer;
}

int AppMessageBoxId(unsigned stringId, long style, wxWindow* parent)
{
    return AppMessageBox(LoadAppString(stringId), style, parent);
}

void SetMessageBoxAnswerer(MessageBoxAnswerer answerer)
{
    Answerer() = std::move(answerer);
}
