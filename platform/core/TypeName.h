#pragma once
#include <string>
#include <typeinfo>

namespace Platform {

// Readable, namespace-qualified C++ name of a type ("Vaultry::Ux::Menu").
std::string Demangle(const char* mangled);

template <class T>
const std::string& TypeName() {
    static const std::string name = Demangle(typeid(T).name());
    return name;
}

// The last component of a qualified name ("Vaultry::Ux::Menu" -> "Menu").
std::string ShortTypeName(const std::string& qualified);

} // namespace Platform
