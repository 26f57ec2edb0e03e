#pragma once
// What the program's command line asks of a start: the shell command (a new file, open,
// print, print to a given printer, a DDE start), the file it names, and whether the
// program runs to serve an embedded object or automation. Flags begin with '-', or with
// '/' when the rest names one of the program's switches, and are compared without regard
// to case; every other argument is a file. An argument that begins with '/' but holds
// another '/' or names an existing file is a path, not a flag. A flag is always a whole
// argument, never a part of one.
#include <string>
#include <string_view>
#include <vector>

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, FileNothing };

    CCommandLineInfo() = default;
    explicit CCommandLineInfo(const std::vector<std::string>& arguments) { Parse(arguments); }

    // Reads the arguments after the program's name: "/p" prints the file, "/pt" prints
    // it to the printer, driver and port given after the file, "/dde" is a DDE
    // start, "/Automation" and "/Embedding" serve other programs and show no splash
    // window. Other flags are left to the program's own switch tests.
    void Parse(const std::vector<std::string>& arguments);

    // Whether a flag was given, named without its '/' or '-': in any case ("rp" finds
    // "/RP" and "-Rp"), or exactly as written.
    bool HasSwitch(std::string_view name) const;
    bool HasSwitchAsWritten(std::string_view name) const;

    // Whether the arguments ask for the usage ("--help" or "-h"), and the usage text:
    // the switches and what a file argument does.
    static bool AsksForUsage(const std::vector<std::string>& arguments);
    static const char* Usage();
    // Whether the arguments ask for the version ("--version").
    static bool AsksForVersion(const std::vector<std::string>& arguments);
    // The first argument that begins like a switch but names none of the program's, as
    // written; empty when there is none. The toolkit's own options ("--display=:1",
    // "--class", "--name", "--gtk-module" and the other "--gtk-" and "--gdk-" debugging
    // options) are left to the toolkit.
    static std::string UnknownSwitch(const std::vector<std::string>& arguments);

    ShellCommand m_nShellCommand = FileNew;
    // The first file named, and every file named, in order ("/pt": the file only, not
    // the printer, driver and port after it).
    std::string m_strFileName;
    std::vector<std::string> m_fileNames;
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;
    bool m_bShowSplash = true;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    // Every flag met, without its '/' or '-' and as written, in order.
    std::vector<std::string> m_switches;
};
