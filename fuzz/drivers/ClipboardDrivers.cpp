// Clipboard and drop payloads, which any program on the desktop can offer: pasted into a
// document as the program pastes them, then used (bounds, copied again, undone).
#include "DriverSupport.h"
#include "ReaderDrivers.h"

#include "document/CKorvaneDoc.h"
#include "document/CKorvaneServerItem.h"

#include "animation/CAnimationSet.h"

namespace fuzzdrive {

void DriveClipboard(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const Bytes payload(data + 1, data + size);
    CKorvaneDoc doc;
    auto* target = new C3DObject;
    target->SetName("Target");
    target->SetEditable();
    target->SetDefined();
    doc.GetScene()->AddChild(target);
    target->AttachExternalUndoStack(doc.GetUndoStack());
    const int mode = data[0] % 3;
    if (mode == 0) {
        // "Korvane Image": one object of a scene's content.
        if (!doc.PasteObject(payload)) {
            Require(doc.GetScene()->GetChildCount() == 1 && doc.GetUndoStack()->IsEmpty(),
                    "a refused object payload changed the scene");
            return;
        }
        C3DObject* pasted = doc.GetSelection();
        Require(pasted && pasted != target && doc.GetScene()->GetTailChild() == pasted,
                "a pasted object is not the selected last child");
        doc.GetScene()->CalculateBounds(0.0);
        CKorvaneDoc again;
        Require(again.PasteObject(CKorvaneServerItem::ObjectPayload(pasted)) == 1,
                "a pasted object copied again does not paste");
        doc.Undo();
        Require(pasted->IsDeleted() != 0, "undo left the pasted object in the scene");
        return;
    }
    // "Korvane Animation" (mode 1) and "Korvane Animation List" (mode 2) into the selection.
    doc.SelectObject(target);
    if (!doc.PasteAnimationPayload(payload, mode == 2)) {
        Require(!target->GetAnimationSet().DoesContainAnimations(), "a refused animation payload added animations");
        return;
    }
    CAnimationSet& set = target->GetAnimationSet();
    set.Interpolate(0.5, target);
    const Bytes stored = StoreArchive([&](CArchive& ar) { set.Serialize(ar); });
    CAnimationSet back;
    Require(LoadArchive(stored.data(), stored.size(), [&](CArchive& ar) { back.Serialize(ar); }),
            "pasted animations stored again do not read back");
}

} // namespace fuzzdrive
