// The program's entry point: prints the usage when asked, else hands the application
// object to wx, which runs it and deletes it when the program ends. Closing the main
// window, the last top-level window, ends the program with exit code 0.
#include "common/CCommandLineInfo.h"
#include "shell/CKorvaneApp.h"
#include "system/FreedHeap.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Before wx starts, so that the usage needs no display.
    if (CCommandLineInfo::AsksForUsage(std::vector<std::string>(argv + 1, argv + argc))) {
        std::fputs(CCommandLineInfo::Usage(), stdout);
        return 0;
    }
    // Before the first frame: the renderer's memory for a frame stays for the next.
    platform::KeepFreedHeap();
    // Before the toolkit opens the display: a worker sets OpenGL up on the toolkit's
    // connection while the main thread starts, so every call locks the connection.
    XInitThreads();
    wxApp::SetInstance(&theApp);
    return wxEntry(argc, argv);
}
