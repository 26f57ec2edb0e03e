// The help book against the program it describes: every menu path a page quotes
// ("File > Export Entire Animation...") is an item of the real menu bars, every button a
// page names (<b class="button">) is the tip of a button of the main window, every control
// label it names (<b class="control">) is a control of the main window's bars, every link
// and every contents and index entry opens a page that is there, and each index entry
// names one page and differs from the others by more than case.
#include "MainFrameFixture.h"

#include "frames/CMainFrame.h"
#include "frames/MainFrameMenus.h"
#include "picture/CPreviewPropertyBar.h"
#include "properties/CAnimationPropertyBar.h"
#include "properties/CommonPropertyBar.h"
#include "TestBuildPaths.h"

#include <wx/aui/auibar.h>
#include <wx/menu.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kBook = fs::path(KORVANE_TEST_SOURCES) / ".." / "app" / "help";

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Page {
    std::string name;
    std::string html;
};

std::vector<Page> Pages()
{
    std::vector<Page> pages;
    for (const auto& entry : fs::directory_iterator(kBook))
        if (entry.path().extension() == ".html")
            pages.push_back({entry.path().filename().string(), ReadFile(entry.path())});
    std::sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) { return a.name < b.name; });
    return pages;
}

// A page's text as a reader sees it: tags taken away, line breaks as spaces, entities decoded.
std::string PlainText(const std::string& html)
{
    std::string text = std::regex_replace(html, std::regex("<[^>]*>"), "");
    std::replace(text.begin(), text.end(), '\n', ' ');
    for (const auto& [entity, character] : {std::pair{"&gt;", ">"}, {"&lt;", "<"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), character);
    }
    return text;
}

std::vector<std::string> Matches(const std::string& text, const std::string& pattern)
{
    std::vector<std::string> found;
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

// A label as the book quotes it: no mnemonic, no accelerator, no trailing dots or spaces.
std::string BookForm(const wxString& label)
{
    std::string text = wxMenuItem::GetLabelText(label).utf8_string();
    while (!text.empty() && (text.back() == '.' || text.back() == ' '))
        text.pop_back();
    while (!text.empty() && text.front() == ' ')
        text.erase(text.begin());
    return text;
}

bool IsWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The length of the longest label of a menu's items that the text starts with as whole
// words (its dots may follow), and that item; 0 when none.
std::size_t MatchItem(wxMenu* menu, const std::string& text, wxMenuItem** item)
{
    std::size_t best = 0;
    for (wxMenuItem* candidate : menu->GetMenuItems()) {
        if (candidate->IsSeparator())
            continue;
        const std::string label = BookForm(candidate->GetItemLabel());
        if (label.empty() || label.size() <= best || text.compare(0, label.size(), label) != 0)
            continue;
        std::size_t end = label.size();
        while (end < text.size() && (text[end] == '.' || (text[end] == ' ' && text.compare(end, 4, " ...") == 0)))
            end += text[end] == ' ' ? 4 : 1;
        if (end < text.size() && IsWordCharacter(text[end]))
            continue;
        best = label.size();
        *item = candidate;
    }
    return best;
}

// The length of the path quoted from "Menu > Item > ..." on when it is in one of the menu
// bars, 0 when it is not: each step is an item of the menu before it; a step after an
// item that opens no menu is a control of the window that item opens, which the walk leaves.
std::size_t PathLength(const std::vector<wxMenuBar*>& bars, const std::string& text)
{
    const std::size_t arrow = text.find(" > ");
    const std::string top = text.substr(0, arrow);
    for (wxMenuBar* bar : bars) {
        for (std::size_t i = 0; i < bar->GetMenuCount(); ++i) {
            if (BookForm(bar->GetMenuLabel(i)) != top)
                continue;
            wxMenu* menu = bar->GetMenu(i);
            std::string rest = text.substr(arrow + 3);
            for (;;) {
                wxMenuItem* item = nullptr;
                const std::size_t length = MatchItem(menu, rest, &item);
                if (length == 0)
                    break;
                rest.erase(0, length);
                rest.erase(0, rest.find_first_not_of('.'));
                if (!item->IsSubMenu() || rest.compare(0, 3, " > ") != 0)
                    return text.size() - rest.size();
                menu = item->GetSubMenu();
                rest.erase(0, 3);
            }
        }
    }
    return 0;
}

// The windows inside a top-level window, shown or hidden, without the other top-level
// windows it owns.
std::vector<wxWindow*> Inside(wxWindow* top)
{
    std::vector<wxWindow*> found{top};
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (wxWindow* child : found[i]->GetChildren())
            if (!child->IsTopLevel())
                found.push_back(child);
    }
    return found;
}

class HelpBookNamesTest : public test::MainFrameFixture {};

