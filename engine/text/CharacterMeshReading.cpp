#include "text/CharacterMeshReading.h"

#include "font/CFontData.h"
#include "fonts/Font.h"
#include "system/IdleCoreMeter.h"
#include "text/CCharacterObject.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace {

// The reading open on this thread, if any.
thread_local CharacterMeshReading* openReading = nullptr;

// The construction fonts one thread has taken, one a face, given back when it is done.
class LentFonts {
public:
    LentFonts() = default;
    LentFonts(const LentFonts&) = delete;
    LentFonts& operator=(const LentFonts&) = delete;
    ~LentFonts()
    {
        for (auto& [face, font] : m_fonts)
            if (font)
                face->KeepConstructionFont(std::move(font));
    }
    // The face's font; nullptr when none opens.
    const platform::Font* Of(const CFontData* face)
    {
        std::unique_ptr<platform::Font>& font = m_fonts[face];
        if (!font)
            font = face->TakeConstructionFont();
        return font.get();
    }

private:
    std::map<const CFontData*, std::unique_ptr<platform::Font>> m_fonts;
};

} // namespace

CharacterMeshReading::CharacterMeshReading(unsigned threads)
    : m_outer(openReading), m_threads(threads), m_gathers(openReading == nullptr)
{
    openReading = this;
}

CharacterMeshReading::~CharacterMeshReading()
{
    if (openReading == this)
        openReading = m_outer;
}

bool CharacterMeshReading::Defer(CCharacterObject* character)
{
    CharacterMeshReading* reading = openReading;
    while (reading && !reading->m_gathers)
        reading = reading->m_outer;
    if (!reading)
        return false;
    reading->m_characters.push_back(character);
    return true;
}

void CharacterMeshReading::Finish()
{
    if (openReading == this)
        openReading = m_outer;
    if (!m_gathers)
        return;
    const std::vector<CCharacterObject*> characters = std::move(m_characters);
    m_characters.clear();

    // Each character takes the kept mesh of its glyph and settings; of those not kept, the
    // first character of each is built, and the others take its mesh once it is kept.
    std::vector<CCharacterObject*> first;
    std::vector<std::string> firstKeys;
    std::vector<CCharacterObject*> later;
    {
        LentFonts fonts;
        std::unordered_map<std::string, std::size_t> firstOfKey;
        for (CCharacterObject* character : characters) {
            const platform::Font* font = nullptr;
            if (character->GetFontData() && character->EmSquare() > 0.0f)
                font = fonts.Of(character->GetFontData());
            if (!font) {
                character->ConstructReadMesh();
                continue;
            }
            std::string key = character->KeptMeshKey(*font);
            if (character->TakeKeptMesh(key))
                continue;
            if (firstOfKey.try_emplace(key, first.size()).second) {
                first.push_back(character);
                firstKeys.push_back(std::move(key));
            } else {
                later.push_back(character);
            }
        }
    }
    std::vector<char> built(first.size(), 0);
    ConstructAtOnce(first, built);
    for (std::size_t i = 0; i < first.size(); ++i)
        if (built[i])
            first[i]->KeepMesh(firstKeys[i]);
    for (CCharacterObject* character : later)
        character->ConstructReadMesh();
}

void CharacterMeshReading::ConstructAtOnce(const std::vector<CCharacterObject*>& characters,
                                           std::vector<char>& built) const
{
    const std::size_t n = characters.size();
    // A thread more only on a core other work leaves idle: the reading waits for the
    // last thread, and one that waits for a core keeps it waiting.
    const std::size_t threads =
        m_threads ? std::min<std::size_t>(m_threads, n)
                  : std::min<std::size_t>(std::size_t(1.0 + platform::IdleCoreMeter::IdleNow()),
                                          (n + kMeshesPerThread - 1) / kMeshesPerThread);
    if (threads <= 1) {
        LentFonts fonts;
        for (std::size_t i = 0; i < n; ++i) {
            characters[i]->SetConstructionFont(fonts.Of(characters[i]->GetFontData()));
            built[i] = char(characters[i]->ConstructMesh(nullptr));
            characters[i]->SetConstructionFont(nullptr);
        }
        return;
    }
    // The threads take the characters in turn, each through fonts of its own (a font is
    // not shared between threads) and without warnings: a character that failed is built
    // again on this thread, with them.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        LentFonts fonts;
        for (std::size_t i = next++; i < n; i = next++) {
            CCharacterObject* character = characters[i];
            character->SetConstructionFont(fonts.Of(character->GetFontData()));
            character->SetQuietConstruction(true);
            built[i] = char(character->ConstructMesh(nullptr));
            character->SetQuietConstruction(false);
            character->SetConstructionFont(nullptr);
        }
    };
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer threads than asked for: those made and this one do the work
        }
    }
    work();
    for (std::thread& worker : workers)
        worker.join();
    for (std::size_t i = 0; i < n; ++i)
        if (!built[i])
            built[i] = char(characters[i]->ConstructMesh(nullptr));
}
