/*
 * Keeps a small cache of ads fetched over the bridge to the phone's ad class. Get fills the cache
 * up to its limit through GetNew, then drops clicked or expired ads and hands out the rest in
 * turn. The ads are shared objects, so marks and pictures set by their users are seen here too.
 * Refresh asks the phone for new ads and restarts the request timer.
 */
#include "services/nativeads/NativeSdk.h"
#include <algorithm>
#include "platform/core/UntrustedJson.h"
#include "platform/log/Log.h"
#include "services/bridge/NativeBridges.h"
#include "services/filecache/FileDatabase.h"

namespace Kestrel::NativeAdvertising {

using Platform::Log;

namespace {
std::string Text(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
std::shared_ptr<NativeAdvertiseData> FromObject(const nlohmann::json& j) {
    if (!j.is_object()) return nullptr;
    auto d = std::make_shared<NativeAdvertiseData>();
    d->title = Text(j, "title");
    d->description = Text(j, "description");
    d->image = Text(j, "image");
    return d;
}
} // namespace

// Both failures give null with a warning, and GetNew then leaves its cache and counters untouched.
std::shared_ptr<NativeAdvertiseData> NativeAdvertiseData::FromJson(const std::string& text) {
    std::string error;
    auto j = Platform::ParseUntrustedJson(text, &error, {256 * 1024, 8});
    if (!j) {
        Log::Warning("Native ad: the SDK's answer is not JSON (" + error + ")");
        return nullptr;
    }
    auto d = FromObject(*j);
    if (!d) Log::Warning("Native ad: the SDK's answer is not an object");
    return d;
}

NativeAdvertiseDataList NativeAdvertiseDataList::FromJson(const std::string& text) {
    NativeAdvertiseDataList out;
    auto j = Platform::ParseUntrustedJson(text);
    // Unlike a single ad, a malformed list gives an empty result without a log entry.
    if (!j || !j->is_object() || !j->contains("List") || !(*j)["List"].is_array()) return out;
    for (const auto& e : (*j)["List"])
        if (auto d = FromObject(e)) out.List.push_back(std::move(d));
    return out;
}

NativeSdk::NativeSdk(std::shared_ptr<Rarivarir::Bridge::INativeBridge> bridge, Now now)
    : _bridge(bridge ? std::move(bridge) : Rarivarir::Bridge::NativeBridges::ForClass(SdkClassName)),
      _now(now ? std::move(now) : Now(&FilesCache::FileDatabase::FileTimeNow)) {}

void NativeSdk::Initialize() {
    _lastRequest = _now();
    _bridge->Invoke("refresh");
}

void NativeSdk::Refresh() {
    _bridge->Invoke("refresh");
    _lastRequest = _now();
}

bool NativeSdk::IsInitialized() {
    if (_bridge->Invoke<bool>("isInitialized")) return true;
    Refresh();
    return false;
}

int NativeSdk::Available() {
    // The total is asked for once and then remembered. A negative answer becomes 0, because a
    // value below 0 means not asked yet.
    if (_available < 0) _available = std::max(0, _bridge->Invoke<int>("total"));
    return _available;
}

// Held ads count as still usable. With a total of 3, all fetched and held, 3 + 3 - 3 = 3; once all
// are dropped, 3 + 0 - 3 = 0 and nothing is available.
bool NativeSdk::IsAvailable() { return Available() + Held() - _used > 0; }

void NativeSdk::Click(int index) { _bridge->Invoke("click", Platform::Native::Args{static_cast<std::int32_t>(index)}); }

void NativeSdk::ItVisible(int index) {
    _bridge->Invoke("itVisible", Platform::Native::Args{static_cast<std::int32_t>(index)});
}

std::shared_ptr<NativeAdvertiseData> NativeSdk::GetNew() {
    const std::string text = _bridge->Invoke<std::string>("get");
    if (text.empty()) {
        // Sent without touching _lastRequest, so the timed refresh in Get stays due when it was.
        _bridge->Invoke("refresh");
        return nullptr;
    }
    auto data = NativeAdvertiseData::FromJson(text);
    if (!data) return nullptr;
    data->Id = Held();
    data->Timestamp = _now();
    data->Clicked = false;
    _advertise.push_back(data);
    ++_used;
    return data;
}

std::shared_ptr<NativeAdvertiseData> NativeSdk::Get() {
    // Each pass either gives an ad or drops one of the held ones, so this ends.
    for (;;) {
        // With a total of 3, fetching stops at 3 held ads; with a total of 20, it stops at Cache,
        // which is 5.
        if (Held() < std::min(Cache, Available())) return GetNew();
        if (_now() - _lastRequest > TimeToLive) Refresh();
        const std::int64_t now = _now();
        auto stale = std::find_if(_advertise.begin(), _advertise.end(), [&](const auto& ad) {
            // An ad fetched exactly 150 seconds ago is still kept; at 151 it goes.
            return ad->Clicked || now - ad->Timestamp > TimeToLive;
        });
        if (stale != _advertise.end()) {
            (*stale)->Texture.reset(); // the picture goes once nothing shows it
            _advertise.erase(stale);
            // Starting over matters: the freed place may now be filled with a newly fetched ad.
            continue;
        }
        if (_advertise.empty()) return nullptr;
        // The modulo keeps the turn valid as the cache shrinks: with _last at 4 and three ads
        // held, index 1 is next.
        auto ad = _advertise[static_cast<size_t>(_last) % _advertise.size()];
        ++_last;
        return ad;
    }
}

} // namespace Kestrel::NativeAdvertising
