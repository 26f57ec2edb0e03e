#include "text/CStringObject.h"

#include "font/CFontData.h"
#include "fonts/Utf8.h"
#include "material/CMaterialCategoryList.h"
#include "material/CSurfaceMaterial.h"
#include "math/VersionWord.h"
#include "object/EngineStrings.h"
#include "system/UsableCores.h"
#include "text/CCharacterObject.h"
#include "progress/WorkProgress.h"
#include "text/CharacterMeshReading.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

KV_IMPLEMENT_SERIAL(CStringObject, CTextObject, 1)

namespace {

constexpr unsigned kDefaultMaterial = 21222;

// The first character after slot i; nullptr when none follows.
CCharacterObject* NextCharacter(const std::vector<CCharacterObject*>& slots, std::size_t i)
{
    for (++i; i < slots.size(); ++i)
        if (slots[i])
            return slots[i];
    return nullptr;
}
constexpr unsigned kSurfaceNames[] = {21227, 21228, 21229};  // "All Faces", "All Corners", "All Edges"
constexpr unsigned kConstructing = 21244;

double SignOf(double v)
{
    return v < 0.0 ? -1.0 : 1.0;
}

// Where a line of that width starts under a justification, the anchor being x = 0.
double LineStart(int justification, double width)
{
    return justification == CTextObject::LeftJustify     ? 0.0
           : justification == CTextObject::CenterJustify ? -width / 2
                                                         : -width;
}

} // namespace

CStringObject::CStringObject()
{
    CMaterial* material = GetMaterialCategoryList()->FindMaterial(LoadEngineString(kDefaultMaterial));
    for (unsigned name : kSurfaceNames)
        GetSurfaceMaterials().Add(new CSurfaceMaterial(LoadEngineString(name), material));
    SetEditable();
    SetShadowObject();
}

CStringObject::~CStringObject()
{
    ClearUndo();
}

void CStringObject::EndLine(C3DObject* lineStart, double width, const C3DObject* nextLineStart)
{
    const double shift = LineStart(GetJustification(), width);
    POSITION position = m_children.Find(lineStart);
    while (position) {
        C3DObject* child = m_children.GetNext(position);
        if (child == nextLineStart)
            break;
        child->Translate(CVector(shift, 0.0, 0.0));
    }
}

