/*
 * Sorts the command line into switches, files and printer details, and answers questions about the
 * switches. Parse makes one pass in which the command and file found so far decide what the next
 * plain argument means, then settles the command once the whole line is known. The static queries
 * work on the raw arguments and need no Parse first. Parse and the unknown-switch check share one
 * flag test, so both agree on what counts as a file.
 */
#include "program/CCommandLineInfo.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace {

std::string Lowered(std::string text)
{
    // The parameter is unsigned because std::tolower is undefined for negative values, which bytes
    // above 127 are where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Whether a flag, named without its '/' or '-' and lowered, is one of the program's.
bool IsKnownSwitch(const std::string& flag)
{
    // Only one leading character is stripped, so "--help" arrives here as "-help" and keeps its
    // second dash.
    for (const char* name : {"p", "pt", "dde", "automation", "embedding", "q", "rp", "h", "-help", "-version"})
        if (flag == name)
            return true;
    // The stock material family: "/g" alone or with one letter.
    return flag[0] == 'g' && flag.size() <= 2 && (flag.size() == 1 || std::isalpha(static_cast<unsigned char>(flag[1])));
}

bool IsFlag(const std::string& argument)
{
    // A lone "-" or "/" and an empty argument count as files.
    if (argument.size() < 2)
        return false;
    // Any longer argument with a dash is a flag, known or not; a file named "-a" has to be given
    // as "./-a".
    if (argument[0] == '-')
        return true;
    if (argument[0] != '/')
        return false;
    // Paths begin with '/' here: one that goes on into a folder, names a file that
    // exists or names none of the program's switches is a file.
    std::error_code error;
    // The disk is asked last, only for arguments that already match a switch. The error overload
    // keeps exists from throwing; a failed lookup yields false, leaving the argument a flag.
    return argument.find('/', 1) == std::string::npos && IsKnownSwitch(Lowered(argument.substr(1)))
           && !std::filesystem::exists(argument, error);
}

// The toolkit's own options, which it takes off the command line as it starts.
bool IsToolkitOption(const std::string& argument)
{
    for (const char* name : {"--display", "--class", "--name", "--gtk-module", "--g-fatal-warnings"}) {
        const std::size_t length = std::char_traits<char>::length(name);
        // The name must end the argument or be followed by '=', so "--name=x" matches but
        // "--names" does not.
        if (argument.compare(0, length, name) == 0 && (argument.size() == length || argument[length] == '='))
            return true;
    }
    return argument.rfind("--gtk-", 0) == 0 || argument.rfind("--gdk-", 0) == 0;
}

} // namespace

// Adds to what the object already holds; nothing is reset first.
void CCommandLineInfo::Parse(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        if (IsFlag(argument)) {
            // Unknown flags are kept too, with their case, which HasSwitchAsWritten depends on.
            m_switches.push_back(argument.substr(1));
            const std::string flag = Lowered(argument.substr(1));
            // When several command flags are given, the last one wins.
            if (flag == "p")
                m_nShellCommand = FilePrint;
            else if (flag == "pt")
                m_nShellCommand = FilePrintTo;
            else if (flag == "dde")
                m_nShellCommand = FileDDE;
            else if (flag == "automation")
                m_bRunAutomated = true;
            else if (flag == "embedding")
                m_bRunEmbedded = true;
            if (m_bRunAutomated || m_bRunEmbedded)
                m_bShowSplash = false;
            continue;
        }
        // "/pt file printer driver port": after the file come the printer, its driver
        // and its port.
        if (m_strFileName.empty() || m_nShellCommand != FilePrintTo) {
            // With "/pt a Lab", "a" becomes the file and "Lab" the printer. Without "/pt", both
            // would be files, and only the first would be stored here.
            if (m_strFileName.empty())
                m_strFileName = argument;
            m_fileNames.push_back(argument);
        } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.empty())
            m_strPrinterName = argument;
        else if (m_nShellCommand == FilePrintTo && m_strDriverName.empty())
            m_strDriverName = argument;
        else if (m_nShellCommand == FilePrintTo && m_strPortName.empty())
            m_strPortName = argument;
    }
    // FileNew at this point means no command flag was met, so a file alone turns into an open; a
    // DDE start keeps its command even with a file.
    if (m_nShellCommand == FileNew && !m_strFileName.empty())
        m_nShellCommand = FileOpen;
    // A print command without a file has nothing to print.
    if ((m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo) && m_strFileName.empty())
        m_nShellCommand = FileNew;
}

bool CCommandLineInfo::HasSwitch(std::string_view name) const
{
    const std::string lowered = Lowered(std::string(name));
    // Both sides are lowered because the stored switches keep the case they were typed in.
    return std::any_of(m_switches.begin(), m_switches.end(),
                       [&](const std::string& flag) { return Lowered(flag) == lowered; });
}

bool CCommandLineInfo::HasSwitchAsWritten(std::string_view name) const
{
    // Case matters here: "ga" does not find "/GA".
    return std::find(m_switches.begin(), m_switches.end(), name) != m_switches.end();
}

bool CCommandLineInfo::AsksForUsage(const std::vector<std::string>& arguments)
{
    // Looks at whole arguments exactly as typed, so this can be asked before anything is parsed.
    return std::any_of(arguments.begin(), arguments.end(),
                       [](const std::string& argument) { return argument == "--help" || argument == "-h"; });
}

bool CCommandLineInfo::AsksForVersion(const std::vector<std::string>& arguments)
{
    return std::find(arguments.begin(), arguments.end(), "--version") != arguments.end();
}

std::string CCommandLineInfo::UnknownSwitch(const std::vector<std::string>& arguments)
{
    // Only dash arguments can be returned, since IsFlag accepts a '/' argument only when it names
    // a known switch. With "--display=:1 -x", the first is skipped as the toolkit's and "-x" is
    // returned.
    for (const std::string& argument : arguments)
        if (IsFlag(argument) && !IsToolkitOption(argument) && !IsKnownSwitch(Lowered(argument.substr(1))))
            return argument;
    return {};
}

const char* CCommandLineInfo::Usage()
{
    // The adjacent literals join into one static string, which the caller must not free. The text
    // is separate from the list in IsKnownSwitch, so a new switch has to be added in both places.
    return "Usage: korvane [switch...] [file...]\n"
           "\n"
           "Starts Korvane. Each file named on the command line is opened as a document; a\n"
           "start without one offers the Tip of the Day.\n"
           "\n"
           "Switches (each a whole argument, beginning with '/' or '-'; the stock material\n"
           "switches in lower or in upper case):\n"
           "  /p FILE...                 print each file's picture to the default printer and end\n"
           "  /pt FILE PRINTER [DRIVER PORT]\n"
           "                             print the file's picture to the named printer and end\n"
           "  /q                         show no font names while the fonts load\n"
           "  /ga                        write every stock material category and the stock\n"
           "                             animation sets and paths, then end\n"
           "  /gv                        write the stock animation sets and paths, then end\n"
           "  /gl /gi /gf /gs /gt        write the Glossy, Semi-Gloss, Flat, Specular or\n"
           "                             Transparent stock materials, then end\n"
           "  /gr /gg /gb /gy /gm /gc /gz\n"
           "                             write the Red, Green, Blue, Yellow, Magenta, Cyan or\n"
           "                             Gray stock materials, then end\n"
           "  /g                         (or /g with any other letter) the stock material run\n"
           "                             without a category: writes nothing, then ends\n"
           "  /rp                        render every library material's preview again, then end\n"
           "  -h, --help                 print this text and end\n"
           "  --version                  print the version and end\n";
}
