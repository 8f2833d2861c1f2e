#pragma once
#include <functional>
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "rooms/gameplay/RoomBackground.h"

namespace Vaultry::Gameplay {

// The component at the root of every room template: the room's backdrop numbers and the way back
// to the room controller when the room's final step is done.
class RoomScene : public Platform::Component {
public:
    // Keeps onEnd, shows the room's backdrop on background (when there is one), then activates the room.
    void Load(const Platform::Handle<RoomBackground>& background, std::function<void()> onEnd);
    // Calls the end callback the first time only; wired to the room's final step.
    void EndLevel();

    bool Triggered() const { return _triggered; }

    RoomBackground::Background _background;

private:
    std::function<void()> _endLevel;
    bool _triggered = false;
};

} // namespace Vaultry::Gameplay
