#include "localization/StringUtils.h"
#include <random>
#include <stdexcept>

namespace Kestrel::Utils {

namespace {
constexpr int DrawnCharacters = static_cast<int>(StringUtils::Alphabet.size()) - 1;

std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

StringUtils::RandomIndex& Source() {
    static StringUtils::RandomIndex source;
    return source;
}

int EngineIndex(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(Engine()); }
} // namespace

std::string StringUtils::Random(int length) {
    if (Source()) return Random(length, Source());
    return Random(length, EngineIndex);
}

std::string StringUtils::Random(int length, const RandomIndex& random) {
    std::string out;
    if (length <= 0) return out;
    out.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        int index = random(DrawnCharacters);
        if (index < 0 || index >= DrawnCharacters)
            throw std::out_of_range("Random index " + std::to_string(index) + " is outside [0, " +
                                    std::to_string(DrawnCharacters) + ")");
        out.push_back(Alphabet[static_cast<std::size_t>(index)]);
    }
    return out;
}

void StringUtils::SetRandom(RandomIndex random) { Source() = std::move(random); }

void StringUtils::Seed(std::uint32_t seed) {
    Source() = nullptr;
    Engine().seed(seed);
}

} // namespace Kestrel::Utils
