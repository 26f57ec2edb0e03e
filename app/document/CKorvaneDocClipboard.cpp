// The document's clipboard: objects as "Korvane Image", one animation as "Korvane
// Animation" and an animation list as "Korvane Animation List", each payload an archive.
// Payloads come from other programs as well as from this one: one that does not read as
// what its format promises is refused and changes nothing.
#include "document/CKorvaneDoc.h"

#include "document/CKorvaneServerItem.h"
#include "document/ClipboardWatch.h"
#include "program/WaitCursor.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "animation/CAnimation.h"
#include "animation/CAnimationList.h"
#include "scene/CCameraObject.h"
#include "scene/CLightObject.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/utils.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace {

std::vector<std::uint8_t> StoreBytes(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    std::vector<unsigned char> bytes = file.Detach();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Runs `read` over the payload; false when the payload does not read.
bool LoadBytes(const std::vector<std::uint8_t>& payload, void* document, const std::function<void(CArchive&)>& read)
{
    try {
        CMemFile file(std::vector<unsigned char>(payload.begin(), payload.end()));
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = document;
        read(ar);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The payload the clipboard holds in that format; none when it holds none.
std::optional<std::vector<std::uint8_t>> ReadClipboard(const wxDataFormat& format)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        return std::nullopt;
    // A question still open (its wait runs the event loop) is not asked again.
    if (wxTheClipboard->IsOpened())
        return std::nullopt;
    wxClipboardLocker lock;
    if (!lock || !wxTheClipboard->IsSupported(format))
        return std::nullopt;
    wxCustomDataObject data(format);
    if (!wxTheClipboard->GetData(data))
        return std::nullopt;
    const auto* bytes = static_cast<const std::uint8_t*>(data.GetData());
    return std::vector<std::uint8_t>(bytes, bytes + data.GetSize());
}

// Puts one payload on the clipboard in one format, replacing what it held.
bool WriteClipboard(const wxDataFormat& format, const std::vector<std::uint8_t>& payload)
{
    if (!wxTheApp || !wxTheApp->IsGUI() || wxTheClipboard->IsOpened())
        return false;
    wxClipboardLocker lock;
    if (!lock)
        return false;
    auto* data = new wxCustomDataObject(format);
    data->SetData(payload.size(), payload.data());
    return wxTheClipboard->SetData(data);
}

} // namespace

bool CKorvaneDoc::ClipboardOffers(const wxDataFormat& format)
{
    // What the clipboard offered at its last change: asked from menu and tool bar
    // updates, this never waits for the clipboard.
    const ClipboardWatch* watch = ClipboardWatch::Get();
    return watch && watch->Offers(format);
}

// ---- Objects ----

void CKorvaneDoc::Copy()
{
    CKorvaneServerItem item(this, m_selection);
    item.CopyToClipboard();
}

void CKorvaneDoc::Cut()
{
    Copy();
    DeleteSelection(1, 1);
}

void CKorvaneDoc::Paste()
{
    {
        const auto cursor = WaitCursor();
        if (const auto payload = ReadClipboard(s_imageFormat))
            PasteObject(*payload);
    }
    SceneChanged();
}

int CKorvaneDoc::PasteObject(const std::vector<std::uint8_t>& payload)
{
    std::unique_ptr<CObject> read;
    if (!LoadBytes(payload, this,
                   [&](CArchive& ar) { read.reset(ar.ReadOwnedObject(KV_RUNTIME_CLASS(C3DObject))); }))
        return 0;
    // Only objects of a scene's content are pasted: a scene root, a camera or a light
    // has its own place in a document and is never a child of the scene.
    if (!read || read->IsKindOf(KV_RUNTIME_CLASS(CSceneObject)) || read->IsKindOf(KV_RUNTIME_CLASS(CCameraObject)) ||
        read->IsKindOf(KV_RUNTIME_CLASS(CLightObject)))
        return 0;
    auto* object = static_cast<C3DObject*>(read.release());
    object->ClearUndoAll();
    AddCreatedObject(object);
    ZoomToOnlyObject();
    return 1;
}

// ---- Animations ----

void CKorvaneDoc::CopyAnimation()
{
    if (!m_selection)
        return;
    if (const CAnimation* animation = GetSelectedTimeLineAnimation()) {
        WriteClipboard(s_animationFormat, StoreBytes([&](CArchive& ar) { ar.WriteObject(animation); }));
        return;
    }
    CAnimationList* list = m_selection->GetAnimationSet().GetAnimationList();
    WriteClipboard(s_animationListFormat, StoreBytes([&](CArchive& ar) { list->Serialize(ar); }));
}

void CKorvaneDoc::PasteAnimation()
{
    {
        const auto cursor = WaitCursor();
        // A clipboard may offer one animation and a list at once: both are pasted, as
        // one edit that one Undo takes back.
        CAnimationList scratch;
        if (const auto payload = ReadClipboard(s_animationFormat))
            ReadAnimationPayload(*payload, false, scratch);
        if (const auto payload = ReadClipboard(s_animationListFormat))
            ReadAnimationPayload(*payload, true, scratch);
        AppendAnimations(scratch);
    }
    UpdateAllViews();
    SetModified(true, true);
    m_flags |= kSettingsChanged;
}

bool CKorvaneDoc::ReadAnimationPayload(const std::vector<std::uint8_t>& payload, bool list, CAnimationList& scratch)
{
    CAnimationList read;
    // The list owns nothing: what it read is handed on or deleted here.
    const bool readable = LoadBytes(payload, this, [&](CArchive& ar) {
        if (list) {
            read.Serialize(ar);
        } else if (CObject* object = ar.ReadOwnedObject(KV_RUNTIME_CLASS(CAnimation))) {
            read.AddTail(static_cast<CAnimation*>(object));
        }
    });
    while (!read.IsEmpty()) {
        CAnimation* animation = read.RemoveHead();
        if (readable)
            scratch.AddTail(animation);
        else
            delete animation;
    }
    return readable;
}

void CKorvaneDoc::AppendAnimations(CAnimationList& scratch)
{
    if (!scratch.IsEmpty() && m_selection) {
        // Undo takes the pasted animations away again.
        m_selection->SaveToUndo();
        while (!scratch.IsEmpty())
            AddAnimationToSelection(scratch.RemoveHead());
    }
    while (!scratch.IsEmpty())
        delete scratch.RemoveHead();
}

int CKorvaneDoc::PasteAnimationPayload(const std::vector<std::uint8_t>& payload, bool list)
{
    CAnimationList scratch;
    const bool pasted = ReadAnimationPayload(payload, list, scratch) && m_selection;
    AppendAnimations(scratch);
    return pasted ? 1 : 0;
}
