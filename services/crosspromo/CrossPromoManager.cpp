/*
 * Keeps one live component that downloads the promotion manifest and turns it into the ordered
 * list that picture slots read. Start claims the shared handle, the first Update after that sends
 * the request, and the answer goes through OnLoadedJson, which parses, orders and then announces
 * the entries. The numbers given to the getters are positions in that final order, not in the
 * manifest. Until an answer has arrived the getters give empty text and a count of 0.
 */
#include "services/crosspromo/CrossPromoManager.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace FernwaySDK::CrossPromo {

namespace {
Platform::Handle<CrossPromoManager> gInstance;

// A slash is outside the allowed set, so a picture name can't lead into another folder:
// "promo_1.v2" passes, "a/b" and "a..b" don't.
bool SafeName(const std::string& s) {
    if (s.empty() || s.size() > 128 || s.find("..") != std::string::npos) return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}
} // namespace

Platform::Handle<CrossPromoManager> CrossPromoManager::Instance() { return gInstance; }

void CrossPromoManager::Start() {
    // A second manager leaves before _isInstance is set, so its Update requests nothing and its
    // OnDestroy doesn't clear the first one's handle.
    if (gInstance && gInstance.Lock().get() != this) {
        scene().Destroy(gameObject());
        return;
    }
    gInstance = Self<CrossPromoManager>();
    _isInstance = true;
    Platform::GameObject* root = &gameObject();
    while (root->Parent()) root = root->Parent();
    scene().DontDestroyOnLoad(*root);
}

void CrossPromoManager::Update() {
    if (!_isInstance || _requested) return;
    // Set before the request goes out, so later frames don't send another, whether or not this one
    // succeeds.
    _requested = true;
    auto self = Self<CrossPromoManager>();
    _request = Downloader::Instance().LoadingResource(Url(), [self](const std::string& text) {
        if (auto m = self.Lock()) m->OnLoadedJson(&text);
    });
}

void CrossPromoManager::OnDestroy() {
    if (_request) _request->Cancel();
    if (_isInstance && gInstance.Lock().get() == this) gInstance = {};
}

std::string CrossPromoManager::FolderWithSlash() const {
    if (folderPath.empty() || folderPath.back() == '/') return folderPath;
    return folderPath + "/";
}

std::string CrossPromoManager::Url() const { return FolderWithSlash() + applicationIdentifier + "/manifest.json"; }

std::string CrossPromoManager::GetUrlImage(int number) const {
    if (!_crossPromoArray) return {};
    const std::string picture = _crossPromoArray->GetPicture(number);
    if (!SafeName(picture)) {
        if (!picture.empty()) Platform::Log::Warning("Cross promotion: picture name '" + picture.substr(0, 64) + "' refused");
        return {};
    }
    return FolderWithSlash() + applicationIdentifier + "/" + picture + formatImage;
}

std::string CrossPromoManager::GetLink(int number) const { return _crossPromoArray ? _crossPromoArray->GetLink(number) : ""; }
int CrossPromoManager::GetCount() const { return _crossPromoArray ? _crossPromoArray->GetLength() : 0; }
std::string CrossPromoManager::GetTitle(int number) const { return _crossPromoArray ? _crossPromoArray->GetTitle(number) : ""; }
std::string CrossPromoManager::GetDescription(int number) const {
    return _crossPromoArray ? _crossPromoArray->GetDescription(number) : "";
}
std::string CrossPromoManager::GetPackage(int number) const {
    return _crossPromoArray ? _crossPromoArray->GetPackage(number) : "";
}

void CrossPromoManager::OnLoadedJson(const std::string* json) {
    const std::string text = json ? *json : std::string();
    isLoaded = true;
    auto promo = std::make_shared<CrossPromo>(CrossPromoArray::FromJson(text));
    JsonParcer::Instance().crossPromo = promo;
    _crossPromoArray = promo;
    // Shuffling must come first: done after DeleteExcess, it would mix the disabled and installed
    // entries back among the rest. The event fires last because listeners read the ordered entries
    // from inside their handler.
    promo->Shuffle();
    promo->DeleteExcess();
    OnJsonLoaded.Fire();
}

} // namespace FernwaySDK::CrossPromo
