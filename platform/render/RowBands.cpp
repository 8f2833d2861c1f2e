/*
 * Splits a frame's rows among the caller and waiting worker threads. Run publishes a job under the
 * mutex and raises the generation; workers draw their bands unlocked, and the last one done wakes
 * the caller. The job's fields are shared, so calls to Run must not overlap.
 */
#include "platform/render/RowBands.h"
#include <algorithm>

namespace Platform {

int RowBands::DefaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 4u));
}

RowBands::RowBands(int threads) {
    for (int i = 1; i < threads; ++i) _threads.emplace_back([this, i] { Work(i); });
}

RowBands::~RowBands() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _quit = true;
    }
    _wake.notify_all();
    for (auto& t : _threads) t.join();
}

void RowBands::Work(int band) {
    unsigned long seen = 0;
    for (;;) {
        const std::function<void(int, int)>* draw = nullptr;
        int rows = 0, bands = 0;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [&] { return _quit || _generation != seen; });
            if (_quit) return;
            seen = _generation;
            // Run does not count these workers in _pending, so they must not decrement it.
            if (band >= _bands) continue; // not needed for this frame
            draw = _draw;
            rows = _rows;
            bands = _bands;
        }
        (*draw)(rows * band / bands, rows * (band + 1) / bands);
        std::lock_guard<std::mutex> lock(_mutex);
        if (--_pending == 0) _done.notify_one();
    }
}

void RowBands::Run(int rows, const std::function<void(int, int)>& draw) {
    // With three or more threads, 100 rows give 100 / 32 = 3 bands: [0, 33), [33, 66) and [66,
    // 100).
    const int bands = std::clamp(rows / kMinRows, 1, Threads());
    if (bands == 1) {
        if (rows > 0) draw(0, rows);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _draw = &draw;
        _rows = rows;
        _bands = bands;
        _pending = bands - 1;
        ++_generation;
    }
    _wake.notify_all();
    draw(0, rows / bands);
    std::unique_lock<std::mutex> lock(_mutex);
    // Workers call draw through a pointer to the caller's object, so Run must outlast them.
    _done.wait(lock, [&] { return _pending == 0; });
    _draw = nullptr;
}

} // namespace Platform
