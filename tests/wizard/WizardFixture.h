/*
 * Runs page tests against real wx widgets. The session is shared by the suite, while the frame and
 * document are rebuilt around each test. Without a display no session is made and each test skips
 * before creating a window.
 */
#pragma once
// A wx session for the suite, a parent frame and a fresh document for each test.
#include "document/CKorvaneDoc.h"

#include "support/WxSession.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <cstdlib>
#include <memory>

namespace wizard_test {

class PageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!test::HaveDisplay())
            return;
        // Must precede the session, so that GSettings keeps its values in memory and leaves the
        // user's stored settings alone.
        setenv("GSETTINGS_BACKEND", "memory", 1);
        s_session = new test::WxSession;
    }
    static void TearDownTestSuite()
    {
        delete s_session;
        s_session = nullptr;
    }
    void SetUp() override
    {
        if (!test::HaveDisplay())
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE(s_session && s_session->Ok());
        m_frame = new wxFrame(nullptr, wxID_ANY, "Pages", wxPoint(0, 0), wxSize(900, 700));
        m_doc = std::make_unique<CKorvaneDoc>();
    }
    void TearDown() override
    {
        // Null when SetUp skipped or its assertion failed, since TearDown still runs then.
        if (m_frame) {
            m_frame->Destroy();
            // Destroy() only queues a top-level window for deletion, so events are pumped to let
            // it go before the document is released.
            test::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
        }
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
        // ChangeValue, unlike SetValue, sends no text event, so handlers for typing don't run.
        if (auto* edit = wxDynamicCast(page->FindWindow(id), wxTextCtrl))
            edit->ChangeValue(text);
    }

    static inline test::WxSession* s_session = nullptr;
    wxFrame* m_frame = nullptr;
    std::unique_ptr<CKorvaneDoc> m_doc;
};

} // namespace wizard_test
