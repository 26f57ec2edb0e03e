/*
 * Gives each test a fresh frame on top of the base class's wx setup, destroys it afterwards, and
 * looks up faces by name in the shared font list.
 */
#include "TextPagesFixture.h"

#include "font/FontList.h"
#include "support/WxSession.h"

#include <wx/wx.h>

namespace bars_test {

void TextPagesTest::SetUp()
{
    WxSuiteTest::SetUp();
    // A skipped or failed base setup leaves m_frame null, which TearDown allows for.
    if (IsSkipped() || HasFatalFailure())
        return;
    // A function static, so the handlers are registered once per process.
    static const bool handlers = (wxInitAllImageHandlers(), true);
    (void)handlers;
    m_frame = new wxFrame(nullptr, wxID_ANY, "Text pages", wxPoint(0, 0), wxSize(700, 500));
}

void TextPagesTest::TearDown()
{
    if (m_frame)
        DestroyAndWait(m_frame);
    m_frame = nullptr;
}

void TextPagesTest::ShowFrame()
{
    m_frame->Show();
    ASSERT_TRUE(test::PumpUntil([&] { return m_frame->IsShownOnScreen(); }));
}

CFontDataList* TextPagesTest::Fonts()
{
    CreateFontList(0, nullptr);
    return GetFontDataList();
}

CFontData* TextPagesTest::Face(const char* name)
{
    CFontDataList* fonts = Fonts();
    const POSITION at = fonts->FindName(name);
    return at ? fonts->GetAt(at) : nullptr;
}

} // namespace bars_test
