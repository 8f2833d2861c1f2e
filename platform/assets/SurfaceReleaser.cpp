/*
 * Frees small surfaces on the calling thread and queues large ones for a worker started by the
 * first of them. The worker swaps the queue out under the mutex and frees the batch unlocked, so a
 * Release meanwhile need not wait for it. _busy covers surfaces that have left the queue but are
 * not freed yet, which Drain must also wait for.
 */
#include "platform/assets/SurfaceReleaser.h"
#include <SDL.h>

namespace Platform {

SurfaceReleaser::~SurfaceReleaser() {
    if (_thread.joinable()) {
        _thread.request_stop();
        _wake.notify_all();
        _thread.join();
    }
    for (SDL_Surface* s : _queue) SDL_FreeSurface(s);
}

void SurfaceReleaser::Release(SDL_Surface* surface) {
    if (!surface) return;
    // A 512x512 picture at 4 bytes a pixel is exactly 1,048,576 bytes, so it is queued.
    if (static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h) < kLargeBytes) {
        SDL_FreeSurface(surface);
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(surface);
        if (!_thread.joinable()) _thread = std::jthread([this](std::stop_token stop) { Run(stop); });
    }
    _wake.notify_one();
}

void SurfaceReleaser::Drain() {
    std::unique_lock lock(_mutex);
    _drained.wait(lock, [this] { return _queue.empty() && !_busy; });
}

void SurfaceReleaser::Run(std::stop_token stop) {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, stop, [this] { return !_queue.empty(); });
        if (_queue.empty()) break; // stopped with nothing left: the destructor frees any late arrival
        std::vector<SDL_Surface*> batch;
        batch.swap(_queue);
        _busy = true;
        lock.unlock();
        for (SDL_Surface* s : batch) SDL_FreeSurface(s);
        lock.lock();
        _busy = false;
        _drained.notify_all();
    }
    _busy = false;
    _drained.notify_all();
    lock.unlock();
    SDL_TLSCleanup();
}

} // namespace Platform
