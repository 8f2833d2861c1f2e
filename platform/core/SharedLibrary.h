#pragma once
#include <cstdint>
#include <initializer_list>
#include <mutex>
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

// A library's function table, opened and filled once for the whole process, whichever thread asks
// first; null when that failed, with the reason (naming the library as `what`) in *error.
// `bind(lib, api)` fills the table (false when a function is missing: a library too old);
// `start(api)` then readies the library and returns why it cannot be used, or "". One call site
// per table: the table and the outcome are kept per instantiation.
template <class Api, class Bind, class Start>
const Api* OpenedOnce(const char* what, std::initializer_list<const char*> names, Bind bind, Start start,
                      std::string* error) {
    static Api api;
    static std::string problem;
    static bool ok = false;
    static std::once_flag once;
    std::call_once(once, [&] {
        static SharedLibrary lib(names);
        if (!lib.Loaded()) problem = std::string(what) + " could not be loaded: " + lib.Error();
        else if (!bind(lib, api)) problem = std::string(what) + " is too old: " + lib.Error();
        else problem = start(api);
        ok = problem.empty();
    });
    if (!ok && error) *error = problem;
    return ok ? &api : nullptr;
}

} // namespace Platform
