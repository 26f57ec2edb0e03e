#include "shell/CCommandLineInfo.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

bool IsFlag(const std::string& argument)
{
    if (argument.size() < 2)
        return false;
    if (argument[0] == '-')
        return true;
    if (argument[0] != '/')
        return false;
    // Paths begin with '/' here: one that goes on into a folder, or names a file that
    // exists, is the file to open.
    std::error_code error;
    return argument.find('/', 1) == std::string::npos && !std::filesystem::exists(argument, error);
}

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

void CCommandLineInfo::Parse(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        if (IsFlag(argument)) {
            const std::string flag = Lowered(argument.substr(1));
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
        if (m_strFileName.empty())
            m_strFileName = argument;
        else if (m_nShellCommand == FilePrintTo && m_strPrinterName.empty())
            m_strPrinterName = argument;
        else if (m_nShellCommand == FilePrintTo && m_strDriverName.empty())
            m_strDriverName = argument;
        else if (m_nShellCommand == FilePrintTo && m_strPortName.empty())
            m_strPortName = argument;
    }
    if (m_nShellCommand == FileNew && !m_strFileName.empty())
        m_nShellCommand = FileOpen;
    // A print command without a file has nothing to print.
    if ((m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo) && m_strFileName.empty())
        m_nShellCommand = FileNew;
}