// Every "Menu > Item" path of every page, in the menu bars of the main window and its
// three editors.
TEST_F(HelpBookNamesTest, MenuPathsAreItemsOfTheMenus)
{
    std::vector<wxMenuBar*> bars;
    for (auto kind : {mainframe::menuMain, mainframe::menuScene, mainframe::menuAnimation, mainframe::menuPicture})
        bars.push_back(mainframe::CreateMenuBar(kind));
    std::size_t checked = 0;
    for (const Page& page : Pages()) {
        const std::string text = PlainText(page.html);
        const std::regex head("([A-Z][a-z]+) > ");
        std::size_t read = 0; // the end of the last path read
        for (auto it = std::sregex_iterator(text.begin(), text.end(), head); it != std::sregex_iterator(); ++it) {
            const std::size_t at = static_cast<std::size_t>(it->position(0));
            if (at < read || (at >= 3 && text.compare(at - 3, 3, " > ") == 0))
                continue; // a later step of a path already read
            const std::size_t length = PathLength(bars, text.substr(at));
            EXPECT_GT(length, 0u) << page.name << ": \"" << text.substr(at, 60) << "\"";
            read = at + length;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0u);
    for (wxMenuBar* bar : bars)
        delete bar;
}

// Every button the book names by its tip and every control label it names, on the main
// window's tool windows, tool bars and property bars.
TEST_F(HelpBookNamesTest, ButtonsAndControlsAreOnTheMainWindow)
{
    m_frame->GetAnimationGallery();
    std::set<std::string> tips;
    std::set<std::string> labels;
    // The names are read at once: a page of a property bar is made when it is first shown,
    // and may take the place of the one shown before.
    const auto read = [&](wxWindow* top) {
        for (wxWindow* window : Inside(top)) {
            if (!window->GetToolTipText().empty())
                tips.insert(window->GetToolTipText().utf8_string());
            labels.insert(BookForm(window->GetLabel()));
            if (auto* tools = dynamic_cast<wxAuiToolBar*>(window)) {
                for (size_t i = 0; i < tools->GetToolCount(); ++i)
                    tips.insert(tools->FindToolByIndex(i)->GetShortHelp().utf8_string());
            }
        }
    };
    read(m_frame);
    for (PropertyBar* bar : std::initializer_list<PropertyBar*>{m_frame->GetPropertyBar(), m_frame->GetAnimationPropertyBar(),
                                                                 m_frame->GetPreviewPropertyBar()}) {
        ASSERT_NE(bar, nullptr);
        while (!bar->GetHiddenPages().empty())
            bar->ShowPage(0);
        for (int i = 0; i < bar->GetPageCount(); ++i) {
            bar->SetActivePage(i);
            read(bar);
        }
    }
    std::size_t checked = 0;
    for (const Page& page : Pages()) {
        for (const std::string& name : Matches(page.html, "<b class=\"button\">([^<]*)</b>")) {
            EXPECT_TRUE(tips.count(PlainText(name))) << page.name << ": button \"" << name << "\"";
            ++checked;
        }
        for (const std::string& name : Matches(page.html, "<b class=\"control\">([^<]*)</b>")) {
            EXPECT_TRUE(labels.count(PlainText(name))) << page.name << ": control \"" << name << "\"";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0u);
}

// Links, contents and index open pages of the book; the index has one entry a name,
// whatever its case, and each entry opens one page rather than a choice of topics.
TEST(HelpBookIndexTest, EntriesOpenOnePageEach)
{
    std::size_t links = 0;
    for (const Page& page : Pages()) {
        for (const std::string& target : Matches(page.html, "href=\"([^\"#:]+)[\"#]")) {
            EXPECT_TRUE(fs::exists(kBook / target)) << page.name << " links to " << target;
            ++links;
        }
    }
    EXPECT_GT(links, 0u);

    const std::regex entry("name=\"Name\" value=\"([^\"]*)\"><param name=\"Local\" value=\"([^\"]*)\"");
    for (const char* file : {"Korvane.hhc", "Korvane.hhk"}) {
        const std::string text = ReadFile(kBook / file);
        std::map<std::string, std::vector<std::string>> entries;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1].str();
            const std::string local = (*it)[2].str();
            EXPECT_TRUE(fs::exists(kBook / local)) << file << ": \"" << name << "\" opens " << local;
            std::string folded = name;
            std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) { return std::tolower(c); });
            entries[folded].push_back(name + " -> " + local);
        }
        EXPECT_GT(entries.size(), 10u) << file;
        if (std::string(file) != "Korvane.hhk")
            continue;
        for (const auto& [folded, found] : entries) {
            std::string all;
            for (const std::string& one : found)
                all += " [" + one + "]";
            EXPECT_EQ(found.size(), 1u) << "index entry \"" << folded << "\":" << all;
        }
    }
}

} // namespace
