// The program's entry point: hands the application object to wx, which runs it and
// deletes it when the program ends. Closing the main window, the last top-level window,
// ends the program with exit code 0.
#include "shell/CKorvaneApp.h"

int main(int argc, char** argv)
{
    wxApp::SetInstance(&theApp);
    return wxEntry(argc, argv);
}
