#pragma once
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Event.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tasks/Tasks.h"
#include "services/bridge/INativeBridge.h"

namespace Rarivarir::Utils {

// Forwards every distinct exception of the run to the phone-side crash reporter. Exceptions reach
// it through the engine log (component steps that throw are logged as Exception with a trace);
// each stack trace is reported once per run, at most one report per fixed step.
class CrashHandler {
public:
    // sdk: the scene object that runs the forwarding loop; the loop ends with it.
    CrashHandler(Platform::Handle<Platform::GameObject> sdk, Platform::Scheduler& scheduler);
    ~CrashHandler();
    CrashHandler(const CrashHandler&) = delete;
    CrashHandler& operator=(const CrashHandler&) = delete;

    void HandleLog(const std::string& message, const std::string& stackTrace, Platform::LogType type);
    // For code that catches an exception itself instead of letting it reach the engine.
    void HandleException(const std::exception& exception, const std::string& stackTrace);
    void HandleException(std::exception_ptr exception, const std::string& stackTrace);
    void SendCrash(const std::string& message, const std::string& stackTrace);

    int Pending() const { return static_cast<int>(_messages.size()); }
    // A line added under the stack trace of every report (e.g. the input recording of the run, so
    // the crash can be replayed); empty for none.
    void SetReportNote(std::string note) { _note = std::move(note); }

private:
    bool Step(float dt);

    std::deque<std::string> _messages;
    std::deque<std::string> _stackTrace;
    std::vector<std::string> _cacheHandledExceptions;
    std::shared_ptr<Rarivarir::Bridge::INativeBridge> _handler;
    Platform::ScopedConnection _logConnection;
    Platform::Scheduler& _scheduler;
    Platform::TaskId _loop;
    double _accumulated = 0;
    std::string _note;
};

} // namespace Rarivarir::Utils
