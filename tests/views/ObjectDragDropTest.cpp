// Objects dragged between documents in the scene editor: what the view offers a drag of
// another document's object, the drop that adds it, a payload that does not read, and the
// object that leaves its document when a drag out ends as a move, and a real drag by the
// pointer from one document's view to another's.
#include "views/ViewFixture.h"

#include "document/CKorvaneServerItem.h"
#include "views/CKVEditView.h"
#include "views/ViewDropTarget.h"

#include "support/RealPointer.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "text/CStringObject.h"

#include <wx/glcanvas.h>

namespace {

// A drag offering one format with its payload.
class OfferedData : public ViewDropData {
public:
    OfferedData(const wxDataFormat& format, std::vector<std::uint8_t> bytes)
        : m_format(format), m_bytes(std::move(bytes))
    {
    }
    bool Offers(const wxDataFormat& format) const override { return format == m_format; }
    bool Read(const wxDataFormat& format, std::vector<std::uint8_t>* bytes) override
    {
        if (format != m_format)
            return false;
        *bytes = m_bytes;
        return true;
    }

private:
    wxDataFormat m_format;
    std::vector<std::uint8_t> m_bytes;
};

class ObjectDragDrop : public viewstest::ViewFixture {
protected:
    CKVEditView* View() { return static_cast<CKVEditView*>(m_view); }
    int ChildCount() { return m_doc->GetScene()->GetChildCount(); }
};

} // namespace

TEST_F(ObjectDragDrop, AnotherDocumentsObjectIsMovedOrCopiedIn)
{
    // The object comes from another document.
    CKorvaneDoc other;
    auto* text = new CStringObject(*static_cast<CStringObject*>(m_texts[0]));
    text->SetName("other");
    other.GetScene()->AddChild(text);
    OfferedData data(CKorvaneDoc::GetImageClipboardFormat(), CKorvaneServerItem::ObjectPayload(text));

    const wxPoint point(kWidth / 2, kHeight / 2);
    EXPECT_EQ(View()->OnDragEnter(data, 0, point), wxDragMove);
    EXPECT_EQ(View()->OnDragOver(data, dropKeyControl, point), wxDragCopy);
    m_doc->Modify(false);
    EXPECT_TRUE(View()->OnDrop(data, wxDragMove, point));
    ASSERT_EQ(ChildCount(), 3);
    C3DObject* dropped = m_doc->GetScene()->GetTailChild();
    EXPECT_EQ(dropped->GetName(), "other");
    EXPECT_EQ(m_doc->GetSelection(), dropped);
    EXPECT_TRUE(m_doc->IsModified());
    // Undo takes the drop back.
    wxCommandEvent undo(wxEVT_MENU, 57643);
    m_doc->ProcessEvent(undo);
    EXPECT_TRUE(dropped->IsDeleted());
}

TEST_F(ObjectDragDrop, OwnObjectsPayloadsThatDoNotReadAndOtherFormatsAreNoDrop)
{
    const wxPoint point(kWidth / 2, kHeight / 2);
    auto payload = CKorvaneServerItem::ObjectPayload(m_texts[1]);
    OfferedData own(CKorvaneDoc::GetImageClipboardFormat(), payload);
    m_doc->Flags() |= CKorvaneDoc::kDragSource;
    EXPECT_EQ(View()->OnDragEnter(own, 0, point), wxDragNone);
    EXPECT_EQ(View()->OnDragOver(own, 0, point), wxDragNone);
    EXPECT_FALSE(View()->OnDrop(own, wxDragMove, point));
    m_doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kDragSource);

    payload.resize(payload.size() / 2);
    OfferedData damaged(CKorvaneDoc::GetImageClipboardFormat(), payload);
    EXPECT_EQ(View()->OnDragEnter(damaged, 0, point), wxDragMove);
    // Refused, so that a source that moved it keeps it.
    EXPECT_FALSE(View()->OnDrop(damaged, wxDragMove, point));

    OfferedData unknown(wxDataFormat("Something Else"), {1, 2, 3});
    EXPECT_EQ(View()->OnDragEnter(unknown, 0, point), wxDragNone);
    EXPECT_FALSE(View()->OnDrop(unknown, wxDragCopy, point));
    EXPECT_EQ(ChildCount(), 2);
    EXPECT_TRUE(m_doc->GetUndoStack()->IsEmpty());
}

