/*
 * Swaps the engine log's sink for an empty one and collects messages from the log's event, so that
 * a test can inspect them; the destructor undoes both steps.
 */
#pragma once
#include <string>
#include <vector>
#include "platform/log/Log.h"

namespace TestHelpers {

// Records every engine-log line while alive and keeps them off stderr.
class LogCapture {
public:
    struct Line {
        Platform::LogType Type;
        std::string Text;
    };

    LogCapture() {
        _previous = Platform::Log::SetSink({});
        // The lambda keeps this, so the object must stay at one address while connected, which is
        // why copying is deleted.
        _connection = Platform::Log::MessageReceived().Subscribe(
            [this](const std::string& text, const std::string&, Platform::LogType type) {
                _lines.push_back({type, text});
            });
    }
    ~LogCapture() {
        // Recording ends before the old sink returns, so nothing logged from then on is added to
        // the lines.
        _connection.Disconnect();
        Platform::Log::SetSink(std::move(_previous));
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    // Warnings, errors, asserts and exceptions.
    std::vector<Line> Problems() const {
        std::vector<Line> out;
        for (const auto& l : _lines)
            if (l.Type != Platform::LogType::Log) out.push_back(l);
        return out;
    }
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Platform::Log::Sink _previous;
    Platform::ScopedConnection _connection;
};

} // namespace TestHelpers
