#pragma once
// A frame drawn in horizontal bands at once, each band by its own off-screen OpenGL
// context on its own thread, so that the work the renderer does on the thread that
// calls OpenGL (transforming corners, clipping, setting up and binning triangles) is
// spread over several cores. Every band's context is as large as the frame: a band draws
// with the frame's own viewport and matrices, with the scissor test on over its rows,
// so each of its pixels gets exactly the fragments it gets when the frame is drawn whole.
// The threads and contexts are made on first use and kept until the frame is destroyed.
#include <GL/osmesa.h>
#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class BandedFrame {
public:
    // `bands` threads (at least one), started at once; their contexts are made by the
    // first frame.
    explicit BandedFrame(unsigned bands);
    // Waits for the threads to end; their contexts end with them.
    ~BandedFrame();
    BandedFrame(const BandedFrame&) = delete;
    BandedFrame& operator=(const BandedFrame&) = delete;

    unsigned Bands() const { return unsigned(m_workers.size()); }
    // The system's ids of the bands' threads, band by band: the threads this frame started
    // and ends. An id is 0 until its thread has started; every one is known once Draw has
    // returned.
    std::vector<pid_t> ThreadIds();
    // The longest time one band took over the last frame drawn, in seconds: its drawing,
    // the wait for its renderer and the copy of its rows.
    double LongestBandSeconds();
    // The rows of band `band` of a frame `height` rows high, counted from the bottom:
    // from `first` up to `end`.
    void BandRows(unsigned band, int height, int& first, int& end) const;

    // Draws a width x height frame: `draw(band)` runs on each band's thread with the band's
    // context current, cleared of nothing, its viewport over the whole frame and the
    // scissor test on over the band's rows,
    // and the call returns once every band is drawn. The bands' rows are written to
    // `frame` as BGRA (alpha as the band's context holds it), bottom row first, `frame`
    // taking the frame's size. False when a band's context could not be made or made
    // current: the frame is then not whole.
    bool Draw(int width, int height, const std::function<void(unsigned band)>& draw,
              std::vector<std::uint8_t>& frame);

private:
    struct Worker {
        std::thread thread;
        OSMesaContext context = nullptr;
        std::vector<std::uint8_t> colour; // the context's colour buffer, BGRA
        int width = 0;
        int height = 0;
        bool ready = false; // the context is current over a buffer of the frame's size
        pid_t threadId = 0;  // written under m_mutex
        double seconds = 0.0; // the last frame's band, written under m_mutex
    };
    void Run(unsigned band);
    // Makes the band's context current over a colour buffer of the frame's size.
    bool MakeReady(Worker& worker, int width, int height);

    std::vector<Worker> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_start;
    std::condition_variable m_done;
    std::uint64_t m_frame = 0;
    unsigned m_pending = 0;
    bool m_ending = false;
    // The frame being drawn, set while m_pending is not 0.
    int m_width = 0;
    int m_height = 0;
    const std::function<void(unsigned)>* m_draw = nullptr;
    std::uint8_t* m_out = nullptr;
};

} // namespace platform
