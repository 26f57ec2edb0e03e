// The engine library's load and unload steps. The font list is constructed
// before the module object and so destroyed after it: loading makes the empty
// list, then the tessellation mutex; unloading deletes every face of the list,
// then closes the mutex, then the list itself goes.
#include "font/FontList.h"
#include "glyph/CGlyph.h"

#include <mutex>

namespace {

CFontDataList g_fontList(10);

struct EngineModule {
    EngineModule() { CGlyph::TessellationMutex = new std::recursive_mutex; }
    ~EngineModule()
    {
        g_fontList.RemoveAndDeleteAll();
        delete CGlyph::TessellationMutex;
        CGlyph::TessellationMutex = nullptr;
    }
};

EngineModule g_engineModule;

} // namespace

extern "C" CFontDataList* GetFontDataList()
{
    return &g_fontList;
}
