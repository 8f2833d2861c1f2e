/*
 * Owns the host's objects, hands out references to them, journals the traffic in both directions
 * and holds the game's time while a full-screen advert is up. A call enters through a reference
 * from CurrentActivity or FindClass, which locks the host and passes it to the HostObject behind
 * it; answers go out through Send, to the journal and then the message queue. References are made
 * with weak_from_this, so the host must be owned by a shared_ptr, which Create sees to. Adverts
 * move on only when Update is called.
 */
#include "platform/native/desktop/SdkHost.h"
#include <cmath>
#include <sstream>
#include "platform/log/Log.h"
#include "platform/native/desktop/HostClasses.h"
#include "platform/time/Clock.h"

namespace Platform::Native::Desktop {

namespace {

std::string Dump(const nlohmann::ordered_json& j) {
    // Text from the game need not be valid UTF-8; a journal line must not fail because of it.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The host, kept alive for one call into it; a call after it is gone fails with what was called.
std::shared_ptr<SdkHost> LockHost(const std::weak_ptr<SdkHost>& host, const std::string& name, const std::string& member) {
    auto h = host.lock();
    if (!h) throw NativeError("The phone-side host is gone (" + name + "." + member + ")");
    return h;
}

class HostClassRef : public ClassRef {
public:
    HostClassRef(std::weak_ptr<SdkHost> host, HostObject* cls) : _host(std::move(host)), _cls(cls), _name(cls->ClassName()) {}
    const std::string& Name() const override { return _name; }
    Value CallStatic(const std::string& method, const Args& args, ResultKind result) override {
        // Held until the call returns: should the last outside owner let go of the host during the
        // call, _cls would otherwise be destroyed while in use.
        auto keep = Lock(method);
        return _cls->Call(method, args, result);
    }
    Value GetStatic(const std::string& field, ResultKind result) override {
        auto keep = Lock(field);
        return _cls->Get(field, result);
    }

private:
    std::shared_ptr<SdkHost> Lock(const std::string& member) { return LockHost(_host, _name, member); }
    std::weak_ptr<SdkHost> _host;
    HostObject* _cls; // owned by the host, valid while it lives
    // A copy, so that Name and the error from LockHost still work once the host and its objects
    // are gone.
    std::string _name;
};

class HostObjectRef : public ObjectRef {
public:
    HostObjectRef(std::weak_ptr<SdkHost> host, HostObject* obj) : _host(std::move(host)), _obj(obj), _name(obj->ClassName()) {}
    Value Call(const std::string& method, const Args& args, ResultKind result) override {
        auto keep = Lock(method);
        return _obj->Call(method, args, result);
    }
    Value Get(const std::string& field, ResultKind result) override {
        auto keep = Lock(field);
        return _obj->Get(field, result);
    }
    // The locked host is a temporary that lives until the end of this expression, long enough for
    // FindClass to finish.
    NativeClass GetClass() override { return Lock("getClass")->FindClass(_name); }

private:
    std::shared_ptr<SdkHost> Lock(const std::string& member) { return LockHost(_host, _name, member); }
    std::weak_ptr<SdkHost> _host;
    HostObject* _obj; // owned by the host, valid while it lives
    std::string _name;
};

} // namespace

std::shared_ptr<SdkHost> SdkHost::Create(HostSettings settings, const std::filesystem::path& dataDir,
                                         const std::filesystem::path& assetDir, Clock& clock,
                                         std::shared_ptr<MessageQueue> messages) {
    if (!messages) throw std::invalid_argument("The desktop SDK host needs a message queue");
    // The constructor is private, so std::make_shared cannot reach it. Until this shared_ptr
    // exists weak_from_this is empty, so nothing run by the constructor may hand out a reference.
    return std::shared_ptr<SdkHost>(new SdkHost(std::move(settings), dataDir, assetDir, clock, std::move(messages)));
}

SdkHost::SdkHost(HostSettings settings, const std::filesystem::path& dataDir, const std::filesystem::path& assetDir,
                 Clock& clock, std::shared_ptr<MessageQueue> messages)
    : _settings(std::move(settings)), _dataDir(dataDir), _assetDir(assetDir), _clock(clock),
      _messages(std::move(messages)) {
    std::error_code ec;
    // A failure is not raised here: the files below then fail to open and their lines are dropped.
    std::filesystem::create_directories(_dataDir, ec);
    OpenLines(_journal, JournalPath());
    OpenLines(_analytics, AnalyticsPath());
    RegisterClasses();
}

SdkHost::~SdkHost() {
    // If the host goes while an advert is up, the game would stay at time scale 0. The clock must
    // therefore outlive the host.
    if (_showing) _clock.SetTimeScale(_savedTimeScale);
}

void SdkHost::RegisterClasses() {
    _activity = &Make<Activity>();
    // The map holds plain pointers. They stay valid as _objects grows, because the vector moves
    // its unique_ptrs and not the objects.
    for (HostObject* c : std::initializer_list<HostObject*>{
             &Make<AdProxyClass>(), &Make<AnalyticsClass>(), &Make<PushManagerClass>(), &Make<CrashReportClass>(),
             &Make<NativeSdkClass>()})
        _classes[c->ClassName()] = c;
}

NativeObject SdkHost::CurrentActivity() { return RefTo(*_activity); }

// The reference is weak, so one kept by the game does not keep the host alive.
NativeObject SdkHost::RefTo(HostObject& o) { return std::make_shared<HostObjectRef>(weak_from_this(), &o); }

NativeClass SdkHost::FindClass(const std::string& qualifiedName) {
    auto it = _classes.find(qualifiedName);
    if (it == _classes.end()) {
        // Classes of the host's objects exist even when they have no static members.
        bool known = false;
        for (auto& o : _objects)
            if (!o->IsClass() && o->ClassName() == qualifiedName) known = true;
        if (!known) throw NativeError("Phone-side class '" + qualifiedName + "' not found");
        // Made after the loop, since Make appends to _objects and would invalidate the iteration.
        // The entry added below lets the next lookup of this name find the same class object.
        HostObject* cls = &Make<HostObject>(qualifiedName, qualifiedName, true);
        it = _classes.emplace(qualifiedName, cls).first;
    }
    return std::make_shared<HostClassRef>(weak_from_this(), it->second);
}

void SdkHost::Update() {
    // Iterates over a copy, so an advert added during an Update cannot invalidate the loop; it
    // gets its first turn on the next call.
    auto ads = _fullscreens;
    for (FullscreenAd* ad : ads) ad->Update();
}

HostView SdkHost::View() const {
    HostView v;
    if (_banner) {
        v.bannerShown = _banner->Visible();
        v.bannerHeight = _banner->Height();
        v.bannerPosition = _banner->Position();
    }
    if (_showing) {
        v.fullscreen = _showing->IsVideo() ? FullscreenKind::Video : FullscreenKind::Interstitial;
        v.secondsRemaining = _showing->SecondsRemaining();
        // Rounded up, so 2.1 seconds shows as 3 and 0 appears only once no time is left.
        v.countdown = static_cast<int>(std::ceil(v.secondsRemaining));
    }
    return v;
}

// Real time, because BeginFullscreen sets the time scale to 0 and an advert timed by scaled time
// would never end.
double SdkHost::Now() const { return _clock.RealTime(); }

// One advert at a time: a second one is refused with false. The advert already showing may call
// again and gets true, but the scale is not saved twice; the second reading would be 0, and
// EndFullscreen would leave the game frozen.
bool SdkHost::BeginFullscreen(FullscreenAd& ad) {
    if (_showing && _showing != &ad) return false;
    if (!_showing) {
        _savedTimeScale = _clock.TimeScale();
        _clock.SetTimeScale(0); // the game is suspended behind the advert
    }
    _showing = &ad;
    return true;
}

// An advert that is not the one showing is ignored, so a late or repeated end cannot disturb the
// clock. A time scale set while the advert was up is overwritten by the saved one.
void SdkHost::EndFullscreen(FullscreenAd& ad) {
    if (_showing != &ad) return;
    _showing = nullptr;
    _clock.SetTimeScale(_savedTimeScale);
}

void SdkHost::OpenLines(std::ofstream& out, const std::filesystem::path& path) {
    // A last line cut short (power loss, full disk) is ended first, so this run's lines stay whole.
    bool cut = false;
    {
        // Opened at the end, so tellg gives the size; an empty or missing file skips the step back
        // by one byte. A file ending in {"a":1 without a newline sets cut, and the newline goes in
        // before this run's first line.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (in && in.tellg() > 0) {
            in.seekg(-1, std::ios::end);
            char last = '\n';
            cut = in.get(last) && last != '\n';
        }
    }
    out.open(path, std::ios::app | std::ios::binary);
    if (out && cut) out << '\n' << std::flush;
    // A data folder that is not there at all is the game's warning to give, once.
    std::error_code ec;
    if (!out && std::filesystem::is_directory(path.parent_path(), ec))
        Log::Warning("Cannot write '" + path.string() + "'; its lines are dropped this run");
}

void SdkHost::WriteLine(std::ofstream& out, const std::filesystem::path& path, const nlohmann::ordered_json& line) {
    if (!out.is_open()) return; // could not be opened: said once at start
    out << Dump(line) << '\n';
    // Flushed line by line, so a crash of the game loses none of the earlier lines and a write
    // error shows in the check below.
    out.flush();
    if (!out) {
        // Said once; the rest of this run's lines to that file are dropped.
        Log::Warning("Cannot append to '" + path.string() + "'; its lines are dropped this run");
        // Closing makes is_open false, which silences the later calls.
        out.close();
    }
}

void SdkHost::Record(const std::string& target, const std::string& method, const Args& args) {
    nlohmann::ordered_json line;
    line["target"] = target;
    line["method"] = method;
    // Each argument keeps its own JSON type: an int 1, a long 60 and a string "T" become
    // [1,60,"T"].
    line["args"] = nlohmann::ordered_json::array();
    for (const auto& a : args)
        std::visit([&](const auto& v) { line["args"].push_back(v); }, a);
    WriteLine(_journal, JournalPath(), line);
}

// These lines carry "to" where Record writes "target", which tells the two directions apart in the
// journal. The line is written before the message is posted, so it precedes whatever the receiver
// calls in response.
void SdkHost::Send(const std::string& to, const std::string& method, const std::string& arg) {
    nlohmann::ordered_json line;
    line["to"] = to;
    line["method"] = method;
    line["arg"] = arg;
    WriteLine(_journal, JournalPath(), line);
    _messages->Post(to, method, arg);
}

void SdkHost::AppendAnalytics(const nlohmann::ordered_json& line) { WriteLine(_analytics, AnalyticsPath(), line); }

const std::vector<nlohmann::ordered_json>& SdkHost::NativeAds() {
    // When loading throws, nothing is assigned, so the next call reads the file again. After a
    // success the list is not replaced, and the returned reference holds for the host's life.
    if (!_nativeAds) _nativeAds = LoadNativeAds(NativeAdsPath());
    return *_nativeAds;
}

std::vector<nlohmann::ordered_json> SdkHost::LoadNativeAds(const std::filesystem::path& file) {
    const std::string name = "Native ads file '" + file.string() + "'";
    std::ifstream in(file, std::ios::binary);
    if (!in) throw NativeError(name + " cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json doc;
    try {
        doc = nlohmann::ordered_json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        throw NativeError(name + " is not valid JSON: " + e.what());
    }
    if (!doc.is_object() || !doc.contains("List") || !doc["List"].is_array())
        throw NativeError(name + ": expected an object with a \"List\" array");
    std::vector<nlohmann::ordered_json> ads;
    int index = 0;
    for (const auto& entry : doc["List"]) {
        // The order of the tests matters: `contains` is asked only of an object, and [] on a const
        // entry needs a key that exists. One bad entry rejects the whole file; the index in the
        // message counts from 0.
        for (const char* key : {"title", "description", "image"})
            if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string())
                throw NativeError(name + ": entry " + std::to_string(index) + " needs a string \"" + key + "\"");
        // The whole entry is kept, further fields included, and "get" passes them on.
        ads.push_back(entry);
        ++index;
    }
    return ads;
}

} // namespace Platform::Native::Desktop
