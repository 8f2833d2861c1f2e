/*
 * Opens the first library of a list that dlopen accepts and looks up functions in it, keeping the
 * reason for a failure as text.
 */
#include "platform/core/SharedLibrary.h"
#include <dlfcn.h>

namespace Platform {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        _handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (_handle) {
            _error.clear();
            return;
        }
        const char* why = dlerror();
        // Keeps the reason for the first name; later failures don't replace it.
        if (_error.empty()) _error = why ? why : std::string("cannot open ") + name;
    }
}

void* SharedLibrary::Symbol(const char* name) {
    if (!_handle) return nullptr;
    dlerror();
    void* p = dlsym(_handle, name);
    if (!p) _error = std::string("missing function ") + name;
    return p;
}

} // namespace Platform
