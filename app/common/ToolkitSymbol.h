#pragma once
// A function of the toolkit under wx (GTK, GDK, GObject), found at run time in the
// libraries the program has loaded already, so that the build needs none of their
// headers. Null when the library or the function is not there.
#include <dlfcn.h>

template <class Function>
Function* ToolkitSymbol(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}
