#include "text/CStringObject.h"

#include "font/CFontData.h"
#include "fonts/Utf8.h"
#include "material/CMaterialCategoryList.h"
#include "material/CSurfaceMaterial.h"
#include "math/VersionWord.h"
#include "object/EngineStrings.h"
#include "text/CCharacterObject.h"
#include "ui/CProgressTextWindow.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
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
    const double shift = ShouldLeftJustify() ? 0.0 : ShouldCenterJustify() ? -width / 2 : -width;
    POSITION position = m_children.Find(lineStart);
    while (position) {
        C3DObject* child = m_children.GetNext(position);
        if (child == nextLineStart)
            break;
        child->Translate(CVector(shift, 0.0, 0.0));
    }
}

int CStringObject::ConstructObjectGeometry(CProgressTextWindow* progress)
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
    if (progress) {
        progress->SetDisplayText(LoadEngineString(kConstructing));
        progress->SetProgressPosition(0);
        progress->SetProgressRange(0, n);
    }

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

    const std::vector<char> built = ConstructCharacterMeshes(slots, progress);

    double x = 0.0, y = 0.0;
    C3DObject* lineStart = nullptr;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        CCharacterObject* character = slots[i];
        if (breaks[i]) {
            if (lineStart)
                EndLine(lineStart, x, NextCharacter(slots, i));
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

    // Centre the block of lines on y = 0.
    CalculateBounds(0.0);
    const double minimum = GetBoundsMinimum().y;
    const double height = GetBoundsMaximum().y - minimum;
    for (POSITION position = m_children.GetHeadPosition(); position;)
        m_children.GetNext(position)->Translate(CVector(0.0, -(minimum + height / 2), 0.0));
    CalculateBounds(0.0);
    CenterPivotLocation();
    ClearGeometryInvalid();
    return 1;
}

std::vector<char> CStringObject::ConstructCharacterMeshes(const std::vector<CCharacterObject*>& slots,
                                                          CProgressTextWindow* progress)
{
    const std::size_t n = slots.size();
    std::vector<char> built(n, 0);
    std::size_t count = 0;
    for (CCharacterObject* character : slots)
        count += character != nullptr;
    unsigned threads = m_constructionThreads ? m_constructionThreads : std::thread::hardware_concurrency();
    threads = unsigned(std::min<std::size_t>(threads, count / kCharactersPerThread));

    if (threads <= 1) {
        // One face for the whole text, lent to its characters and kept for the next build.
        std::unique_ptr<platform::Font> font = GetFontData() ? GetFontData()->TakeConstructionFont() : nullptr;
        for (std::size_t i = 0; i < n; ++i) {
            if (CCharacterObject* character = slots[i]) {
                character->SetConstructionFont(font.get());
                built[i] = char(character->ConstructMesh(progress));
                character->SetConstructionFont(nullptr);
            }
            if (progress)
                progress->SetProgressPosition(int(i) + 1);
        }
        if (GetFontData())
            GetFontData()->KeepConstructionFont(std::move(font));
        return built;
    }

    // Worker threads take the characters in turn, each through a face of its own (a face
    // is not shared between threads) and without warnings; this thread shows the
    // progress, then builds again, with warnings, any character that failed.
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::mutex mutex;
    std::condition_variable progressed;
    const auto work = [&] {
        std::unique_ptr<platform::Font> font = GetFontData() ? GetFontData()->TakeConstructionFont() : nullptr;
        for (std::size_t i = next++; i < n; i = next++) {
            if (CCharacterObject* character = slots[i]) {
                character->SetConstructionFont(font.get());
                character->SetQuietConstruction(true);
                built[i] = char(character->ConstructMesh(nullptr));
                character->SetQuietConstruction(false);
                character->SetConstructionFont(nullptr);
            }
            {
                std::lock_guard lock(mutex);
                ++done;
            }
            progressed.notify_one();
        }
        if (GetFontData())
            GetFontData()->KeepConstructionFont(std::move(font));
    };
    std::vector<std::thread> workers;
    try {
        for (unsigned t = 0; t < threads; ++t)
            workers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads than asked for: those made do the work, or this thread alone.
        if (workers.empty())
            work();
    }
    {
        std::unique_lock lock(mutex);
        for (std::size_t shown = 0; shown < n;) {
            progressed.wait(lock, [&] { return done.load() > shown; });
            shown = done.load();
            if (progress) {
                lock.unlock();
                progress->SetProgressPosition(int(shown));
                lock.lock();
            }
        }
    }
    for (std::thread& worker : workers)
        worker.join();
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
    CTextObject::Serialize(ar);
    ClearBoundsCalculated();
}
