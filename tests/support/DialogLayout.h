#pragma once
// Checks of how a shown window lays out its controls, as a person sees them: every control
// inside the window, none over another, and none smaller than its caption needs.
#include <string>
#include <vector>

class wxWindow;

namespace test {

// One line per fault: a control outside the window's client area, two controls that
// overlap, or a button, label, check box or radio button smaller than its best size (a cut
// caption). Group boxes are frames around controls and are not judged. Empty when none.
std::vector<std::string> LayoutFaults(wxWindow& window);

// The desktop's font at `scale` times its size for windows made while this lives, as a
// person's larger font setting gives them; the size before comes back afterwards.
class DesktopFontScale {
public:
    explicit DesktopFontScale(double scale);
    ~DesktopFontScale();
    DesktopFontScale(const DesktopFontScale&) = delete;
    DesktopFontScale& operator=(const DesktopFontScale&) = delete;

private:
    std::string m_before;
};

} // namespace test
