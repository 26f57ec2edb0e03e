#include "dialogs/AppMessageBox.h"

#include "resources/AppStrings.h"

#include <wx/arrstr.h>
#include <wx/msgdlg.h>

namespace {

constexpr unsigned kProgramName = 128;

MessageBoxAnswerer& Answerer()
{
    static MessageBoxAnswerer answerer;
    return answerer;
}

// The line with its middle left out when it is too long; counted in characters, not bytes.
wxString ShortLine(const wxString& line)
{
    if (line.length() <= kMessageLongestLine)
        return line;
    const std::size_t tail = kMessageLongestLine / 3;
    const std::size_t head = kMessageLongestLine - tail - 1;
    return line.Left(head) + wxString::FromUTF8("\u2026") + line.Right(tail);
}

} // namespace

std::string MessageBoxText(const std::string& text)
{
    const wxArrayString lines = wxSplit(wxString::FromUTF8(text), '\n', '\0');
    const std::size_t count = lines.size();
    const std::size_t tail = kMessageMostLines / 3;
    const std::size_t head = kMessageMostLines - tail - 1;
    wxString shown;
    for (std::size_t i = 0; i < count; ++i) {
        if (count > kMessageMostLines && i >= head && i < count - tail) {
            if (i == head)
                shown += wxString::FromUTF8("\u2026\n");
            continue;
        }
        shown += ShortLine(lines[i]);
        if (i + 1 < count)
            shown += '\n';
    }
    return shown.utf8_string();
}

int AppMessageBox(const std::string& text, long style, wxWindow* parent)
{
    if (Answerer())
        return Answerer()(text, style);
    const wxString message = wxString::FromUTF8(MessageBoxText(text));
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
