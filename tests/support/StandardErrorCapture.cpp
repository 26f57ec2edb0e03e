/*
 * Points the standard error descriptor at a temporary file, then restores the saved descriptor and
 * replays the file there once.
 */
#include "support/StandardErrorCapture.h"

#include <unistd.h>

namespace test {

StandardErrorCapture::StandardErrorCapture() : m_file(std::tmpfile()), m_saved(dup(STDERR_FILENO))
{
    // Text buffered before the capture must still go to the old standard error.
    std::fflush(stderr);
    if (m_file)
        dup2(fileno(m_file), STDERR_FILENO);
}

StandardErrorCapture::~StandardErrorCapture()
{
    // Restores and echoes even when the test never asked for the text.
    Text();
    if (m_file)
        std::fclose(m_file);
    if (m_saved >= 0)
        close(m_saved);
}

std::string StandardErrorCapture::Text()
{
    if (m_saved >= 0 && !m_restored) {
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        m_restored = true;
    }
    std::string text;
    if (m_file) {
        std::rewind(m_file);
        for (int c; (c = std::fgetc(m_file)) != EOF;)
            text += char(c);
    }
    if (!m_echoed) {
        std::fputs(text.c_str(), stderr);
        m_echoed = true;
    }
    return text;
}

} // namespace test
