#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace TestHelpers {

// Sets an environment variable until Restore or the end of the scope, then puts back what was
// there before (or its absence).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* was = std::getenv(name)) _previous = was;
        setenv(name, value, 1);
    }
    ~ScopedEnv() { Restore(); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    void Restore() {
        if (_restored) return;
        _restored = true;
        if (_previous) setenv(_name.c_str(), _previous->c_str(), 1);
        else unsetenv(_name.c_str());
    }

private:
    std::string _name;
    std::optional<std::string> _previous;
    bool _restored = false;
};

} // namespace TestHelpers
