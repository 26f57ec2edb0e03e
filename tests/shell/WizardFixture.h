#pragma once
// A wx session for the suite, a parent frame and a fresh document for each test.
#include "document/CKorvaneDoc.h"

#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <cstdlib>
#include <memory>

namespace wizard_test {

class PageTest : public test::WxSuiteTest {
protected:
    void SetUp() override
    {
        test::WxSuiteTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_frame = new wxFrame(nullptr, wxID_ANY, "Pages", wxPoint(0, 0), wxSize(900, 700));
        m_doc = std::make_unique<CKorvaneDoc>();
    }
    void TearDown() override
    {
        DestroyAndWait(m_frame);
        m_doc.reset();
    }

    // The text of the frame's edit with this id under `page`.
    static wxString EditText(wxWindow* page, int id)
    {
        auto* edit = wxDynamicCast(page->FindWindow(id), wxTextCtrl);
        return edit ? edit->GetValue() : wxString("<missing>");
    }
    static void SetEditText(wxWindow* page, int id, const wxString& text)
    {
        if (auto* edit = wxDynamicCast(page->FindWindow(id), wxTextCtrl))
            edit->ChangeValue(text);
    }

    wxFrame* m_frame = nullptr;
    std::unique_ptr<CKorvaneDoc> m_doc;
};

} // namespace wizard_test
