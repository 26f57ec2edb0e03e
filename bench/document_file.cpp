// Documents on disk against the engine's own archive round trip of the same scene.
//   DocumentFile   a document of 2,000 bevelled characters saved as a compound file and
//                  opened again, against its scene stored into an archive in memory and
//                  read back; both sides alternate in each iteration. Counters: each
//                  side's milliseconds and the ratio of the file's time to the archive's.
//   OpenDocument   a document of 20 bevelled texts opened from its file, against reading
//                  the file's bytes (one read into a buffer, as the program's file layer
//                  reads a file); both sides alternate in each iteration, and the kept
//                  glyphs are forgotten before each, as in a program that opens the
//                  document first. Counters: each side's milliseconds, the ratio of the
//                  open's time to the read's, the cores and the load.
#include "document/CKorvaneDoc.h"
#include "dialogs/AppMessageBox.h"

#include "Alternation.h"

#include "afx/CArchive.h"
#include "afx/CFile.h"
#include "afx/CMemFile.h"
#include "font/FontList.h"
#include "text/CStringObject.h"
#include "text/CTextObject.h"

#include <benchmark/benchmark.h>
#include <wx/msgdlg.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

const CFontData* DejaVuSans()
{
    CreateFontList(0, nullptr);
    const POSITION position = GetFontDataList()->FindName("DejaVu Sans");
    return position ? GetFontDataList()->GetAt(position) : nullptr;
}

// 2,000 characters of text, 40 to a line.
std::string LongText()
{
    const std::string words = "Solid letters turn in light ";
    std::string text;
    while (text.size() < 2000) {
        std::string line;
        while (line.size() < 40)
            line += words;
        line.resize(40);
        text += line;
        if (text.size() < 2000)
            text += "\r\n";
    }
    text.resize(2000);
    return text;
}

void DocumentFile(benchmark::State& state)
{
    const CFontData* face = DejaVuSans();
    if (!face) {
        state.SkipWithError("DejaVu Sans not installed");
        return;
    }
    SetMessageBoxAnswerer([](const std::string&, long) { return wxOK; });
    CKorvaneDoc doc;
    auto* text = new CStringObject;
    text->SetFontData(const_cast<CFontData*>(face));
    text->SetCornerStyle(CTextObject::BevelCorners);
    text->SetCornerDepth(0.05f);
    text->SetCurveSmoothness(5);
    text->SetSize(CVector(1.0, 1.0, 0.3));
    text->SetName(LongText());
    text->ConstructObjectGeometry(nullptr);
    doc.GetScene()->AddChild(text);

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvane-bench-document";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "long.kvn").string();

    double file = 0.0;
    double archive = 0.0;
    std::uintmax_t fileBytes = 0;
    std::size_t archiveBytes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const bool saved = doc.DoSave(path, true);
        CKorvaneDoc opened;
        const bool loaded = opened.OnOpenDocument(path);
        const double fileNow = Seconds(start);
        if (!saved || !loaded) {
            state.SkipWithError("the document did not save and open");
            break;
        }
        fileBytes = std::filesystem::file_size(path);

        start = Clock::now();
        CMemFile memory;
        {
            CArchive ar(&memory, CArchive::store);
            doc.GetScene()->Serialize(ar);
            ar.Close();
        }
        memory.SeekToBegin();
        CSceneObject read;
        {
            CArchive ar(&memory, CArchive::load);
            read.Serialize(ar);
        }
        const double archiveNow = Seconds(start);
        archiveBytes = std::size_t(memory.GetLength());

        file += fileNow;
        archive += archiveNow;
        state.SetIterationTime(fileNow + archiveNow);
    }
    const double n = double(state.iterations());
    state.counters["file_ms"] = 1e3 * file / n;
    state.counters["archive_ms"] = 1e3 * archive / n;
    state.counters["ratio"] = archive > 0.0 ? file / archive : 0.0;
    state.counters["file_bytes"] = double(fileBytes);
    state.counters["archive_bytes"] = double(archiveBytes);
    std::filesystem::remove_all(folder);
    SetMessageBoxAnswerer({});
}

// Twenty title lines of a few words each, as a titles document holds them.
const char* const kTitles[] = {
    "Solid letters turn", "Bright light falls", "Korvane titles 3D", "Evening news at six",
    "Opening credits", "Written and directed", "Music by the band", "Produced in winter",
    "Camera and lighting", "Sound recording", "Edited by night", "Special thanks to all",
    "Filmed on location", "Based on a true story", "No animals were harmed", "Copyright reserved",
    "Coming soon to you", "The end of the road", "Chapter twelve begins", "Thanks for watching",
};

void OpenDocument(benchmark::State& state)
{
    const CFontData* face = DejaVuSans();
    if (!face) {
        state.SkipWithError("DejaVu Sans not installed");
        return;
    }
    SetMessageBoxAnswerer([](const std::string&, long) { return wxOK; });
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvane-bench-open";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "titles.kvn").string();
    {
        CKorvaneDoc doc;
        double y = 0.0;
        for (const char* title : kTitles) {
            auto* text = new CStringObject;
            text->SetFontData(const_cast<CFontData*>(face));
            text->SetCornerStyle(CTextObject::BevelCorners);
            text->SetCornerDepth(0.05f);
            text->SetSize(CVector(1.0, 1.0, 0.3));
            text->SetName(title);
            text->ConstructObjectGeometry(nullptr);
            text->Translate(CVector(0.0, y, 0.0));
            y -= 1.2;
            doc.GetScene()->AddChild(text);
        }
        if (!doc.DoSave(path, true)) {
            state.SkipWithError("the document could not be saved");
            std::filesystem::remove_all(folder);
            SetMessageBoxAnswerer({});
            return;
        }
    }
    bool opened = true;
    std::size_t bytesRead = 0;
    const alternation::Pair seconds = alternation::Alternate(
        state, [] { GetFontDataList()->GetGlyphCache().Clear(); },
        [&] {
            CKorvaneDoc doc;
            opened = opened && doc.OnOpenDocument(path);
        },
        [&] {
            // The bytes read as the program's file layer reads a file: its length, then one
            // read into a buffer of that size.
            CFile file(path, CFile::modeRead);
            std::vector<char> bytes(std::size_t(file.GetLength()));
            bytesRead = file.Read(bytes.data(), bytes.size());
            benchmark::DoNotOptimize(bytes.data());
        });
    if (!opened)
        state.SkipWithError("the document did not open");
    alternation::Report(state, seconds, 1.0);
    state.counters["file_bytes"] = double(bytesRead);
    std::filesystem::remove_all(folder);
    SetMessageBoxAnswerer({});
}

} // namespace

BENCHMARK(OpenDocument)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(DocumentFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return alternation::RunBenchmarks(argc, argv);
}
