#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace Platform {

// A shared library opened at run time rather than by the loader at start, so that one the game
// needs only later (sound, the network) costs the first frame nothing. Opened libraries stay loaded
// for the life of the process.
class SharedLibrary {
public:
    // The first of `names` that opens; Loaded() is false when none does, and Error() says why.
    explicit SharedLibrary(std::initializer_list<const char*> names);
    bool Loaded() const { return _handle != nullptr; }
    const std::string& Error() const { return _error; }

    // Points `fn` at the named function; false (and Error() names it) when the library lacks it.
    template <class F>
    bool Bind(F*& fn, const char* name) {
        fn = reinterpret_cast<F*>(reinterpret_cast<std::uintptr_t>(Symbol(name)));
        return fn != nullptr;
    }

private:
    void* Symbol(const char* name);

    void* _handle = nullptr;
    std::string _error;
};

} // namespace Platform
