/*
 * Builds property bars whose pages do just enough to exercise the page protocol. A page's edit
 * field and check box mark it modified; OnOK copies them into the working copy, LoadControls
 * writes that copy back, and CommitToObject merely counts. These steps do their work only after
 * OnInitDialog has set kControlsExist. The bar owns its pages, and the fixture's frame counts the
 * Apply Now commands it gets.
 */
#include "PropertyBarFixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace bars_test {

TestPage::TestPage(const std::string& title, unsigned captionId, int editWidth)
    : ObjectPropertyPage(9000, captionId), m_title(title), m_editWidth(editWidth)
{
}

void TestPage::CreateLayout()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, kLabelId, "&Name"), 0, wxALL, 4);
    sizer->Add(new wxTextCtrl(this, kEditId, "", wxDefaultPosition, wxSize(m_editWidth, -1)), 0, wxALL, 4);
    sizer->Add(new wxCheckBox(this, kCheckId, "&Bold"), 0, wxALL, 4);
    sizer->Add(new wxButton(this, kGoId, "&Go"), 0, wxALL, 4);
    SetSizer(sizer);
}

void TestPage::OnInitDialog()
{
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        // SetValue on a text field sends this event too, so without the check loading would mark
        // the page modified. The check box needs no such guard, as setting it from code sends no
        // event.
        if (!IsLoading())
            SetModified(true);
    }, kEditId);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { SetModified(true); }, kCheckId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++goClicks; }, kGoId);
    m_pageFlags |= kControlsExist;
}

int TestPage::LoadControls()
{
    if (!ControlsExist())
        return 1;
    m_pageFlags |= kLoading;
    static_cast<wxTextCtrl*>(FindWindow(kEditId))->SetValue(workingText);
    static_cast<wxCheckBox*>(FindWindow(kCheckId))->SetValue(workingCheck);
    m_pageFlags &= ~kLoading;
    return 1;
}

int TestPage::ClearControls()
{
    // ChangeValue sends no text event, so clearing leaves the modified flag alone without
    // kLoading.
    if (ControlsExist())
        static_cast<wxTextCtrl*>(FindWindow(kEditId))->ChangeValue("");
    return 1;
}

int TestPage::CommitToObject()
{
    if (!ControlsExist())
        return 0;
    ++commits;
    SetModified(false);
    return 1;
}

void TestPage::OnOK()
{
    if (!ControlsExist())
        return;
    workingText = static_cast<wxTextCtrl*>(FindWindow(kEditId))->GetValue().utf8_string();
    workingCheck = static_cast<wxCheckBox*>(FindWindow(kCheckId))->GetValue();
}

TestBar::~TestBar()
{
    // Runs before the base destructors. A deleted wx window leaves its parent's child list, so wx
    // does not delete a page again.
    for (TestPage* page : pages)
        delete page;
}

TestPage* TestBar::Add(const std::string& title, unsigned captionId, int editWidth)
{
    auto* page = new TestPage(title, captionId, editWidth);
    pages.push_back(page);
    AddPage(page);
    return page;
}

void PropertyBarTest::SetUp()
{
    FrameTest::SetUp();
    if (!m_frame)
        return;
    m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++m_applyNow; }, PropertyBar::kApplyId);
}

void PropertyBarTest::MakeBar(const std::vector<std::string>& titles, int editWidth)
{
    // A frame sizes a lone child to its client area: the bar gets a neighbour.
    new wxPanel(m_frame, wxID_ANY, wxPoint(600, 0), wxSize(10, 10));
    m_bar = new TestBar(m_frame);
    for (const auto& title : titles)
        m_bar->Add(title, 0, editWidth);
    ASSERT_TRUE(m_bar->Create(m_frame, 0x4100, 59425));
    m_bar->SetPosition(wxPoint(0, 0));
    ShowFrame();
}

} // namespace bars_test
