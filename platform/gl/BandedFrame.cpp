/*
 * Splits the drawing of a frame over a fixed set of threads that sleep between frames. Draw
 * publishes the size, callback and output under m_mutex, raises m_frame and sleeps until m_pending
 * falls to 0. Each thread wakes on the new number, readies its context, draws, copies its rows to
 * the output and counts itself off. The threads write separate rows, so the copying needs no lock.
 * Draw is for one caller at a time, since there is one set of published fields.
 */
#include "gl/BandedFrame.h"

#include <GL/gl.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace platform {

BandedFrame::BandedFrame(unsigned bands) : m_workers(std::max(bands, 1u))
{
    // Threads start in the body, once the mutex and conditions are constructed. The vector keeps
    // its size from here on, so the reference each thread holds to its worker stays valid.
    for (unsigned band = 0; band < m_workers.size(); ++band)
        m_workers[band].thread = std::thread([this, band] { Run(band); });
}

BandedFrame::~BandedFrame()
{
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_start.notify_all();
    for (Worker& worker : m_workers)
        worker.thread.join();
}

void BandedFrame::BandRows(unsigned band, int height, int& first, int& end) const
{
    const auto bands = std::int64_t(m_workers.size());
    // One band's end is computed exactly as the next band's start, so rows are neither skipped nor
    // shared: 10 rows in 3 bands give 0-3, 3-6 and 6-10, ends excluded. The product is 64-bit so
    // that it cannot overflow.
    first = int(std::int64_t(height) * band / bands);
    end = int(std::int64_t(height) * (band + 1) / bands);
}

std::vector<pid_t> BandedFrame::ThreadIds()
{
    std::lock_guard lock(m_mutex);
    std::vector<pid_t> ids;
    for (const Worker& worker : m_workers)
        ids.push_back(worker.threadId);
    return ids;
}

double BandedFrame::LongestBandSeconds()
{
    std::lock_guard lock(m_mutex);
    double longest = 0.0;
    for (const Worker& worker : m_workers)
        longest = std::max(longest, worker.seconds);
    return longest;
}

bool BandedFrame::Draw(int width, int height, const std::function<void(unsigned)>& draw,
                       std::vector<std::uint8_t>& frame)
{
    if (width <= 0 || height <= 0)
        return false;
    frame.resize(std::size_t(width) * std::size_t(height) * 4);
    {
        std::unique_lock lock(m_mutex);
        m_width = width;
        m_height = height;
        // Only the address is kept; the callback outlives its use because this call waits for
        // every band.
        m_draw = &draw;
        m_out = frame.data();
        m_pending = unsigned(m_workers.size());
        ++m_frame;
        m_start.notify_all();
        m_done.wait(lock, [&] { return m_pending == 0; });
        m_draw = nullptr;
        m_out = nullptr;
    }
    // Each worker set its flag before counting itself off under the mutex, so it can be read here
    // without the lock.
    return std::all_of(m_workers.begin(), m_workers.end(), [](const Worker& worker) { return worker.ready; });
}

bool BandedFrame::MakeReady(Worker& worker, int width, int height)
{
    // The context is still current on this thread from the last frame, so an unchanged size needs
    // no work.
    if (worker.ready && worker.width == width && worker.height == height)
        return true;
    worker.ready = false;
    if (!worker.context)
        worker.context = OSMesaCreateContextExt(OSMESA_BGRA, 24, 8, 0, nullptr);
    if (!worker.context)
        return false;
    worker.colour.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    if (!OSMesaMakeCurrent(worker.context, worker.colour.data(), GL_UNSIGNED_BYTE, width, height))
        return false;
    // Rows are counted from the bottom, as glReadPixels counts them.
    OSMesaPixelStore(OSMESA_Y_UP, 1);
    worker.width = width;
    worker.height = height;
    worker.ready = true;
    return true;
}

void BandedFrame::Run(unsigned band)
{
    Worker& worker = m_workers[band];
    {
        std::lock_guard lock(m_mutex);
        worker.threadId = gettid();
    }
    std::uint64_t seen = 0;
    for (;;) {
        int width = 0, height = 0;
        const std::function<void(unsigned)>* draw = nullptr;
        std::uint8_t* out = nullptr;
        {
            std::unique_lock lock(m_mutex);
            // Comparing frame numbers means that a start signalled before this thread waits is not
            // missed, and that a spurious wakeup does not draw a frame twice.
            m_start.wait(lock, [&] { return m_ending || m_frame != seen; });
            if (m_ending)
                break;
            seen = m_frame;
            width = m_width;
            height = m_height;
            draw = m_draw;
            out = m_out;
        }
        const auto start = std::chrono::steady_clock::now();
        if (MakeReady(worker, width, height)) {
            int first = 0, end = 0;
            BandRows(band, height, first, end);
            // A context keeps the viewport it was first made current with.
            glViewport(0, 0, width, height);
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, first, width, end - first);
            (*draw)(band);
            // The context's picture is written to its colour buffer when drawing ends.
            glFinish();
            const std::size_t row = std::size_t(width) * 4;
            std::memcpy(out + row * std::size_t(first), worker.colour.data() + row * std::size_t(first),
                        row * std::size_t(end - first));
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::lock_guard lock(m_mutex);
        worker.seconds = seconds;
        // A band whose context failed counts itself off too; otherwise Draw would wait forever.
        if (--m_pending == 0)
            m_done.notify_all();
    }
    if (worker.context) {
        OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
        OSMesaDestroyContext(worker.context);
    }
}

} // namespace platform
