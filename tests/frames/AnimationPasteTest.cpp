// Paste in the animation editor's Edit menu, chosen with the keyboard: a clipboard that
// offers one animation and a list of animations at once gives them all to the selected
// text as one edit, which one Undo takes back whole.
#include "frames/DocumentFramesFixture.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "animation/CAnimationList.h"
#include "program/MenuCommandIds.h"
#include "document/CKorvaneDoc.h"
#include "document/DocumentCommands.h"
#include "frames/CMainFrame.h"
#include "properties/CommonPropertyBar.h"
#include "scene/CRotationAnimation.h"
#include "scene/CTranslationAnimation.h"
#include "support/SerialTest.h"
#include "support/WxSession.h"

#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

namespace framestest {
namespace {

std::vector<unsigned char> Archived(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.Detach();
}

wxCustomDataObject* Payload(const wxDataFormat& format, const std::vector<unsigned char>& bytes)
{
    auto* data = new wxCustomDataObject(format);
    data->SetData(bytes.size(), bytes.data());
    return data;
}

class AnimationPaste : public DocumentEditingFixture {
protected:
    bool MenuEnabled(int command) const
    {
        m_main->GetMenuBar()->UpdateMenus();
        const wxMenuItem* item = m_main->GetMenuBar()->FindItem(menuids::MenuIdOf(command));
        return item && item->IsEnabled();
    }
    // An item of the Edit menu, chosen with Alt+E and its letter.
    void ChooseFromEditMenu(char letter)
    {
        m_main->Raise();
        Settle();
        wxUIActionSimulator keys;
        keys.Char('e', wxMOD_ALT);
        Settle();
        keys.Char(letter);
        Settle();
    }
};

SERIAL_TEST_F(AnimationPaste, OneAnimationAndAListPasteAsOneUndoStepWithRealInput)
{
    Command(ID_EDIT_CREATE_TEXT);
    C3DObject* text = m_doc->GetSelection();
    ASSERT_NE(text, nullptr);
    Command(PropertyBar::kApplyId);
    const int letters = text->GetChildCount();
    ASSERT_GT(letters, 0);

    // Another program's clipboard with both formats: one rotation, and a list of a
    // translation and a rotation.
    CRotationAnimation single;
    CAnimationList list;
    CTranslationAnimation move;
    CRotationAnimation turn;
    list.AddTail(&move);
    list.AddTail(&turn);
    auto* both = new wxDataObjectComposite;
    both->Add(Payload(CKorvaneDoc::GetAnimationClipboardFormat(), Archived([&](CArchive& ar) { ar.WriteObject(&single); })));
    both->Add(Payload(CKorvaneDoc::GetAnimationListClipboardFormat(), Archived([&](CArchive& ar) { list.Serialize(ar); })));
    list.RemoveAll();
    {
        wxClipboardLocker lock;
        ASSERT_TRUE(!!lock);
        ASSERT_TRUE(wxTheClipboard->SetData(both));
    }

    ASSERT_EQ(m_main->SetEditorMode(CMainFrame::modeAnimation), 1);
    ASSERT_TRUE(test::PumpUntil([&] { return MenuEnabled(ID_ANIMATION_PASTE); }));
    const auto count = [&] { return text->GetAnimationSet().GetAnimationList()->GetCount(); };
    ASSERT_EQ(count(), 0);

    ChooseFromEditMenu('p');
    ASSERT_TRUE(test::PumpUntil([&] { return count() == 3; })) << count();
    EXPECT_TRUE(m_doc->IsModified());

    ChooseFromEditMenu('u');
    EXPECT_TRUE(test::PumpUntil([&] { return count() == 0; })) << "one Undo left " << count() << " animations";
    EXPECT_FALSE(text->IsDeleted()) << "the Undo took back the paste alone";
    EXPECT_EQ(text->GetChildCount(), letters);
    wxTheClipboard->Clear();
}

} // namespace
} // namespace framestest
