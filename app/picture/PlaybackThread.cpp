#include "picture/PlaybackThread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>

namespace picture {

namespace {

// A slot without a delay plays at 100 ms a frame.
constexpr std::uint32_t kDefaultDelay = 100;
// The lowest scheduling priority (niceness) of the worker.
constexpr int kLowestPriority = 19;

} // namespace

std::uint32_t SystemPlaybackClock::Ticks()
{
    using namespace std::chrono;
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SystemPlaybackClock::Sleep(std::uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int PlayFrames(int count, int current, bool cyclic, const std::function<int(int)>& delayOf,
               const std::function<void(int)>& present, PlaybackClock& clock, platform::Event& stop)
{
    int a = current;
    if (!cyclic && a == count - 1)
        a = 0;
    for (;;) {
        const std::uint32_t noted = clock.Ticks();
        int c = a + 1;
        if (cyclic) {
            if (c > count - 2)
                c = 0;
        } else if (c >= count) {
            a = count - 1;
            break;
        }
        present(c);
        const std::uint32_t elapsed = clock.Ticks() - noted;
        const int delay = delayOf(c);
        const std::uint32_t wanted = delay == 0 ? kDefaultDelay : std::uint32_t(delay);
        if (elapsed < wanted)
            clock.Sleep(wanted - elapsed);
        a = c;
        if (stop.TryWait())
            break;
    }
    return a;
}

PlaybackThread::~PlaybackThread()
{
    Quit();
}

bool PlaybackThread::Run(Owner owner)
{
    if (m_thread.joinable())
        return false;
    m_owner = std::move(owner);
    m_thread = std::thread([this] { m_result = ThreadProc(); });
    return true;
}

void PlaybackThread::Start()
{
    // Busy from now on, so that a stop that follows at once is not missed.
    m_idle.Reset();
    m_start.Set();
}

void PlaybackThread::Stop()
{
    if (!m_thread.joinable() || m_idle.IsSet())
        return;
    m_stop.Set();
    m_idle.Wait();
    // A stop the worker did not see (it was ending anyway) must not end the next playback.
    m_stop.TryWait();
}

int PlaybackThread::Quit()
{
    if (!m_thread.joinable())
        return 0;
    // A playing worker stops after its frame, then sees the quit.
    m_quit.Set();
    m_stop.Set();
    m_start.Set();
    m_thread.join();
    return m_result;
}

int PlaybackThread::ThreadProc()
{
    // The worker only paints frames that exist: it yields to everything else.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), kLowestPriority);
    m_start.Wait();
    while (!m_quit.TryWait()) {
        m_idle.Reset();
        if (m_owner.framesReady && m_owner.framesReady()) {
            m_playing.store(true, std::memory_order_release);
            const int last = m_owner.play();
            if (m_owner.done)
                m_owner.done(last);
            m_playing.store(false, std::memory_order_release);
        }
        m_idle.Set();
        m_start.Wait();
    }
    return 1;
}

} // namespace picture
