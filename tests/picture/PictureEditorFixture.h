#pragma once
// What the picture editor's tests share: a new document in the main window with its
// picture view, and the picture editor brought to the front.
#include "frames/DocumentFramesFixture.h"

#include "document/CKorvaneDoc.h"
#include "frames/CMainFrame.h"
#include "views/CKVPreviewView.h"

#include "support/WxSession.h"

#include <gtest/gtest.h>

namespace picturetest {

class PictureEditorFixture : public framestest::DocumentFramesFixture {
protected:
    void SetUp() override
    {
        framestest::DocumentFramesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_doc = NewDocument();
        ASSERT_NE(m_doc, nullptr);
        m_view = dynamic_cast<CKVPreviewView*>(m_doc->GetPreviewView());
        ASSERT_NE(m_view, nullptr);
    }
    // The picture editor shows the document: the still preview is rendered.
    void ShowPictureEditor()
    {
        ASSERT_EQ(m_main->SetEditorMode(2), 1);
        ASSERT_TRUE(test::PumpUntil([&] { return m_view->GetWorkingPicture().IsAllocated(); }));
        Settle();
    }

    CKorvaneDoc* m_doc = nullptr;
    CKVPreviewView* m_view = nullptr;
};

} // namespace picturetest
