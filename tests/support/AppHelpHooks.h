#pragma once
// While one lives, the application's help calls and browser starts are recorded instead
// of carried out, its web links file lies in a fresh folder of its own and no help id is
// remembered yet; everything is put back when it goes. For suites that choose the Help
// menu's commands.
#include "shell/CKorvaneApp.h"
#include "support/TestPaths.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace test {

struct HelpCall {
    std::string file;
    unsigned command;
    std::uint32_t data;
    bool operator==(const HelpCall&) const = default;
};

class AppHelpHooks {
public:
    AppHelpHooks() : m_oldLinks(theApp.GetWebLinksPath()), m_oldHelpId(theApp.GetLastHelpId())
    {
        theApp.SetLastHelpId(0);
        theApp.SetHelpViewer([this](const std::string& file, unsigned command, std::uint32_t data) {
            calls.push_back({file, command, data});
            return true;
        });
        theApp.SetBrowserLauncher([this](const std::string& url) {
            opened.push_back(url);
            return browserStarts;
        });
        theApp.SetWebLinksPath((docs / "KorvaneWeb.ini").string());
    }
    ~AppHelpHooks()
    {
        theApp.SetHelpViewer(nullptr);
        theApp.SetBrowserLauncher(nullptr);
        theApp.SetWebLinksPath(m_oldLinks);
        theApp.SetLastHelpId(m_oldHelpId);
    }
    AppHelpHooks(const AppHelpHooks&) = delete;
    AppHelpHooks& operator=(const AppHelpHooks&) = delete;

    void WriteLinks(const std::string& text) const { std::ofstream(docs / "KorvaneWeb.ini") << text; }
    void WriteReadme(const char* name) const { std::ofstream(docs / name) << "<html></html>\n"; }

    TempDir docs; // the Documents folder of the web links file
    std::vector<HelpCall> calls;
    std::vector<std::string> opened;
    bool browserStarts = true;

private:
    std::string m_oldLinks;
    std::uint32_t m_oldHelpId;
};

} // namespace test
