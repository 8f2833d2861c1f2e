#pragma once
#include <chrono>
#include <functional>
#include <thread>

namespace TestHelpers {

// Waits (bounded) for a condition that another thread makes true; not a speed check.
inline bool Eventually(const std::function<bool()>& cond, double limitSeconds = 5) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (std::chrono::steady_clock::now() < end) {
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return cond();
}

} // namespace TestHelpers
