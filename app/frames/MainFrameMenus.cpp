/*
 * Builds the main window's menu bars and fills its tool bars from tables of command numbers and
 * texts. CreateMenuBar puts a bar together popup by popup, and the popup builders hand lists of
 * Entry to AppendEntries, which turns them into items, separators and submenus. Menu items from
 * these lists and tool buttons both pass their number through menuids::MenuIdOf, while the status
 * prompt is looked up by the number as it stands in the table. The Help popup goes on last, and
 * AddTipOfTheDay then finds it in the bar by its title. No menu is kept between calls, so each bar
 * gets menus of its own.
 */
#include "frames/MainFrameMenus.h"

#include "drawnpictures/ButtonPictures.h"
#include "resources/AppStrings.h"
#include "program/MenuCommandIds.h"

#include <wx/aui/auibar.h>
#include <wx/docview.h>
#include <wx/menu.h>

#include <initializer_list>

namespace mainframe {

namespace {

// One menu entry: an item (kind normal or check), a separator (id 0, no text) or the
// start of a submenu (its items follow, closed by an entry of kind `endSubmenu`).
enum EntryKind { normal, check, submenu, endSubmenu, separator, recentFiles };
// An entry written as {id, text} is a plain command, since the kind defaults to normal. The id is
// the command number before mapping; the text is UTF-8 and may hold wx's marks, an & before the
// mnemonic letter and a tab before the accelerator. A submenu entry uses only its text, and a
// recentFiles entry uses neither field.
struct Entry {
    int id;
    const char* text;
    EntryKind kind = normal;
};

// The id 0 here is neither mapped nor looked up, because AppendEntries reads only the kind of such
// an entry.
constexpr Entry Sep{0, nullptr, separator};
// Carries no title: the one given at the matching submenu entry is used.
constexpr Entry EndSub{0, nullptr, endSubmenu};

// The status prompt of a command: its string up to the line break (after which comes
// its tool tip); empty for the document manager's commands, which have their own.
wxString PromptOf(int command)
{
    // Both ends of the range count as wx ids. wxID_OPEN falls inside and gets no prompt from here,
    // while 32922 lies above the range and 1011 below it, so both of those are looked up.
    if (command >= wxID_LOWEST && command <= wxID_HIGHEST)
        return {};
    const std::string& text = LoadAppString(static_cast<unsigned>(command));
    // A string of "Cut", a line break and "Tip" gives "Cut". Without a line break find returns
    // npos, and substr then keeps the whole string.
    return wxString::FromUTF8(text.substr(0, text.find('\n')));
}

// Walks the list once with a stack whose top is the menu that takes the next item. The root stays
// at the bottom, and new items go after those it already holds, which lets ViewMenu build one
// popup in several calls. Each submenu entry needs its endSubmenu in the same list, because the
// stack lasts for one call and a submenu is attached only when it ends.
void AppendEntries(wxMenu* root, std::initializer_list<Entry> entries)
{
    std::vector<wxMenu*> stack{root};
    // Titles of the submenus still open, so always one shorter than the stack: a title is given
    // where a submenu starts but needed where it ends.
    std::vector<const char*> titles;
    for (const Entry& entry : entries) {
        // Read anew for each entry, because the entry before may have opened or closed a submenu.
        wxMenu* menu = stack.back();
        switch (entry.kind) {
        case normal:
            menu->Append(menuids::MenuIdOf(entry.id), wxString::FromUTF8(entry.text), PromptOf(entry.id));
            break;
        case check:
            menu->AppendCheckItem(menuids::MenuIdOf(entry.id), wxString::FromUTF8(entry.text), PromptOf(entry.id));
            break;
        case separator:
            menu->AppendSeparator();
            break;
        case submenu:
            // Belongs to no menu until its endSubmenu entry. For "Selected View" in the scene's
            // View menu the stack grows from root to root and sub, the six view items land in sub,
            // and the end entry takes sub off and appends it to root.
            stack.push_back(new wxMenu);
            titles.push_back(entry.text);
            break;
        case endSubmenu: {
            // Taken off the stack before the append, so that back() is the parent by then; the
            // parent owns the submenu from there on.
            wxMenu* sub = stack.back();
            stack.pop_back();
            stack.back()->AppendSubMenu(sub, wxString::FromUTF8(titles.back()));
            titles.pop_back();
            break;
        }
        case recentFiles:
            // The document manager lists the recent files at the end of the menu.
            if (wxDocManager* manager = wxDocManager::GetDocumentManager()) {
                // The submenu is registered with the file history, which keeps it up to date as
                // files are opened, and is then filled with the files known so far. The call that
                // takes a menu fills this one alone; the call without one would add the files
                // again to each registered menu. With no document manager the entry adds nothing.
                auto* recent = new wxMenu;
                menu->AppendSubMenu(recent, "Recent &Files");
                manager->FileHistoryUseMenu(recent);
                manager->FileHistoryAddFilesToMenu(recent);
            }
            break;
        }
    }
}

// The new menu has no owner until the caller appends it to a bar or to another menu, which then
// deletes it.
wxMenu* BuildMenu(std::initializer_list<Entry> entries)
{
    auto* menu = new wxMenu;
    AppendEntries(menu, entries);
    return menu;
}

// The main kind leaves out the entries that need an open document, such as Close, Save and Summary
// Info. The picture kind adds its export commands and Print Frame.
wxMenu* FileMenu(MenuKind kind)
{
    if (kind == menuMain)
        return BuildMenu({{wxID_NEW, "&New...\tCtrl+N"},
                          {wxID_OPEN, "&Open...\tCtrl+O"},
                          Sep,
                          {wxID_PRINT_SETUP, "P&rint Setup..."},
                          Sep,
                          {0, nullptr, recentFiles},
                          Sep,
                          {wxID_EXIT, "E&xit"}});
    if (kind == menuPicture)
        return BuildMenu({{wxID_NEW, "&New...\tCtrl+N"},
                          {wxID_OPEN, "&Open...\tCtrl+O"},
                          {wxID_CLOSE, "&Close"},
                          {wxID_SAVE, "&Save\tCtrl+S"},
                          {wxID_SAVEAS, "Save &As..."},
                          Sep,
                          {33064, "Export &Frame..."},
                          {33065, "E&xport Entire Animation..."},
                          Sep,
                          {32929, "D&ocument ..."},
                          {32916, "S&ummary Info ..."},
                          Sep,
                          {57607, "&Print Frame...\tCtrl+P"},
                          {wxID_PRINT_SETUP, "P&rint Setup..."},
                          Sep,
                          {0, nullptr, recentFiles},
                          Sep,
                          {wxID_EXIT, "E&xit"}});
    // Shared by the scene and animation kinds, and the one list that offers Import.
    return BuildMenu({{wxID_NEW, "&New...\tCtrl+N"},
                      {wxID_OPEN, "&Open...\tCtrl+O"},
                      {wxID_CLOSE, "&Close"},
                      {wxID_SAVE, "&Save\tCtrl+S"},
                      {wxID_SAVEAS, "Save &As..."},
                      Sep,
                      {32922, "&Import ..."},
                      Sep,
                      {32929, "D&ocument ..."},
                      {32916, "S&ummary Info ..."},
                      Sep,
                      {wxID_PRINT_SETUP, "P&rint Setup..."},
                      Sep,
                      {0, nullptr, recentFiles},
                      Sep,
                      {wxID_EXIT, "E&xit"}});
}

// Builds a new menu on each call, since a wxMenu can hang in one place only and three of the bars
// need one. The entries are check items, so that the zoom in force can be ticked; they start
// unticked.
wxMenu* ZoomMenu()
{
    return BuildMenu({{33094, "&Fit to Window", check},
                      {33095, "200%", check},
                      {33096, "150%", check},
                      {33097, "100%", check},
                      {33098, "75%", check},
                      {33099, "50%", check},
                      {33100, "25%", check},
                      {32920, "&Custom...", check}});
}

// The camera orientations, as the first submenu of a new menu.
wxMenu* CameraViewMenu()
{
    wxMenu* menu = new wxMenu;
    // These are other commands than the entries of "Selected View", although the six texts are the
    // same, so the two submenus cannot share one list.
    menu->AppendSubMenu(BuildMenu({{1011, "&Front View"},
                                   {1012, "&Back View"},
                                   {1013, "&Left View"},
                                   {1014, "&Right View"},
                                   {1015, "&Top View"},
                                   {1016, "B&ottom View"}}),
                        "&Camera View");
    return menu;
}

// The toggles of the tool windows that both editors show.
void AppendToolWindowToggles(wxMenu* menu)
{
    // The animation View menu calls this directly, and the main and scene ones reach it through
    // AppendSceneBarToggles, so a toggle added here shows up in all three.
    AppendEntries(menu, {{32786, "S&cene Tools", check},
                         {32787, "Se&lected Tools", check},
                         {32829, "Li&ghting Tools", check},
                         {32821, "C&amera Tools", check}});
}

// The toggles of the scene editor's bars.
void AppendSceneBarToggles(wxMenu* menu)
{
    // Split into three calls so that the shared toggles land in the middle: Property Tools, the
    // four tool windows, then Material Gallery. The animation and picture View menus list Property
    // Tools under numbers of their own, 33017 and 33062, not under this 32779.
    AppendEntries(menu, {{32779, "Propert&y Tools", check}});
    AppendToolWindowToggles(menu);
    AppendEntries(menu, {{33084, "Material &Gallery", check}});
}

// The extents and the projection, then the zoom submenu.
void AppendExtentsProjectionAndZoom(wxMenu* menu, bool selectedExtents)
{
    // Starts with a separator, so the menu should hold items already, and the function ends with
    // one, so the caller can append its toggles straight after.
    AppendEntries(menu, {Sep, {32810, "Extents - &All Views"}, {32807, "Extents - &Current View"}});
    // Added at this point to stay in the extents group, ahead of the next separator. Only the
    // scene editor's menu asks for it.
    if (selectedExtents)
        AppendEntries(menu, {{32809, "Extents - &Selected Object"}});
    AppendEntries(menu, {Sep, {32971, "&Perspective", check}, {32972, "&Orthographic", check}, Sep});
    menu->AppendSubMenu(ZoomMenu(), "Zoom View P&ort");
    menu->AppendSeparator();
}

// Each case starts a menu of its own and appends the groups in the order they show. A new MenuKind
// needs a case here: past the switch the result is null, and CreateMenuBar hands the result
// straight to Append.
wxMenu* ViewMenu(MenuKind kind)
{
    wxMenu* menu = nullptr;
    switch (kind) {
    case menuMain:
        menu = new wxMenu;
        AppendSceneBarToggles(menu);
        return menu;
    case menuScene:
        menu = CameraViewMenu();
        // The numbers do not form an unbroken range: 32779, between Front and Back, is the
        // Property Tools toggle.
        AppendEntries(menu, {{0, "&Selected View", submenu},
                             {32778, "&Front View"},
                             {32780, "&Back View"},
                             {32781, "&Left View"},
                             {32783, "&Right View"},
                             {32784, "&Top View"},
                             {32785, "B&ottom View"},
                             EndSub});
        AppendExtentsProjectionAndZoom(menu, true);
        AppendSceneBarToggles(menu);
        return menu;
    case menuAnimation:
        menu = CameraViewMenu();
        AppendExtentsProjectionAndZoom(menu, false);
        AppendEntries(menu, {{33017, "Propert&y Tools", check},
                             {33015, "A&nimation Tools", check},
                             {33041, "Animation &Gallery", check},
                             {33016, "Animation &Toolbar", check},
                             {33087, "Animation &Play Toolbar", check},
                             Sep});
        AppendToolWindowToggles(menu);
        return menu;
    case menuPicture:
        menu = new wxMenu;
        menu->AppendSubMenu(ZoomMenu(), "Zoom View P&ort");
        AppendEntries(menu, {Sep, {33062, "Propert&y Tools", check}, {33105, "&Animation Reel", check}});
        return menu;
    }
    return nullptr;
}

// The entries keep the order of the SetupPage values, and so do their numbers: 33113 less 33110 is
// 3, which is kSetupPalettes.
wxMenu* SetupMenu()
{
    return BuildMenu({{33110, "&Animations..."},
                      {33111, "&Colors..."},
                      {33112, "&Materials..."},
                      {33113, "Pa&lettes..."},
                      {33114, "&Paths..."},
                      {33115, "&Templates..."}});
}

// AddTipOfTheDay counts on this layout: Search, Tutorial and a separator take positions 0 to 2,
// and About stands at 3, where the tip goes in.
wxMenu* HelpMenu()
{
    return BuildMenu({{32804, "&Search for Help On ..."},
                      {32908, "Start &Tutorial ..."},
                      Sep,
                      {57664, "&About Korvane..."},
                      Sep,
                      {33121, "Korvane Home Pa&ge"},
                      {33131, "Technical Support ( web )"}});
}

} // namespace

// Popups show in the order they are appended, so the order of the steps is the layout. The main
// bar comes to File, View, Setup and Help; the picture bar, the fullest, to File, Edit, View,
// Animation, Effects, Setup, Window and Help. The caller gets a bar that no frame owns yet.
wxMenuBar* CreateMenuBar(MenuKind kind)
{
    auto* bar = new wxMenuBar;
    bar->Append(FileMenu(kind), "&File");
    switch (kind) {
    case menuMain:
        break;
    case menuScene:
        bar->Append(BuildMenu({{57643, "&Undo\tCtrl+Z"},
                               Sep,
                               {57635, "Cu&t\tCtrl+X"},
                               {57634, "&Copy\tCtrl+C"},
                               {57637, "&Paste\tCtrl+V"},
                               {32974, "&Delete"},
                               Sep,
                               {32805, "C&reate Text\tIns"},
                               Sep,
                               {32795, "&Group"},
                               {32796, "&Ungroup"},
                               Sep,
                               {32798, "Draw &First"},
                               {32799, "Draw &Last"},
                               {32802, "Draw &Sooner"},
                               {32803, "Draw L&ater"},
                               Sep,
                               {32826, "A&lign With Selected", check},
                               {32828, "Clear Selected &Rotation"},
                               {32911, "&Enable Drag-Drop", check}}),
                    "&Edit");
        break;
    case menuAnimation:
        // Ctrl+X, Ctrl+C and Ctrl+V stand for 33037 to 33039 here, but for 57635, 57634 and 57637
        // in the scene bar. A bar holds just one of the two sets, so the shortcuts do not clash
        // within it.
        bar->Append(BuildMenu({{57643, "&Undo\tCtrl+Z"},
                               Sep,
                               {33037, "Cu&t\tCtrl+X"},
                               {33038, "&Copy\tCtrl+C"},
                               {33039, "&Paste\tCtrl+V"},
                               {33023, "&Delete\tDel"},
                               Sep,
                               {33129, "&Delete All Animations"},
                               Sep,
                               {33020, "Save A&nimation Set..."}}),
                    "&Edit");
        break;
    case menuPicture:
        bar->Append(BuildMenu({{33054, "&Undo Last Effect"}, {33055, "&Effects List..."}}), "&Edit");
        break;
    }
    bar->Append(ViewMenu(kind), "&View");
    if (kind == menuAnimation)
        bar->Append(BuildMenu({{33007, "&Play Animation"},
                               {33006, "&Stop Playing Animation"},
                               Sep,
                               {33009, "&First Frame"},
                               {33014, "Pre&vious Frame"},
                               {33013, "Ne&xt Frame"},
                               {33010, "&Last Frame"},
                               Sep,
                               {33011, "P&revious Key Frame"},
                               {33012, "&Next Key Frame"},
                               Sep,
                               {33021, "&Rotation Animation"},
                               {33022, "&Path Animation"},
                               Sep,
                               {33106, "Display &Working Frame"},
                               {33108, "Set &Current Frame As Working Frame"}}),
                    "&Animation");
    if (kind == menuPicture) {
        // The play, stop and frame commands carry the same numbers as in the animation bar. The
        // key frame steps, 33011 and 33012, are left out here.
        bar->Append(BuildMenu({{33091, "Display &Preview Frame"},
                               {33093, "Generate &Animation"},
                               Sep,
                               {33007, "&Play Animation"},
                               {33006, "&Stop Playing Animation"},
                               Sep,
                               {33009, "&First Frame"},
                               {33014, "Pre&vious Frame"},
                               {33013, "Ne&xt Frame"},
                               {33010, "&Last Frame"},
                               Sep,
                               {33106, "Display &Working Frame"},
                               {33108, "Set &Current Frame As Working Frame"}}),
                    "&Animation");
        bar->Append(BuildMenu({{32975, "&Emboss..."},     {32976, "&Reverse"},       {32977, "&Flip"},
                               {32978, "&Invert"},        {32979, "&Blur..."},       {32980, "&Mosaic..."},
                               {32981, "&Posterize..."},  {32982, "&Reduce Noise..."}, {32983, "&Sharpen..."},
                               {32984, "&Add Noise..."},  {32985, "&Brightness..."}, {32986, "&Contrast..."},
                               {32987, "&Hue..."},        {32988, "&Saturation..."}, {32989, "&Gray Scale"},
                               {32990, "G&amma Correct..."}}),
                    "Effe&cts");
    }
    bar->Append(SetupMenu(), "&Setup");
    if (kind != menuMain)
        bar->Append(BuildMenu({{57663, "&Next"}, {57652, "&Tile Side by Side"}, {57650, "&Merge Into Tabs"}}),
                    "&Window");
    // The title is string 124, the same one AddTipOfTheDay searches for, so the two agree whatever
    // the string says. The popup has to be in the bar before that call, which looks only through
    // the bar's own menus.
    bar->Append(HelpMenu(), wxString::FromUTF8(LoadAppString(124)));
    AddTipOfTheDay(bar);
    return bar;
}

bool AddTipOfTheDay(wxMenuBar* menuBar)
{
    const wxString helpText = wxString::FromUTF8(LoadAppString(124));
    const wxString tipText = wxString::FromUTF8(LoadAppString(120));
    wxMenu* help = nullptr;
    // GetMenuLabel keeps the & marks, so the label can be compared with the string as loaded. The
    // loop runs on after a match, which makes the last one count.
    for (size_t i = 0; i < menuBar->GetMenuCount(); ++i)
        if (menuBar->GetMenuLabel(i) == helpText)
            help = menuBar->GetMenu(i);
    if (!help)
        return false;
    // The count is tested first, because position 3 has to exist before its label is read.
    if (help->GetMenuItemCount() > 3 && help->FindItemByPosition(3)->GetItemLabel() == tipText)
        return false;
    // Both go in at 3, the later one pushing the earlier down. In a new Help menu the separator
    // moves About from 3 to 4, then the tip moves the separator to 4 and About to 5, giving
    // Search, Tutorial, separator, tip, separator, About. Inserting in the other order would leave
    // the tip at 4, where the test above would not find it.
    help->InsertSeparator(3);
    help->Insert(3, 118, tipText);
    return true;
}

namespace {

// An id of 0 marks a gap between groups; picture and tip are then null and are not read. The tip
// serves both as the tool's label and as its tool tip.
struct Tool {
    int id;
    const char* picture; // the name of its ToolBarPicture
    const char* tip;
};

} // namespace

// Picks the table for the resource and adds its buttons in table order. An unknown number returns
// before the bar is touched. Nothing is cleared first, so a second call on the same bar would add
// the buttons again.
bool LoadToolBar(wxAuiToolBar* toolBar, unsigned resourceId)
{
    static constexpr Tool kScene[] = {{wxID_NEW, "NEW", "New"},
                                      {wxID_OPEN, "OPEN", "Open"},
                                      {wxID_SAVE, "SAVE", "Save"},
                                      {0, nullptr, nullptr},
                                      {57635, "CUT", "Cut"},
                                      {57634, "COPY", "Copy"},
                                      {57637, "PASTE", "Paste"},
                                      {57643, "UNDO", "Undo"},
                                      {0, nullptr, nullptr},
                                      {32805, "CREATETEXT", "Create Text"},
                                      {32974, "DELETE", "Delete"},
                                      {0, nullptr, nullptr},
                                      {57664, "ABOUT", "About"}};
    // Cut, Copy, Paste and Delete use the numbers of the animation bar's Edit menu, not those of
    // kScene.
    static constexpr Tool kAnimation[] = {{33021, "ROTATIONANIMATION", "Rotation Animation"},
                                          {33022, "PATHANIMATION", "Path Animation"},
                                          {0, nullptr, nullptr},
                                          {33037, "ANIMATIONCUT", "Cut"},
                                          {33038, "ANIMATIONCOPY", "Copy"},
                                          {33039, "ANIMATIONPASTE", "Paste"},
                                          {33023, "ANIMATIONDELETE", "Delete"},
                                          {0, nullptr, nullptr},
                                          {33020, "SAVEANIMATIONSET", "Save Animation Set"}};
    // Laid out evenly around Play and Stop: single frames next to them, key frames further out,
    // the first and last frame at the ends.
    static constexpr Tool kPlay[] = {{33009, "FIRSTFRAME", "First Frame"},
                                     {33011, "PREVKEYFRAME", "Previous Key Frame"},
                                     {33014, "PREVFRAME", "Previous Frame"},
                                     {33007, "PLAY", "Play Animation"},
                                     {33006, "STOP", "Stop Playing Animation"},
                                     {33013, "NEXTFRAME", "Next Frame"},
                                     {33012, "NEXTKEYFRAME", "Next Key Frame"},
                                     {33010, "LASTFRAME", "Last Frame"}};
    static constexpr Tool kPicture[] = {{33091, "PREVIEWFRAME", "Display Preview Frame"},
                                        {33093, "GENERATEANIMATION", "Generate Animation"},
                                        {0, nullptr, nullptr},
                                        {33009, "FIRSTFRAME", "First Frame"},
                                        {33014, "PREVFRAME", "Previous Frame"},
                                        {33007, "PLAY", "Play Animation"},
                                        {33006, "STOP", "Stop Playing Animation"},
                                        {33013, "NEXTFRAME", "Next Frame"},
                                        {33010, "LASTFRAME", "Last Frame"},
                                        {0, nullptr, nullptr},
                                        {33106, "DISPLAYWORKINGFRAME", "Display Working Frame"},
                                        {33108, "SETWORKINGFRAME", "Set Current Frame As Working Frame"},
                                        {33054, "UNDOLASTEFFECT", "Undo Last Effect"},
                                        {33055, "EFFECTSLIST", "Effects List"},
                                        {0, nullptr, nullptr},
                                        {33064, "EXPORTFRAME", "Export Frame"},
                                        {33065, "EXPORTANIMATION", "Export Animation"},
                                        {57607, "PRINTFRAME", "Print Frame"},
                                        {0, nullptr, nullptr},
                                        {33094, "FITTOWINDOW", "Fit to Window"}};
    // The tables differ in length and therefore in type; a pair of pointers lets one loop serve
    // them all.
    const Tool* begin = nullptr;
    const Tool* end = nullptr;
    switch (resourceId) {
    case 128:
        begin = std::begin(kScene), end = std::end(kScene);
        break;
    case 222:
        begin = std::begin(kAnimation), end = std::end(kAnimation);
        break;
    case 224:
        begin = std::begin(kPlay), end = std::end(kPlay);
        break;
    case 223:
        begin = std::begin(kPicture), end = std::end(kPicture);
        break;
    default:
        return false;
    }
    for (const Tool* tool = begin; tool != end; ++tool) {
        if (tool->id == 0) {
            toolBar->AddSeparator();
            continue;
        }
        toolBar->AddTool(menuids::MenuIdOf(tool->id), tool->tip, ToolBarPicture(tool->picture), tool->tip);
    }
    // wx lays out and sizes the bar here, so this has to come after the last tool is added.
    toolBar->Realize();
    return true;
}

} // namespace mainframe
