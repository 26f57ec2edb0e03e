#pragma once
// A function of the toolkit the program runs on, looked up at run time: the platform
// layer is built without the toolkit's headers. nullptr when the toolkit lacks it.
#include <dlfcn.h>

namespace platform {

template <class Function>
Function* ToolkitFunction(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

} // namespace platform
