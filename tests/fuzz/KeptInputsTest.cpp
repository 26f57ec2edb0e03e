// Every input that ever made a reader fail, kept under fixtures/fuzz/<reader>/, replayed
// through the same driver as the fuzz target of that reader. Each file is a test.
#include "ReaderDrivers.h"
#include "TestBuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct KeptInput {
    std::string reader;
    fs::path file;
};

// Gathers the inputs reader by reader, in the order of AllReaders and by path within each reader.
std::vector<KeptInput> AllKeptInputs()
{
    std::vector<KeptInput> inputs;
    const fs::path root = fs::path(KORVANE_FIXTURES) / "fuzz";
    for (const fuzzdrive::Reader& reader : fuzzdrive::AllReaders()) {
        const fs::path folder = root / std::string(reader.name);
        // A reader that has no kept inputs needs no folder. The opposite case, a folder without a
        // reader, is caught by EveryFolderNamesAReader.
        if (!fs::is_directory(folder))
            continue;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        // A directory iterator gives its entries in no fixed order; sorting keeps the order of the
        // tests the same from run to run and between machines.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
            inputs.push_back({std::string(reader.name), file});
    }
    return inputs;
}

// Test names may hold only letters, digits and underscores, so "gif-huge-frame.bin" of the reader
// "picture" becomes "picture_gif_huge_frame". Names must also be unique: two files of one reader
// may not differ only in punctuation or extension.
std::string TestName(const testing::TestParamInfo<KeptInput>& info)
{
    std::string name = info.param.reader + "_" + info.param.file.stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class KeptInputs : public testing::TestWithParam<KeptInput> {};

} // namespace

TEST_P(KeptInputs, ReplayClean)
{
    const KeptInput& input = GetParam();
    std::ifstream in(input.file, std::ios::binary);
    ASSERT_TRUE(in) << input.file;
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    const fuzzdrive::Reader* reader = fuzzdrive::FindReader(input.reader);
    ASSERT_NE(reader, nullptr);
    // There is no expectation on a result: the replay passes when the driver returns without a
    // crash, an escaping exception or a failure of its own.
    reader->drive(bytes.data(), bytes.size());
}

// The folders are read at run time, when the tests are registered, so a file put there becomes a
// test without a change to this code.
INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInputs, testing::ValuesIn(AllKeptInputs()), TestName);

// AllKeptInputs starts from the readers, so a folder with a misspelt name would be passed over in
// silence and its inputs never replayed. Looking up each entry of the root turns that into a
// failure.
TEST(KeptInputs, EveryFolderNamesAReader)
{
    const fs::path root = fs::path(KORVANE_FIXTURES) / "fuzz";
    ASSERT_TRUE(fs::is_directory(root));
    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        EXPECT_NE(fuzzdrive::FindReader(entry.path().filename().string()), nullptr) << entry.path();
}
