/*
 * Queues exceptions from the engine log and from direct calls, drops those whose stack trace was
 * seen before, and hands the rest to the phone-side reporter from a scheduler loop. HandleLog
 * fills the queue and Step drains it, paced by game time. Messages and traces lie in two parallel
 * queues, so they must be pushed and popped together.
 */
#include "services/crash/CrashHandler.h"
#include <algorithm>
#include "platform/time/Clock.h"
#include "services/bridge/NativeBridges.h"

namespace Rarivarir::Utils {

namespace {
constexpr const char* kCrashReporterClass = "sdk.CrashReportHandler";
// A long frame catches up on at most this many fixed steps.
constexpr int kMaxStepsPerFrame = 20;
} // namespace

CrashHandler::CrashHandler(Platform::Handle<Platform::GameObject> sdk, Platform::Scheduler& scheduler)
    : _scheduler(scheduler) {
    _logConnection = Platform::Log::MessageReceived().Subscribe(
        [this](const std::string& message, const std::string& stackTrace, Platform::LogType type) {
            HandleLog(message, stackTrace, type);
        });
    _handler = Rarivarir::Bridge::NativeBridges::ForClass(kCrashReporterClass);
    _loop = _scheduler.Run(sdk, [this](float dt) { return Step(dt); });
}

// The loop's callback holds this, so it is cancelled before the members go.
CrashHandler::~CrashHandler() { _scheduler.Cancel(_loop); }

void CrashHandler::HandleLog(const std::string& message, const std::string& stackTrace, Platform::LogType type) {
    if (type != Platform::LogType::Exception) return;
    // The trace alone decides what is a duplicate: another message with the same trace is dropped,
    // and of all exceptions with an empty trace only the first gets through.
    if (std::find(_cacheHandledExceptions.begin(), _cacheHandledExceptions.end(), stackTrace) !=
        _cacheHandledExceptions.end())
        return;
    _cacheHandledExceptions.push_back(stackTrace);
    _messages.push_back(std::string(Platform::ToString(type)) + ":" + message);
    _stackTrace.push_back(stackTrace);
}

void CrashHandler::HandleException(const std::exception& exception, const std::string& stackTrace) {
    HandleLog(exception.what(), stackTrace, Platform::LogType::Exception);
}

void CrashHandler::HandleException(std::exception_ptr exception, const std::string& stackTrace) {
    if (!exception) return;
    try {
        // An exception_ptr gives no direct access to its exception; rethrowing lets the handlers
        // below sort it by type.
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        HandleException(e, stackTrace);
    } catch (...) {
        HandleLog("unknown exception", stackTrace, Platform::LogType::Exception);
    }
}

void CrashHandler::SendCrash(const std::string& message, const std::string& stackTrace) {
    // The note is read at sending time, so one set after an exception was queued still goes with
    // it.
    _handler->Invoke("sendCrash", {message, _note.empty() ? stackTrace : stackTrace + "\n" + _note});
}

// The forwarding loop: one report per elapsed fixed step of game time.
bool CrashHandler::Step(float dt) {
    _accumulated += dt;
    int steps = 0;
    // A frame lasting 2.5 fixed steps makes two passes and carries half a step over to the next
    // frame.
    while (_accumulated >= Platform::Clock::kFixedStep && steps < kMaxStepsPerFrame) {
        _accumulated -= Platform::Clock::kFixedStep;
        ++steps;
        if (_messages.empty() || _stackTrace.empty()) continue;
        std::string message = std::move(_messages.front());
        std::string trace = std::move(_stackTrace.front());
        // Removed before the send, so a report that fails is not retried; its trace also stays in
        // the cache.
        _messages.pop_front();
        _stackTrace.pop_front();
        try {
            SendCrash(message, trace);
        } catch (const std::exception& e) {
            // Logged as an error, not an exception, so that it cannot feed itself.
            Platform::Log::Error(std::string("Crash report not sent: ") + e.what());
        }
    }
    // At the cap the remaining time is dropped, so one very long frame does not make the following
    // ones catch up too.
    if (steps == kMaxStepsPerFrame) _accumulated = 0;
    return false;
}

} // namespace Rarivarir::Utils