int CStringObject::ConstructObjectGeometry(WorkProgress* progress)
{
    if (!IsGeometryInvalid())
        return 1;
    const CVector size = GetSize();
    const double characterGap = GetInterCharacterSpacing() * SignOf(size.x);
    const double lineGap = GetInterLineSpacing() * SignOf(size.y);
    // The text's characters, each with its own bytes.
    std::u32string text;
    std::vector<std::string> characters;
    const std::string& name = GetName();
    for (std::size_t position = 0; position < name.size();) {
        const std::size_t start = position;
        text += platform::NextCodePoint(name, position);
        characters.push_back(name.substr(start, position - start));
    }
    const int n = int(text.size());
    if (progress)
        progress->BeginProgressStep(LoadEngineString(kConstructing), n);

    // One slot per code point: its character, or none for a line break and for the
    // line feed a break swallows, reusing the children of the last layout.
    std::vector<CCharacterObject*> slots(std::size_t(n), nullptr);
    std::vector<char> breaks(std::size_t(n), 0);
    POSITION reuse = m_children.GetHeadPosition();
    for (int i = 0; i < n; ++i) {
        const char32_t c = text[std::size_t(i)];
        if (c == U'\r' || c == U'\n') {
            breaks[std::size_t(i)] = 1;
            if (i + 1 < n && text[std::size_t(i) + 1] == U'\n')
                ++i;
            continue;
        }
        CCharacterObject* character = nullptr;
        if (reuse) {
            character = static_cast<CCharacterObject*>(m_children.GetNext(reuse));
            character->ResetOrientation();
        } else {
            character = new CCharacterObject;
            character->AttachExternalUndoStack(GetExternalUndoStack());
            character->SetAutoDelete();
            character->AddReference();
            AddChild(character);
        }
        character->CopyTextObject(*this);
        character->CopyMaterials(this);
        character->SetName(characters[std::size_t(i)]);
        slots[std::size_t(i)] = character;
    }

    bool stopped = false;
    const std::vector<char> built = ConstructCharacterMeshes(slots, progress, stopped);
    if (stopped)
        return 0;

    double x = 0.0, y = 0.0;
    double widest = 0.0; // the width of the longest line, which spans the block
    C3DObject* lineStart = nullptr;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        CCharacterObject* character = slots[i];
        if (breaks[i]) {
            if (lineStart)
                EndLine(lineStart, x, NextCharacter(slots, i));
            if (std::fabs(x) > std::fabs(widest))
                widest = x;
            y -= lineGap + size.y;
            x = 0.0;
            lineStart = nullptr;
        }
        if (!character)
            continue;
        if (!lineStart)
            lineStart = character;
        if (built[i]) {
            character->ClearBoundsCalculated();
            character->CalculateBounds(0.0);
        }
        character->CenterPivotLocation();
        character->Translate(CVector(x, y, 0.0));
        x += character->GetAdvanceWidth() + characterGap;
    }
    // Children left over from a longer text go.
    std::vector<C3DObject*> unused;
    while (reuse)
        unused.push_back(m_children.GetNext(reuse));
    for (C3DObject* child : unused) {
        RemoveChild(child);
        child->DeleteReference();
    }
    if (lineStart)
        EndLine(lineStart, x);
    if (std::fabs(x) > std::fabs(widest))
        widest = x;

    // Centre the block of lines on y = 0 of the string's own space: the bounds before
    // the string's own transform, so that where the string stands does not move its lines.
    CalculateBounds(0.0);
    const double minimum = GetLocalBoundsMinimum().y;
    const double height = GetLocalBoundsMaximum().y - minimum;
    for (POSITION position = m_children.GetHeadPosition(); position;)
        m_children.GetNext(position)->Translate(CVector(0.0, -(minimum + height / 2), 0.0));
    CalculateBounds(0.0);
    CenterPivotLocation();
    // A new justification moves the lines within the block, not the block: the object
    // moves by as much as the block moved in its own space.
    const int justification = GetJustification();
    if (m_laidOutJustification >= 0 && m_laidOutJustification != justification) {
        const double moved = LineStart(justification, widest) - LineStart(m_laidOutJustification, widest);
        Translate(GetTransform().TransformDirection(CVector(-moved, 0.0, 0.0)));
    }
    m_laidOutJustification = justification;
    ClearGeometryInvalid();
    return 1;
}

