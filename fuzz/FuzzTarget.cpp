// The entry point of one libFuzzer target: the reader named by KORVANE_FUZZ_READER,
// driven as drivers/ReaderDrivers.h describes.
#include "ReaderDrivers.h"

#include <cstdio>
#include <cstdlib>

namespace {

fuzzdrive::Driver TargetDriver()
{
    static const fuzzdrive::Driver driver = [] {
        const fuzzdrive::Reader* reader = fuzzdrive::FindReader(KORVANE_FUZZ_READER);
        if (!reader) {
            std::fprintf(stderr, "no reader named %s\n", KORVANE_FUZZ_READER);
            std::abort();
        }
        return reader->drive;
    }();
    return driver;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TargetDriver()(data, size);
    return 0;
}
