/*
 * Records what the advertising code asks of the phone side and moves a small game world forward
 * one fixed step at a time. FakeBackend hands out fake classes and objects that share one CallLog;
 * a call on an object can yield a child object with the same log, so whole call chains are
 * captured in order. The log stamps entries with game time only once a test points it at the
 * world's clock. AdWorld's Frame delivers queued native messages and then runs components and
 * timers. Tests that use the desktop host put it in AdWorld and read its journal back with
 * ReadJsonLines.
 */
#pragma once
// A headless engine for the advertising tests: scene, scheduler, native message queue and a
// simulated clock advanced by fixed steps, plus a recording phone-side backend.
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/core/JsonText.h"
#include "platform/native/MessageQueue.h"
#include "platform/native/Native.h"
#include "platform/native/desktop/SdkHost.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Tasks.h"
#include "platform/time/Clock.h"
#include "tests/platform/helpers/LogCapture.h"
#include "tests/platform/helpers/TempDir.h"

namespace ServicesTest {

namespace N = Platform::Native;

// Installs a backend for the test's life and removes it afterwards.
class RuntimeGuard {
public:
    explicit RuntimeGuard(std::shared_ptr<N::IBackend> backend) { N::Runtime::Install(std::move(backend)); }
    // Installs null rather than the backend that was there before, so two guards must not overlap.
    ~RuntimeGuard() { N::Runtime::Install(nullptr); }
};

// The bool branch has to come before std::to_string, which would promote true to an int and print
// 1. Strings are neither quoted nor escaped, so a comma inside one looks like a separator in the
// log.
inline std::string ArgText(const N::Arg& a) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return v;
            else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else return std::to_string(v);
        },
        a);
}

// Every call as "label.method(arg,arg)" with the game time it happened at.
struct CallLog {
    // Borrowed, so it must outlive the last Add. While it is null, calls are recorded at time 0.
    const Platform::Clock* clock = nullptr;
    struct Call {
        std::string text;
        double time;
    };
    std::vector<Call> calls;
    void Add(const std::string& label, const std::string& method, const N::Args& args) {
        std::string t = label + "." + method;
        if (!args.empty()) {
            t += "(";
            for (size_t i = 0; i < args.size(); ++i) t += (i ? "," : "") + ArgText(args[i]);
            t += ")";
        }
        calls.push_back({t, clock ? clock->Time() : 0});
    }
    // Matching is anchored at the start of the text; the empty default prefix matches every call.
    // Order is call order.
    std::vector<std::string> Texts(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.text.rfind(prefix, 0) == 0) out.push_back(c.text);
        return out;
    }
};

// Answers every call: objects for object results (one per name), 7, true or "{}" otherwise.
class FakeClass : public N::ClassRef {
public:
    FakeClass(std::string name, std::shared_ptr<CallLog> log) : _name(std::move(name)), _log(std::move(log)) {}
    const std::string& Name() const override { return _name; }
    // The requested result kind is ignored here: a static call is recorded and gets a default
    // value. Only FakeObject chooses its answer by kind.
    N::Value CallStatic(const std::string& method, const N::Args& args, N::ResultKind) override {
        _log->Add(_name, method, args);
        return {};
    }
    N::Value GetStatic(const std::string& field, N::ResultKind) override {
        _log->Add(_name, field, {});
        return {};
    }

private:
    std::string _name;
    std::shared_ptr<CallLog> _log;
};

class FakeObject : public N::ObjectRef {
public:
    FakeObject(std::string label, std::shared_ptr<CallLog> log) : _label(std::move(label)), _log(std::move(log)) {}
    N::Value Call(const std::string& method, const N::Args& args, N::ResultKind result) override {
        _log->Add(_label, method, args);
        return Answer(method, result);
    }
    // A field read is logged like a call without arguments, so the text alone does not tell the
    // two apart.
    N::Value Get(const std::string& field, N::ResultKind result) override {
        _log->Add(_label, field, {});
        return Answer(field, result);
    }
    N::NativeClass GetClass() override { return std::make_shared<FakeClass>(_label + "Class", _log); }

private:
    N::Value Answer(const std::string& name, N::ResultKind result) {
        switch (result) {
        case N::ResultKind::Object: {
            // Keyed by name alone, not by arguments: a second initVideo returns the same child, as
            // a real singleton would.
            auto& child = _children[name];
            if (!child) child = std::make_shared<FakeObject>(LabelFor(name), _log);
            return N::NativeObject(child);
        }
        case N::ResultKind::Int: return std::int32_t(7);
        case N::ResultKind::Bool: return true;
        case N::ResultKind::String: return std::string("{}");
        default: return {};
        }
    }
    // Gives children short labels, so a call on the result of initVideo logs as "video.showAd".
    // The parent's label is not part of it.
    static std::string LabelFor(const std::string& name) {
        if (name == "initVideo") return "video";
        if (name == "initInterstitial") return "interstitial";
        if (name == "initBanner") return "banner";
        return name;
    }
    std::string _label;
    std::shared_ptr<CallLog> _log;
    std::map<std::string, std::shared_ptr<FakeObject>> _children;
};

class FakeBackend : public N::IBackend {
public:
    explicit FakeBackend(std::shared_ptr<CallLog> log) : _log(std::move(log)) {}
    N::NativeObject CurrentActivity() override {
        if (!_activity) _activity = std::make_shared<FakeObject>("activity", _log);
        return _activity;
    }
    N::NativeClass FindClass(const std::string& name) override { return std::make_shared<FakeClass>(name, _log); }

private:
    std::shared_ptr<CallLog> _log;
    std::shared_ptr<FakeObject> _activity;
};

// The frame loop in the order the app runs it: native messages, time, components, timers, host.
struct AdWorld {
    TestHelpers::LogCapture log;
    // Scene and scheduler are built from the clock, so it must stay declared before them.
    Platform::Clock clock;
    Platform::Scene scene{clock};
    Platform::Scheduler scheduler{clock};
    std::shared_ptr<N::MessageQueue> queue = std::make_shared<N::MessageQueue>();
    std::shared_ptr<N::Desktop::SdkHost> host;

    void Frame() {
        // Delivery comes before the clock step, so a message posted between frames is handled at
        // the time it was posted.
        queue->Deliver(scene);
        clock.Advance(Platform::Clock::kFixedStep);
        scene.Update();
        scheduler.Update();
        if (host) host->Update();
        scene.ProcessDestroyed();
    }
    void RunFor(double seconds) {
        // Rounded, because truncating a quotient such as 5.9999 would drop a frame. It counts
        // steps, not game time: at time scale 0 the same frames run while the clock stands still.
        int frames = static_cast<int>(std::lround(seconds / Platform::Clock::kFixedStep));
        for (int i = 0; i < frames; ++i) Frame();
    }
    int Exceptions(const std::string& text) const {
        int n = 0;
        for (const auto& l : log.Lines())
            if (l.Type == Platform::LogType::Exception && l.Text == text) ++n;
        return n;
    }
};

// Blank lines are skipped before parsing. A file that can't be opened gives an empty list, not an
// error.
inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(Platform::ParseJson(line));
    return out;
}

inline std::vector<std::string> ReadRawLines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

} // namespace ServicesTest
