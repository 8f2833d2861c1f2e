#pragma once
#include <functional>
#include <string>
#include "platform/core/Event.h"

namespace Platform {

enum class LogType { Log, Warning, Error, Assert, Exception };
const char* ToString(LogType t);

// The engine log. Every line reaches MessageReceived (text, stack trace, type) and the sink
// (stderr unless replaced; the app also tees it into a file in the data folder).
class Log {
public:
    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Exception(const std::string& text, const std::string& stackTrace);
    static void Write(LogType type, const std::string& text, const std::string& stackTrace = {});

    using Sink = std::function<void(LogType, const std::string& text, const std::string& stackTrace)>;
    // Replaces the output; returns the previous one. An empty sink discards output.
    static Sink SetSink(Sink sink);
    static Event<const std::string&, const std::string&, LogType>& MessageReceived();
};

// The developers' debug log. Lines are built as rich text; output is off in the shipped build
// (SetEnabled(false), the default) so they are discarded.
class DebugLog {
public:
    static void Write(const std::string& text);
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Captures every line even while output is off (tests read it); empty to stop.
    static void SetCapture(std::function<void(const std::string&)> capture);

    static std::string Bold(const std::string& s) { return "<b>" + s + "</b>"; }
    static std::string Italic(const std::string& s) { return "<i>" + s + "</i>"; }
    static std::string Colored(const std::string& s, const std::string& color) {
        return "<color=" + color + ">" + s + "</color>";
    }
    static std::string Sized(const std::string& s, int size) {
        return "<size=" + std::to_string(size) + ">" + s + "</size>";
    }
};

} // namespace Platform
