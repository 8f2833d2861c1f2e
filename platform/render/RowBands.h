#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

// Draws the rows of a frame in bands at the same time, on a few threads kept for it and the
// caller's own: the frame drawn in memory (PixelRows) takes a fraction of the time. Each band is a
// run of whole rows, so bands never write the same pixels.
class RowBands {
public:
    // threads: how many draw at once, the caller included (1: all on the caller's thread).
    explicit RowBands(int threads = DefaultThreads());
    ~RowBands();
    RowBands(const RowBands&) = delete;
    RowBands& operator=(const RowBands&) = delete;

    // Calls draw(first, end) for bands of at least kMinRows rows that together cover [0, rows) once,
    // and returns when all are drawn. draw must not throw.
    void Run(int rows, const std::function<void(int first, int end)>& draw);
    int Threads() const { return static_cast<int>(_threads.size()) + 1; }

    // Up to four, fewer on a machine with fewer cores.
    static int DefaultThreads();
    static constexpr int kMinRows = 32;

private:
    void Work(int band);

    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _wake, _done;
    const std::function<void(int, int)>* _draw = nullptr;
    int _rows = 0, _bands = 0, _pending = 0;
    unsigned long _generation = 0;
    bool _quit = false;
};

} // namespace Platform
