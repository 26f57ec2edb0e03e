#pragma once
// A shared library opened at run time, at its first use, rather than with the program: a
// library that a start does not need then costs the start nothing (mapping, relocating and
// running the set-up of it and of the libraries it brings with it).
#include <string>

namespace platform {

class SharedLibrary {
public:
    // Opens the library of that file name (a soname, found as the loader finds linked
    // libraries), its symbols kept to itself.
    explicit SharedLibrary(const std::string& name);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    // Closes the library, unless it is to stay (Keep).
    ~SharedLibrary();

    bool IsOpen() const { return m_handle != nullptr; }
    const std::string& Name() const { return m_name; }
    // Why the library or the last symbol asked for was not found (the loader's words);
    // empty while nothing failed.
    const std::string& Error() const { return m_error; }

    // The symbol's address; nullptr (and Error says why) when it is missing.
    void* Find(const char* symbol);
    // Sets `function` to the symbol's address; false when it is missing.
    template <class Function>
    bool Find(const char* symbol, Function*& function)
    {
        function = reinterpret_cast<Function*>(Find(symbol));
        return function != nullptr;
    }

    // The library stays loaded for the rest of the process, as a linked one does: what
    // it handed out (functions, objects, their set-up) remains valid.
    void Keep() { m_keep = true; }

private:
    std::string m_name;
    void* m_handle = nullptr;
    std::string m_error;
    bool m_keep = false;
};

} // namespace platform
