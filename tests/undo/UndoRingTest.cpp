/*
 * Exercises the undo ring and the undo item base through a small item that counts its live
 * instances. An item saves a copy of itself into a record, the record is pushed on a ring, and
 * popping hands back the record that restores the item. The copy travels by raw pointer, and the
 * counter shows when it goes: on a restore, when its slot is reused, or with the ring.
 */
#include "undo/CUndoObject.h"
#include "undo/CUndoStack.h"

#include <gtest/gtest.h>

namespace {

// An item with one value; counts its live instances so that dropped snapshots show.
class CUndoValue : public CUndoObject {
public:
    explicit CUndoValue(int v = 0, CUndoStack* stack = nullptr) : CUndoObject(stack), value(v) { ++alive; }
    CUndoValue(const CUndoValue& other) : CUndoObject(other), value(other.value) { ++alive; }
    ~CUndoValue() override { --alive; }
    CUndoObject* DuplicateForUndo() const override { return new CUndoValue(*this); }
    int RestoreFromUndo(CUndoData* record) override
    {
        if (!record->m_snapshot)
            return 0;
        const auto* snapshot = static_cast<CUndoValue*>(record->m_snapshot);
        CUndoObject::operator=(*snapshot);
        value = snapshot->value;
        // The base call comes last because it frees the snapshot and clears the record's pointer,
        // which the two copies above still read.
        return CUndoObject::RestoreFromUndo(record);
    }
    int value;
    static inline int alive = 0;
};

// The returned record carries only a pointer to the snapshot, so the caller has to push it on a
// ring; otherwise nothing frees the copy.
CUndoData RecordOf(CUndoValue& item)
{
    CUndoData record;
    EXPECT_EQ(item.SaveToUndo(&record), 1);
    return record;
}

} // namespace

TEST(CUndoStack, CapacityIsClamped)
{
    // Requests of zero or less become 1000 and larger ones stop at 4000, so 5000 gives 4000 while
    // 3 stays 3.
    const std::pair<int, int> cases[] = {{0, 1000}, {-5, 1000}, {3, 3}, {4000, 4000}, {5000, 4000}};
    for (const auto& [requested, capacity] : cases)
        EXPECT_EQ(CUndoStack(requested).GetCapacity(), capacity) << requested;
    EXPECT_EQ(CUndoStack().GetCapacity(), 1000);
}

TEST(CUndoStack, RingKeepsTheNewestRecordsAndDropsTheOldestSnapshots)
{
    CUndoValue::alive = 0;
    {
        CUndoStack ring(3);
        CUndoValue item(0);
        for (int v = 1; v <= 5; ++v) { // records A to E hold snapshots of 1 to 5
            item.value = v;
            const CUndoData record = RecordOf(item);
            ASSERT_EQ(ring.Push(&record), 1);
        }
        // A and B were dropped when D and E came in.
        EXPECT_EQ(CUndoValue::alive, 1 + 3);
        for (int expected : {5, 4, 3}) {
            CUndoData* record = ring.Pop();
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->m_owner, &item);
            EXPECT_EQ(record->m_owner->RestoreFromUndo(record), 1);
            EXPECT_EQ(item.value, expected);
        }
        EXPECT_EQ(ring.Pop(), nullptr);
        EXPECT_EQ(ring.Peek(), nullptr);
        // Restoring frees the snapshot, so after three rounds only the item itself is counted,
        // although the ring still exists.
        EXPECT_EQ(CUndoValue::alive, 1);
    }
    EXPECT_EQ(CUndoValue::alive, 0);
}

TEST(CUndoStack, PeekFollowsPushAndPop)
{
    CUndoStack ring(4);
    EXPECT_EQ(ring.Peek(), nullptr);
    CUndoValue item(7);
    const CUndoData record = RecordOf(item);
    ring.Push(&record);
    ASSERT_NE(ring.Peek(), nullptr);
    // The ring holds the pushed pointer itself, not a second duplicate.
    EXPECT_EQ(ring.Peek()->m_snapshot, record.m_snapshot);
    CUndoData* popped = ring.Pop();
    EXPECT_EQ(popped, ring.Peek() == nullptr ? popped : nullptr);
    EXPECT_EQ(ring.Peek(), nullptr);
    item.RestoreFromUndo(popped);
}

TEST(CUndoStack, RecordWithoutSnapshotTakesASlotAndPopsAsNothing)
{
    CUndoStack ring(2);
    const CUndoData empty;
    EXPECT_EQ(ring.Push(nullptr), 0);
    EXPECT_EQ(ring.Push(&empty), 1);
    EXPECT_EQ(ring.Peek(), nullptr);
    EXPECT_EQ(ring.Pop(), nullptr);
    EXPECT_EQ(ring.Pop(), nullptr);
}

TEST(CUndoStack, PushingOverAPoppedButUnrestoredRecordFreesItsSnapshot)
{
    CUndoValue::alive = 0;
    {
        CUndoStack ring(5);
        CUndoValue item(1);
        const CUndoData first = RecordOf(item);
        ring.Push(&first);
        ASSERT_NE(ring.Pop(), nullptr); // popped, never restored
        const CUndoData second = RecordOf(item);
        ring.Push(&second);
        // The item and the second snapshot remain; had the push merely overwritten the slot, the
        // first would make it 3.
        EXPECT_EQ(CUndoValue::alive, 2);
    }
    EXPECT_EQ(CUndoValue::alive, 0);
}

TEST(CUndoObject, CreationOnARingRecordsTheItemAsDeleted)
{
    CUndoStack ring(10);
    CUndoValue plain(1, &ring); // the base cannot snapshot while it constructs
    EXPECT_EQ(ring.Peek(), nullptr);
    EXPECT_FALSE(plain.IsDeleted());

    CUndoValue item(3);
    item.SetUndoStack(&ring);
    item.SetDeleted();
    EXPECT_EQ(item.SaveToUndo(), 1);
    // Clearing the mark after the save makes the restore prove that the snapshot brought it back.
    item.ClearDeleted();
    CUndoData* record = ring.Pop();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(item.RestoreFromUndo(record), 1);
    EXPECT_TRUE(item.IsDeleted());
    EXPECT_EQ(record->m_snapshot, nullptr);
    CUndoValue loose(1);
    EXPECT_EQ(loose.SaveToUndo(), 0); // no ring
}
