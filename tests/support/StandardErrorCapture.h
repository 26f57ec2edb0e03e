#pragma once
// What this process writes to its standard error, where the toolkit's warnings and
// criticals go, while a capture is held: read back so that a test can require that a
// piece of work wrote nothing there.
#include <cstdio>
#include <string>

namespace test {

class StandardErrorCapture {
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;
    // Ends the capture and gives what was written; what was written also goes on to the
    // standard error, so that nothing is hidden from the test's log.
    std::string Text();

private:
    std::FILE* m_file;
    int m_saved;
    bool m_restored = false;
    bool m_echoed = false;
};

} // namespace test
