/*
 * Sends engine log lines to a replaceable sink and then to an event, and developer debug lines to
 * an optional capture and to stderr. The severity shortcuts all end in Log::Write, while DebugLog
 * has its own switch and capture and touches neither the sink nor the event. Sink, event and
 * capture are function-local statics, so they are built on first use, even when another file logs
 * during its static initialisation.
 */
#include "platform/log/Log.h"
#include <cstdio>

namespace Platform {
namespace {
// The log is the last thing to go: its sink and event are never destroyed, so that whatever is
// torn down at exit (in any order) can still log.
Log::Sink& SinkRef() {
    static Log::Sink* sink = new Log::Sink([](LogType type, const std::string& text, const std::string& trace) {
        std::fprintf(stderr, "[%s] %s\n", ToString(type), text.c_str());
        if (!trace.empty()) std::fprintf(stderr, "%s\n", trace.c_str());
    });
    return *sink;
}
bool g_debugEnabled = false;
std::function<void(const std::string&)>& CaptureRef() {
    static std::function<void(const std::string&)> capture;
    return capture;
}
} // namespace

const char* ToString(LogType t) {
    switch (t) {
    case LogType::Log: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(const std::string& text) { Write(LogType::Log, text); }
void Log::Warning(const std::string& text) { Write(LogType::Warning, text); }
void Log::Error(const std::string& text) { Write(LogType::Error, text); }
void Log::Exception(const std::string& text, const std::string& stackTrace) {
    Write(LogType::Exception, text, stackTrace);
}

void Log::Write(LogType type, const std::string& text, const std::string& stackTrace) {
    // An empty std::function tests false, so a discarding sink is skipped here, yet listeners of
    // the event still get the line.
    if (auto& sink = SinkRef()) sink(type, text, stackTrace);
    MessageReceived().Fire(text, stackTrace, type);
}

Log::Sink Log::SetSink(Sink sink) {
    // The old sink is moved out before the new one goes in, so a caller can keep the result and
    // pass it back later to restore the output.
    Sink old = std::move(SinkRef());
    SinkRef() = std::move(sink);
    return old;
}

Event<const std::string&, const std::string&, LogType>& Log::MessageReceived() {
    static auto* event = new Event<const std::string&, const std::string&, LogType>();
    return *event;
}

void DebugLog::Write(const std::string& text) {
    if (auto& c = CaptureRef()) c(text);
    if (g_debugEnabled) std::fprintf(stderr, "[Debug] %s\n", text.c_str());
}
void DebugLog::SetEnabled(bool enabled) { g_debugEnabled = enabled; }
bool DebugLog::Enabled() { return g_debugEnabled; }
void DebugLog::SetCapture(std::function<void(const std::string&)> capture) { CaptureRef() = std::move(capture); }

} // namespace Platform