TEST_F(ObjectDragDrop, AnObjectMovedOutLeavesItsDocumentAsOneUndoableStep)
{
    // Copied out or not dropped: it stays, and nothing is recorded.
    View()->FinishObjectDrag(m_texts[0], wxDragCopy);
    EXPECT_FALSE(m_texts[0]->IsDeleted());
    View()->FinishObjectDrag(m_texts[0], wxDragNone);
    EXPECT_FALSE(m_texts[0]->IsDeleted());
    EXPECT_TRUE(m_doc->GetUndoStack()->IsEmpty());
    EXPECT_FALSE(m_doc->IsModified());

    // Moved out: a selected object leaves through the selection, an unselected one alone;
    // each is one step of the undo stack and the document is changed.
    m_doc->SelectObject(m_texts[0]);
    m_doc->Flags() |= CKorvaneDoc::kDragSource;
    View()->FinishObjectDrag(m_texts[0], wxDragMove);
    EXPECT_TRUE(m_texts[0]->IsDeleted());
    EXPECT_EQ(m_doc->GetSelection(), nullptr);
    EXPECT_FALSE(m_doc->GetFlags() & CKorvaneDoc::kDragSource);
    EXPECT_TRUE(m_doc->IsModified());
    const int afterFirst = m_doc->GetUndoStack()->GetCount();
    EXPECT_GT(afterFirst, 0);
    m_doc->Modify(false);
    View()->FinishObjectDrag(m_texts[1], wxDragMove);
    EXPECT_TRUE(m_texts[1]->IsDeleted());
    EXPECT_TRUE(m_doc->IsModified());

    // One Undo brings back the last one moved, the next the first.
    wxCommandEvent undo(wxEVT_MENU, 57643);
    m_doc->ProcessEvent(undo);
    EXPECT_FALSE(m_texts[1]->IsDeleted());
    EXPECT_TRUE(m_texts[0]->IsDeleted());
    EXPECT_EQ(m_doc->GetUndoStack()->GetCount(), afterFirst);
    m_doc->ProcessEvent(undo);
    EXPECT_FALSE(m_texts[0]->IsDeleted());
    EXPECT_TRUE(m_doc->GetUndoStack()->IsEmpty());
}

// The real pointer drags a text out of one document's scene editor (drag and drop turned
// on there) and drops it on another document's: the toolkit carries the "Korvane Image"
// from one view to the other, the text arrives selected in the second document and, a
// move, leaves the first.
SERIAL_TEST_F(ObjectDragDrop, ATextDraggedToAnotherDocumentsViewMovesThereWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is missing";
    auto* docTemplate = static_cast<viewstest::FrameTemplate*>(m_doc->GetDocumentTemplate());
    auto* otherFrame = new wxFrame(nullptr, wxID_ANY, "Other");
    otherFrame->SetClientSize(kWidth, kHeight);
    auto* other = new CKorvaneDoc;
    other->SetDocumentTemplate(docTemplate);
    docTemplate->m_frame = otherFrame;
    auto* otherView = static_cast<CKVEditView*>(docTemplate->CreateView(other));
    ASSERT_NE(otherView, nullptr);
    m_frame->Move(0, 0);
    otherFrame->Move(kWidth + 40, 0);
    otherFrame->Show();
    wxGLCanvas* target = otherView->GetCanvas();
    ASSERT_TRUE(test::PumpUntil([&] { return target->IsShownOnScreen() && target->GetClientSize() == wxSize(kWidth, kHeight); }));
    test::Settle(std::chrono::milliseconds(200));
    const int before = other->GetScene()->GetChildCount();

    Command(CKVEditView::ID_ENABLE_DRAG_DROP);
    ASSERT_TRUE(Checked(CKVEditView::ID_ENABLE_DRAG_DROP));
    const wxPoint from = m_view->GetCanvas()->ClientToScreen(OnLetters(0));
    const wxPoint to = target->ClientToScreen(wxPoint(kWidth / 2, kHeight / 2));
    test::RealDrag drag(from, to, 10);
    const bool dropped = test::PumpUntil([&] { return other->GetScene()->GetChildCount() == before + 1; });
    drag.Finish();

    ASSERT_TRUE(dropped) << "the text reached the other document";
    C3DObject* arrived = other->GetScene()->GetTailChild();
    EXPECT_EQ(arrived->GetName(), "Kv");
    EXPECT_EQ(other->GetSelection(), arrived);
    EXPECT_TRUE(other->IsModified());
    EXPECT_TRUE(test::PumpUntil([&] { return m_texts[0]->IsDeleted(); })) << "moved, so it left its document";
    EXPECT_FALSE(m_texts[1]->IsDeleted());
    EXPECT_FALSE(m_doc->GetFlags() & CKorvaneDoc::kDragSource);
    EXPECT_TRUE(m_doc->IsModified());

    // Edit > Undo in the first document brings the text back there.
    m_frame->Raise();
    m_view->GetCanvas()->SetFocus();
    Command(57643);
    EXPECT_FALSE(m_texts[0]->IsDeleted()) << "Undo brings the moved text back";
    EXPECT_EQ(other->GetScene()->GetChildCount(), before + 1) << "the other document keeps its copy";

    other->Modify(false);
    delete otherView;
    otherFrame->Destroy();
    test::Settle(std::chrono::milliseconds(100));
}

