/*
 * Judges a shown window's layout by the screen rectangles of its innermost controls, and changes
 * the desktop font for a while. LayoutFaults gathers those controls with CollectLeaves, then holds
 * each against the client area, its best size and the controls after it. DesktopFontScale reads
 * the toolkit's font setting, writes a scaled one and puts the old one back in its destructor.
 */
#include "support/DialogLayout.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <dlfcn.h>

#include <cstdlib>
#include <sstream>

namespace test {

namespace {

// Gives text such as: wxButton 5100 "OK" at 10,20 80x30.
std::string Describe(const wxWindow& window)
{
    std::ostringstream text;
    text << wxString(window.GetClassInfo()->GetClassName()).utf8_string() << " " << window.GetId();
    const wxString label = window.GetLabel();
    if (!label.empty())
        text << " \"" << label.utf8_string() << "\"";
    const wxRect rect = window.GetScreenRect();
    text << " at " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    return text.str();
}

// The shown controls below `window` that hold no shown control of their own.
void CollectLeaves(wxWindow& window, std::vector<wxWindow*>& leaves)
{
    for (wxWindow* child : window.GetChildren()) {
        // Skipping a hidden child skips everything below it too; top-level children are windows
        // with a layout of their own.
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        // If the count has not grown after the recursion, the child holds no leaf and is one
        // itself, as a panel with only hidden controls is.
        const std::size_t before = leaves.size();
        CollectLeaves(*child, leaves);
        // Checked casts: the toolkit's cast macro converts the pointer before asking the
        // class, which is undefined for a control of another class.
        if (leaves.size() == before && !dynamic_cast<wxStaticBox*>(child))
            leaves.push_back(child);
    }
}

bool HasCaption(const wxWindow& window)
{
    return dynamic_cast<const wxButton*>(&window) || dynamic_cast<const wxStaticText*>(&window)
        || dynamic_cast<const wxCheckBox*>(&window) || dynamic_cast<const wxRadioButton*>(&window);
}

// The desktop's settings object and GLib's property calls, found at run time: the suites
// link the toolkit only through wx.
using SettingsFunction = void* (*)();
using PropertyFunction = void (*)(void*, const char*, ...);

void* Settings()
{
    auto get = reinterpret_cast<SettingsFunction>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    return get ? get() : nullptr;
}

std::string FontName()
{
    void* settings = Settings();
    auto get = reinterpret_cast<PropertyFunction>(dlsym(RTLD_DEFAULT, "g_object_get"));
    auto release = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "g_free"));
    if (!settings || !get || !release)
        return {};
    // g_object_get hands out a copy that the caller must free, so the text is copied before the
    // release.
    char* name = nullptr;
    get(settings, "gtk-font-name", &name, nullptr);
    std::string text = name ? name : "";
    release(name);
    return text;
}

void SetFontName(const std::string& name)
{
    void* settings = Settings();
    auto set = reinterpret_cast<PropertyFunction>(dlsym(RTLD_DEFAULT, "g_object_set"));
    // An empty name means FontName found nothing, and the setting is then left alone.
    if (settings && set && !name.empty())
        set(settings, "gtk-font-name", name.c_str(), nullptr);
}

} // namespace

std::vector<std::string> LayoutFaults(wxWindow& window)
{
    std::vector<std::string> faults;
    std::vector<wxWindow*> leaves;
    CollectLeaves(window, leaves);
    // The client area is moved to screen coordinates, the only ones in which controls of different
    // parents can be compared.
    const wxRect client(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize());
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const wxWindow& leaf = *leaves[i];
        const wxRect rect = leaf.GetScreenRect();
        if (!client.Contains(rect))
            faults.push_back(Describe(leaf) + " lies outside the window");
        if (HasCaption(leaf)) {
            const wxSize best = leaf.GetBestSize();
            if (rect.width < best.x || rect.height < best.y)
                faults.push_back(Describe(leaf) + " is smaller than its caption needs (" + std::to_string(best.x)
                                 + "x" + std::to_string(best.y) + ")");
        }
        // Starting after i judges each pair once and never a control against itself.
        for (std::size_t j = i + 1; j < leaves.size(); ++j)
            if (rect.Intersects(leaves[j]->GetScreenRect()))
                faults.push_back(Describe(leaf) + " overlaps " + Describe(*leaves[j]));
    }
    return faults;
}

DesktopFontScale::DesktopFontScale(double scale) : m_before(FontName())
{
    // "Family Size": the size is the last word.
    const std::size_t space = m_before.rfind(' ');
    if (space == std::string::npos)
        return;
    // "Sans 10" at scale 1.5 becomes "Sans 15"; a last word that is no number reads as 0 and
    // leaves the font unchanged.
    const double size = std::atof(m_before.c_str() + space + 1);
    if (size <= 0)
        return;
    std::ostringstream name;
    name << m_before.substr(0, space) << " " << size * scale;
    SetFontName(name.str());
}

DesktopFontScale::~DesktopFontScale()
{
    SetFontName(m_before);
}

} // namespace test
