#include "shell/MenuCommandIds.h"

#include <iterator>

namespace menuids {

namespace {

// The blocks of commands above 0x7FFF, each 512 ids long, in the order of their
// stand-ins.
constexpr int kBlockSize = 512;
constexpr int kBlocks[] = {32768, 57344};

} // namespace

int MenuIdOf(int command)
{
    if (command >= 0 && command < 0x7FFF)
        return command;
    for (int block = 0; block < static_cast<int>(std::size(kBlocks)); ++block) {
        const int offset = command - kBlocks[block];
        if (offset >= 0 && offset < kBlockSize)
            return kFirstStandIn + block * kBlockSize + offset;
    }
    return -1;
}

bool IsStandIn(int menuId)
{
    return menuId >= kFirstStandIn && menuId < kFirstStandIn + kStandInCount;
}

int CommandOf(int menuId)
{
    if (!IsStandIn(menuId))
        return menuId;
    const int index = menuId - kFirstStandIn;
    return kBlocks[index / kBlockSize] + index % kBlockSize;
}

} // namespace menuids
