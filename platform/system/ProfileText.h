#pragma once
// The text of a profile file made safe for the INI reader under Profile.
//
// The profile is the user's own file and may be damaged or edited by hand. The reader
// stops on some damage with an assertion (a group header met a second time, a value
// without a name) and drops the whole text when one byte is not UTF-8. CleanProfileText
// keeps every line the reader can take as it stands and leaves out only the damage:
//   - a line that is not UTF-8 or holds a NUL character;
//   - a value line whose name is empty ("=1");
//   - the header of a group already met (the same path, compared as the reader does:
//     without case, with "." and ".." steps and doubled slashes resolved); the lines
//     below such a header join that group, so no value is lost.
// Groups keep the order in which they first appear; lines before the first header, and
// those under a header of the top level ("[]", "[/]"), come first. `dropped`, when given,
// receives one entry for each line left out (a rewrite of the file would lose them): the
// setting the line holds, as "[group] name", when its group and name can be read, else
// an empty string.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string CleanProfileText(std::string_view bytes, std::vector<std::string>* dropped = nullptr);

} // namespace platform