namespace {

// Another program's drop target for "Korvane Image" that offers a move, asks for the
// data and then refuses what it got.
class RefusingTarget : public wxDropTarget {
public:
    RefusingTarget() : wxDropTarget(new wxCustomDataObject(CKorvaneDoc::GetImageClipboardFormat())) {}
    wxDragResult OnEnter(wxCoord, wxCoord, wxDragResult) override { return wxDragMove; }
    wxDragResult OnDragOver(wxCoord, wxCoord, wxDragResult) override { return wxDragMove; }
    wxDragResult OnData(wxCoord, wxCoord, wxDragResult) override
    {
        received = GetData();
        return wxDragNone;
    }
    bool received = false;
};

} // namespace

// The real pointer drags a text about 100 pixels inside its own view with drag and drop
// turned on: a document's own object dropped on itself is no drop, so the text stays
// where it was, undeleted, and nothing lands on the undo stack. Then the text is dragged
// onto a window that takes the data but refuses it: what was not moved stays as well.
SERIAL_TEST_F(ObjectDragDrop, ADragThatMovesNothingDeletesNothingWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is missing";
    m_frame->Move(0, 0);
    test::Settle(std::chrono::milliseconds(200));
    Command(CKVEditView::ID_ENABLE_DRAG_DROP);
    ASSERT_TRUE(Checked(CKVEditView::ID_ENABLE_DRAG_DROP));
    const int undo = m_doc->GetUndoStack()->GetCount();
    const CVector start = m_texts[0]->GetTranslation();
    const wxPoint from = m_view->GetCanvas()->ClientToScreen(OnLetters(0));
    {
        // The drag runs in the toolkit's loop inside the press: events are handled for
        // as long as the pointer moves.
        test::RealDrag drag(from, from + wxPoint(100, 0), 10);
        test::Settle(std::chrono::milliseconds(3000));
        drag.Finish();
    }
    EXPECT_TRUE(test::PumpUntil([&] { return !(m_doc->GetFlags() & CKorvaneDoc::kDragSource); }));
    test::Settle(std::chrono::milliseconds(200));
    EXPECT_FALSE(m_texts[0]->IsDeleted()) << "dropped on its own view, the text stays";
    EXPECT_EQ(m_texts[0]->GetTranslation().x, start.x);
    EXPECT_EQ(m_doc->GetScene()->GetChildCount(), 2);
    EXPECT_EQ(m_doc->GetUndoStack()->GetCount(), undo);

    auto* otherFrame = new wxFrame(nullptr, wxID_ANY, "Refusing");
    otherFrame->SetClientSize(kWidth, kHeight);
    otherFrame->Move(kWidth + 40, 0);
    auto* panel = new wxWindow(otherFrame, wxID_ANY);
    auto* target = new RefusingTarget;
    panel->SetDropTarget(target);
    otherFrame->Show();
    ASSERT_TRUE(test::PumpUntil([&] { return panel->IsShownOnScreen() && panel->GetClientSize().x > 0; }));
    test::Settle(std::chrono::milliseconds(200));
    {
        // The other text, so that this drag shows its own fault.
        const wxPoint second = m_view->GetCanvas()->ClientToScreen(OnLetters(1));
        const wxPoint to = panel->ClientToScreen(wxPoint(panel->GetClientSize().x / 2, panel->GetClientSize().y / 2));
        test::RealDrag drag(second, to, 10);
        EXPECT_TRUE(test::PumpUntil([&] { return target->received; })) << "the other window asked for the data";
        drag.Finish();
    }
    EXPECT_TRUE(test::PumpUntil([&] { return !(m_doc->GetFlags() & CKorvaneDoc::kDragSource); }));
    test::Settle(std::chrono::milliseconds(200));
    EXPECT_FALSE(m_texts[1]->IsDeleted()) << "refused by the target, the text was not moved";
    EXPECT_EQ(m_doc->GetUndoStack()->GetCount(), undo);
    otherFrame->Destroy();
    test::Settle(std::chrono::milliseconds(100));
}
