#pragma once
#include <cstdint>
#include <random>

namespace Platform {

// The one source of random draws in the game, seedable so runs can be replayed (--seed).
class Random {
public:
    explicit Random(std::uint64_t seed = std::random_device{}()) : _engine(seed) {}
    void Seed(std::uint64_t seed) { _engine.seed(seed); }
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(_engine);
    }
    // Uniform float in [min, max].
    float Range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(_engine); }
    double Value() { return std::uniform_real_distribution<double>(0.0, 1.0)(_engine); }
    std::mt19937_64& Engine() { return _engine; }

private:
    std::mt19937_64 _engine;
};

} // namespace Platform
