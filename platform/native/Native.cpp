/*
 * Keeps the process-wide backend and turns argument and result kinds into text for error messages.
 * KindOf maps a variant's active alternative to a kind, and Signature joins the kind names, so
 * declared parameters and actual arguments are worded alike.
 */
#include "platform/native/Native.h"

namespace Platform::Native {
namespace {
std::shared_ptr<IBackend>& BackendRef() {
    static std::shared_ptr<IBackend> backend;
    return backend;
}
} // namespace

void Runtime::Install(std::shared_ptr<IBackend> backend) { BackendRef() = std::move(backend); }
// Returns a shared pointer by value, so a backend in use stays alive when Install replaces it.
std::shared_ptr<IBackend> Runtime::Backend() { return BackendRef(); }

const char* ToString(ArgKind k) {
    switch (k) {
    case ArgKind::Int: return "int";
    case ArgKind::Long: return "long";
    case ArgKind::String: return "string";
    case ArgKind::Bool: return "bool";
    }
    return "?";
}

const char* ToString(ResultKind k) {
    switch (k) {
    case ResultKind::Void: return "void";
    case ResultKind::Int: return "int";
    case ResultKind::Bool: return "bool";
    case ResultKind::String: return "string";
    case ResultKind::Object: return "object";
    }
    return "?";
}

ArgKind KindOf(const Arg& a) {
    // The case numbers are positions in the Arg variant; reordering its alternatives means
    // changing this switch too.
    switch (a.index()) {
    case 0: return ArgKind::Int;
    case 1: return ArgKind::Long;
    case 2: return ArgKind::String;
    default: return ArgKind::Bool;
    }
}

ResultKind KindOf(const Value& v) {
    // A null NativeObject still has index 4 and counts as Object; only the empty alternative reads
    // as Void.
    switch (v.index()) {
    case 1: return ResultKind::Int;
    case 2: return ResultKind::Bool;
    case 3: return ResultKind::String;
    case 4: return ResultKind::Object;
    default: return ResultKind::Void;
    }
}

std::string Signature(const std::vector<ArgKind>& kinds) {
    std::string s = "(";
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (i) s += ", ";
        s += ToString(kinds[i]);
    }
    return s + ")";
}

std::string Signature(const Args& args) {
    std::vector<ArgKind> kinds;
    for (const auto& a : args) kinds.push_back(KindOf(a));
    return Signature(kinds);
}

} // namespace Platform::Native