std::vector<char> CStringObject::ConstructCharacterMeshes(const std::vector<CCharacterObject*>& slots,
                                                          WorkProgress* progress, bool& stopped)
{
    stopped = false;
    const std::size_t n = slots.size();
    std::vector<char> built(n, 0);
    std::size_t count = 0;
    for (CCharacterObject* character : slots)
        count += character != nullptr;
    // The work in characters of the smoothness the thread share was measured at: a
    // thread more pays only for a share of this much.
    const std::size_t load = count * std::max(GetCurveSmoothness(), 1u);
    const std::size_t threads =
        m_constructionThreads ? std::min<std::size_t>(m_constructionThreads, count)
                              : std::min<std::size_t>(platform::UsableCores(),
                                                      load / (kCharactersPerThread * kThreadShareSmoothness));

    if (threads <= 1) {
        // One face for the whole text, lent to its characters and kept for the next build.
        std::unique_ptr<platform::Font> font = GetFontData() ? GetFontData()->TakeConstructionFont() : nullptr;
        for (std::size_t i = 0; i < n; ++i) {
            if (CCharacterObject* character = slots[i]) {
                character->SetConstructionFont(font.get());
                built[i] = char(character->ConstructMesh(progress));
                character->SetConstructionFont(nullptr);
            }
            if (progress) {
                progress->SetProgressPosition(int(i) + 1);
                if (progress->IsCancelRequested() && i + 1 < n) {
                    stopped = true;
                    break;
                }
            }
        }
        if (GetFontData())
            GetFontData()->KeepConstructionFont(std::move(font));
        return built;
    }

    // This thread and the workers take the characters in turn, each through a face of its
    // own (a face is not shared between threads) and without warnings; this thread shows
    // the progress between its characters and, once none is left, while the workers
    // finish theirs. Any character that failed is built again here, with warnings. A
    // worker the system is slow to start costs no more than its start: the characters it
    // would have taken are taken here, and one that finds none left ends without
    // touching the build, which does not wait for it.
    struct Turns {
        std::atomic<std::size_t> next{0};
        std::size_t done = 0;
        // The characters to wait for: all, or those claimed when the user asked to stop.
        std::size_t stopAt = SIZE_MAX;
        std::mutex mutex;
        std::condition_variable progressed;
    };
    const auto turns = std::make_shared<Turns>();
    const auto build = [this, &slots, &built](const platform::Font* font, std::size_t i) {
        if (CCharacterObject* character = slots[i]) {
            character->SetConstructionFont(font);
            character->SetQuietConstruction(true);
            built[i] = char(character->ConstructMesh(nullptr));
            character->SetQuietConstruction(false);
            character->SetConstructionFont(nullptr);
        }
    };
    // From the first character claimed on; only a claimed character keeps the build
    // waiting, so only after a claim may a worker touch what the build holds.
    const auto work = [this, n, &build](Turns& turns, std::size_t i, bool onThisThread,
                                        WorkProgress* progress) {
        std::unique_ptr<platform::Font> font = GetFontData() ? GetFontData()->TakeConstructionFont() : nullptr;
        for (;;) {
            build(font.get(), i);
            i = turns.next++;
            const bool last = i >= n;
            // The face goes back before the last character is counted: once all are
            // counted, the build may be over, and nothing but `turns` and this call's own
            // values may be touched.
            if (last && GetFontData())
                GetFontData()->KeepConstructionFont(std::move(font));
            std::size_t shown = 0;
            {
                std::lock_guard lock(turns.mutex);
                shown = ++turns.done;
            }
            turns.progressed.notify_one();
            if (onThisThread && progress) {
                progress->SetProgressPosition(int(shown));
                // Asked to stop: no character is claimed any more; this thread gives
                // up the one it has just claimed and the build waits only for those
                // the workers hold. This thread's face goes back as at the end.
                if (!last && progress->IsCancelRequested()) {
                    turns.stopAt = std::min(turns.next.exchange(n), n) - 1;
                    if (GetFontData())
                        GetFontData()->KeepConstructionFont(std::move(font));
                    return;
                }
            }
            if (last)
                return;
        }
    };
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            std::thread([turns, n, &work] {
                if (const std::size_t i = turns->next++; i < n)
                    work(*turns, i, false, nullptr);
            }).detach();
        } catch (const std::system_error&) {
            break; // fewer threads than asked for: those made and this one do the work
        }
    }
    if (const std::size_t i = turns->next++; i < n)
        work(*turns, i, true, progress);
    stopped = turns->stopAt != SIZE_MAX;
    const std::size_t awaited = stopped ? turns->stopAt : n;
    {
        std::unique_lock lock(turns->mutex);
        for (std::size_t shown = turns->done; shown < awaited;) {
            turns->progressed.wait(lock, [&] { return turns->done > shown; });
            shown = turns->done;
            if (progress) {
                lock.unlock();
                progress->SetProgressPosition(int(shown));
                lock.lock();
            }
        }
    }
    if (stopped)
        return built;
    for (std::size_t i = 0; i < n; ++i)
        if (slots[i] && !built[i])
            built[i] = char(slots[i]->ConstructMesh(nullptr));
    return built;
}

