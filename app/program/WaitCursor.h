#pragma once
// The wait cursor over the program's windows for as long as the returned value lives;
// nothing where the program has no windows (the command line's work, tests without wx).
#include <wx/app.h>
#include <wx/utils.h>

#include <optional>

inline std::optional<wxBusyCursor> WaitCursor()
{
    std::optional<wxBusyCursor> cursor;
    if (wxTheApp && wxTheApp->IsGUI())
        cursor.emplace();
    return cursor;
}
