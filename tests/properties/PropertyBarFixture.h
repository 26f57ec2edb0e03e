#pragma once
// Property bars with test pages for the property-bar suites: a page with a label, an edit
// field, a check box and a button, whose working copy is a string and a flag.
#include "bars/BarsFixture.h"

#include "properties/ObjectPropertyPage.h"
#include "properties/PropertyBar.h"

#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

namespace bars_test {

class TestPage : public ObjectPropertyPage {
public:
    // The page's controls.
    enum : int { kLabelId = 100, kEditId = 101, kCheckId = 102, kGoId = 103 };

    // A caption id of 0 takes the title; the width is that of the page's edit field.
    TestPage(const std::string& title, unsigned captionId, int editWidth = 120);

    int LoadControls() override;
    int ClearControls() override;
    int CommitToObject() override;
    void OnOK() override;

    // The kind's working copy and what was committed.
    std::string workingText;
    bool workingCheck = false;
    int commits = 0;
    int goClicks = 0;
    bool attached = true;

protected:
    std::string LayoutTitle() const override { return m_title; }
    void CreateLayout() override;
    void OnInitDialog() override;
    bool IsKindAttached() const override { return attached; }

private:
    std::string m_title;
    int m_editWidth;
};

// A bar that owns its pages, as the program's bars do.
class TestBar : public PropertyBar {
public:
    explicit TestBar(wxWindow* owner) : PropertyBar(159, owner, 0) {}
    ~TestBar() override;
    TestPage* Add(const std::string& title, unsigned captionId = 0, int editWidth = 120);
    std::vector<TestPage*> pages;
};

// A frame holding a bar; records the Apply Now commands it receives.
class PropertyBarTest : public FrameTest {
protected:
    void SetUp() override;
    // Makes the bar with pages of these titles and shows the frame.
    void MakeBar(const std::vector<std::string>& titles, int editWidth = 120);
    TestPage* Page(int i) const { return m_bar->pages[static_cast<std::size_t>(i)]; }
    wxWindow* Control(int page, int id) const { return Page(page)->FindWindow(id); }

    TestBar* m_bar = nullptr;
    int m_applyNow = 0;
};

} // namespace bars_test
