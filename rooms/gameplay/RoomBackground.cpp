/*
 * Turns the backdrop numbers into sprite paths, loads them through the assets and hands the
 * results to the renderers. A missing sprite or a load error is logged and becomes a null sprite,
 * so one bad picture does not stop the others.
 */
#include "rooms/gameplay/RoomBackground.h"
#include "platform/assets/Assets.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace Vaultry::Gameplay {

void RoomBackground::Inject(Platform::Container& container) { _assets = container.TryResolve<Platform::Assets>(); }

std::shared_ptr<Platform::Sprite> RoomBackground::Sprite(const std::string& path) const {
    if (!_assets) {
        Platform::Log::Error("RoomBackground on '" + gameObject().Path() + "' has no assets to load '" + path + "'");
        return nullptr;
    }
    std::shared_ptr<Platform::Sprite> sprite;
    try {
        sprite = _assets->TryLoadSprite(path);
    } catch (const std::exception& e) {
        Platform::Log::Error("Room background sprite '" + path + "': " + e.what());
        return nullptr;
    }
    if (!sprite) Platform::Log::Error("Room background sprite '" + path + "' not found");
    return sprite;
}

void RoomBackground::Load(const Background& background) {
    // A null sprite is set as well, so the previous room's picture does not stay behind.
    auto set = [](const Platform::Handle<Platform::SpriteRenderer>& r, std::shared_ptr<Platform::Sprite> s) {
        if (auto renderer = r.Lock()) renderer->SetSprite(std::move(s));
    };
    set(_wall, Sprite(WallPath(background.Wall)));
    set(_floor, Sprite(FloorPath(background.Floor)));
    set(_door, Sprite(DoorPath(background.Door)));
    // Loaded once for both sides, so a missing plinth is logged once.
    auto plinth = Sprite(PlinthPath(background.Plinth));
    set(_plinthLeft, plinth);
    set(_plinthRight, plinth);
}

void RoomBackground::Release() {
    for (auto* r : {&_wall, &_floor, &_door, &_plinthLeft, &_plinthRight})
        if (auto renderer = r->Lock()) renderer->SetSprite(nullptr);
    // Comes after the renderers have let go, or their sprites would still count as used.
    if (_assets) _assets->UnloadUnused();
}

} // namespace Vaultry::Gameplay
