// The program's entry point: prints the usage or the version when asked, and the usage
// with exit code 2 for a switch it does not know; else hands the application object to
// wx, which runs it and deletes it when the program ends. Closing the main window, the
// last top-level window, ends the program with exit code 0.
#include "program/CCommandLineInfo.h"
#include "resources/VersionInfo.h"
#include "shell/CKorvaneApp.h"
#include "system/FreedHeap.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Before wx starts, so that the usage and the version need no display.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (CCommandLineInfo::AsksForUsage(arguments)) {
        std::fputs(CCommandLineInfo::Usage(), stdout);
        return 0;
    }
    if (CCommandLineInfo::AsksForVersion(arguments)) {
        std::printf("Korvane %s\n", kFileVersion);
        return 0;
    }
    if (const std::string unknown = CCommandLineInfo::UnknownSwitch(arguments); !unknown.empty()) {
        std::fprintf(stderr, "korvane: unknown switch %s\n\n", unknown.c_str());
        std::fputs(CCommandLineInfo::Usage(), stderr);
        return 2;
    }
    // Before the first frame: the renderer's memory for a frame stays for the next.
    platform::KeepFreedHeap();
    // Before the toolkit opens the display: a worker sets OpenGL up on the toolkit's
    // connection while the main thread starts, so every call locks the connection.
    XInitThreads();
    wxApp::SetInstance(&theApp);
    return wxEntry(argc, argv);
}
