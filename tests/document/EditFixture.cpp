/*
 * Builds a document with two texts in its scene for each test, then passes menu commands and
 * update queries to the document's own event handling, with no frame or menu between. Message
 * boxes go to a callback that records the text and returns the answer the test has set. The
 * document has to exist before a text is made, because each text is tied to its undo stack.
 */
#include "EditFixture.h"

#include "dialogs/AppMessageBox.h"

#include "font/FontList.h"
#include "text/CStringObject.h"
#include "text/CTextObject.h"

#include "support/WxSuiteTest.h"

#include <wx/defs.h>

#include <cstdlib>

namespace edittest {

void EditFixture::SetUp()
{
    test::ProfileInTempDir::SetUp();
    // The answer is read when a box appears, so a test may change m_answer between commands. The
    // callback holds this fixture, so TearDown replaces it with an empty one.
    SetMessageBoxAnswerer([this](const std::string& text, long) {
        m_messages.push_back(text);
        return m_answer;
    });
    CreateFontList(0, nullptr);
    m_doc = new EditDoc;
    const char* strings[2] = {"Kv", "3D"};
    for (int i = 0; i < 2; ++i) {
        m_texts[i] = MakeText(strings[i]);
        m_texts[i]->SetTranslation(CVector(i == 0 ? -0.9 : 0.9, 0.0, 0.0));
        m_doc->GetScene()->AddChild(m_texts[i]);
    }
    m_doc->GetCamera()->SetUnscaledSize(300, 300);
    m_doc->GetCamera()->ZoomExtents(0.0);
}

void EditFixture::TearDown()
{
    delete m_doc;
    SetMessageBoxAnswerer({});
    test::ProfileInTempDir::TearDown();
}

C3DObject* EditFixture::MakeText(const std::string& string)
{
    const POSITION face = GetFontDataList()->FindName("Liberation Serif");
    EXPECT_NE(face, nullptr) << "the test fonts are installed";
    auto* text = new CStringObject;
    text->SetFontData(GetFontDataList()->GetAt(face));
    text->SetName(string);
    text->SetSize(CVector(1.0, 1.0, 0.3));
    text->SetCornerStyle(CTextObject::BevelCorners);
    text->SetCornerDepth(0.04f);
    EXPECT_EQ(text->ConstructObjectGeometry(nullptr), 1);
    text->SetDefined();
    text->AttachExternalUndoStack(m_doc->GetUndoStack());
    return text;
}

void EditFixture::Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    m_doc->ProcessEvent(event);
}

MenuState EditFixture::Update(int id)
{
    wxUpdateUIEvent event(id);
    m_doc->ProcessEvent(event);
    return {event.GetEnabled(), event.GetChecked(), event.GetText().utf8_string()};
}

std::vector<C3DObject*> EditFixture::Children()
{
    std::vector<C3DObject*> children;
    const C3DObjectList& list = m_doc->GetScene()->GetChildren();
    // GetNext returns the current child and moves pos on, so the loop header needs no step.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        children.push_back(list.GetNext(pos));
    return children;
}

} // namespace edittest