int CStringObject::CalculateBounds(double time)
{
    return C3DObject::CalculateBounds(time);
}

int CStringObject::SetAllSurfaceMaterials(CMaterial* material)
{
    C3DObject::SetAllSurfaceMaterials(material);
    for (POSITION position = m_children.GetHeadPosition(); position;)
        m_children.GetNext(position)->SetAllSurfaceMaterials(material);
    return 1;
}

int CStringObject::SetSurfaceIndexMaterial(int index, CMaterial* material)
{
    C3DObject::SetSurfaceIndexMaterial(index, material);
    for (POSITION position = m_children.GetHeadPosition(); position;)
        m_children.GetNext(position)->SetSurfaceIndexMaterial(index, material);
    return 1;
}

int CStringObject::DestroyChildren()
{
    ClearUndo();
    return C3DObject::DestroyChildren();
}

int CStringObject::SaveToUndo()
{
    auto* copy = new CStringObject(*this);
    for (POSITION position = m_children.GetHeadPosition(); position;) {
        C3DObject* child = m_children.GetNext(position);
        child->SaveToUndo();
        child->AddReference();
        copy->GetChildren().AddTail(child);
    }
    m_undoStack.Push(copy);
    SaveToExternalUndo();
    return 1;
}

int CStringObject::RestoreFromUndo()
{
    auto* copy = static_cast<CStringObject*>(m_undoStack.Pop());
    if (!copy)
        return 0;
    C3DObject* const parent = m_parent;
    const std::uint32_t lowFlags = m_flags & 0xFF;
    *this = *copy;
    while (!m_children.IsEmpty()) {
        C3DObject* child = m_children.GetHead();
        RemoveChild(child);
        child->DeleteReference();
    }
    while (!copy->GetChildren().IsEmpty()) {
        C3DObject* child = copy->GetChildren().RemoveTail();
        C3DObjectStack* external = GetExternalUndoStack();
        C3DObject* restored = external && !external->IsEmpty() ? external->Pop() : child;
        restored->AddReference();
        restored->RestoreFromUndo();
        restored->DeleteReference();
        m_children.AddHead(restored);
        restored->SetParent(this);
    }
    delete copy;
    m_parent = parent;
    m_flags = (m_flags & ~std::uint32_t(0xFF)) | lowFlags;
    return 1;
}

int CStringObject::PopUndo()
{
    if (m_undoStack.IsEmpty())
        return 0;
    C3DObjectStack* external = GetExternalUndoStack();
    if (external && external->Peek() == this)
        external->Pop();
    auto* copy = static_cast<CStringObject*>(m_undoStack.Pop());
    while (!copy->GetChildren().IsEmpty()) {
        C3DObject* child = copy->GetChildren().RemoveTail();
        child->PopUndo();
        child->DeleteReference();
    }
    delete copy;
    return 1;
}

int CStringObject::ClearUndo()
{
    if (m_undoStack.IsEmpty())
        return 0;
    while (!m_undoStack.IsEmpty()) {
        auto* copy = static_cast<CStringObject*>(m_undoStack.Pop());
        while (!copy->GetChildren().IsEmpty()) {
            C3DObject* child = copy->GetChildren().RemoveHead();
            child->ClearUndo();
            child->DeleteReference();
        }
        delete copy;
    }
    if (C3DObjectStack* external = GetExternalUndoStack())
        external->RemoveAllOccurances(this);
    return 1;
}

void CStringObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1);
        CTextObject::Serialize(ar);
        return;
    }
    ReadVersionWord(ar, 1);
    // The characters' meshes are built once all are read (or once the reading that holds
    // this text has read everything).
    CharacterMeshReading reading;
    CTextObject::Serialize(ar);
    reading.Finish();
    m_laidOutJustification = GetJustification();
    ClearBoundsCalculated();
}
