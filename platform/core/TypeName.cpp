/*
 * Turns the compiler's type names into readable ones and cuts qualified names down to their last
 * component.
 */
#include "platform/core/TypeName.h"
#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace Platform {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer that the caller has to release with free.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

std::string ShortTypeName(const std::string& qualified) {
    // Strip template arguments' influence: take the part after the last "::" outside angle brackets.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < qualified.size(); ++i) {
        char c = qualified[i];
        // Separators inside angle brackets are skipped: "A::B<C::D>" leaves start at 3 and gives
        // "B<C::D>".
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return qualified.substr(start);
}

} // namespace Platform
