#include "rooms/gameplay/RoomScene.h"
#include "platform/scene/GameObject.h"

namespace Vaultry::Gameplay {

void RoomScene::Load(const Platform::Handle<RoomBackground>& background, std::function<void()> onEnd) {
    _endLevel = std::move(onEnd);
    if (auto b = background.Lock()) b->Load(_background);
    gameObject().SetActive(true);
}

void RoomScene::EndLevel() {
    if (_triggered) return;
    // Marked first: the callback may destroy or reload the room, and a second call must not reach it.
    _triggered = true;
    if (_endLevel) {
        auto endLevel = _endLevel;
        endLevel();
    }
}

} // namespace Vaultry::Gameplay
