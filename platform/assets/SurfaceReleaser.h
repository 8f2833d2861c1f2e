#pragma once
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace Platform {

// Frees decoded pictures once their textures hold the pixels. A large one (a room's backdrop is
// 8 MB at 1080x1920) goes back to the system on a thread of its own: giving its pages back takes
// milliseconds that the frame making the texture should not wait for. Small ones are freed at once.
class SurfaceReleaser {
public:
    static constexpr std::size_t kLargeBytes = std::size_t{1} << 20;

    SurfaceReleaser() = default;
    // Frees what is still queued, after the thread has stopped.
    ~SurfaceReleaser();
    SurfaceReleaser(const SurfaceReleaser&) = delete;
    SurfaceReleaser& operator=(const SurfaceReleaser&) = delete;

    // Takes the surface over (nullptr does nothing).
    void Release(SDL_Surface* surface);
    // Blocks until everything queued so far is freed.
    void Drain();

private:
    void Run(std::stop_token stop);

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::condition_variable _drained;
    std::vector<SDL_Surface*> _queue;
    bool _busy = false;
    std::jthread _thread; // started with the first large surface; last member, so stopped first
};

} // namespace Platform
