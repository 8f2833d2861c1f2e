#pragma once
#include <memory>
#include <string>
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace Platform {
class Assets;
}

namespace Vaultry::Gameplay {

// The room's backdrop shared by every level: wall, floor, door and two plinths, each a numbered
// sprite of the background set.
class RoomBackground : public Platform::Component {
public:
    // The numbers a room names for its backdrop.
    struct Background {
        int Wall = 1;
        int Floor = 1;
        int Door = 1;
        int Plinth = 1;
        bool operator==(const Background&) const = default;
    };

    static std::string WallPath(int n) { return "Background/Walls/wall_" + std::to_string(n); }
    static std::string FloorPath(int n) { return "Background/Floors/floor_" + std::to_string(n); }
    static std::string DoorPath(int n) { return "Background/Doors/door_" + std::to_string(n); }
    static std::string PlinthPath(int n) { return "Background/Plinths/plinth_" + std::to_string(n); }

    // Sets the five sprites from the background set; the right plinth shows the left one's sprite.
    // A sprite the assets do not hold leaves its renderer empty and is logged as an error.
    void Load(const Background& background);
    // Clears the five sprites and lets the assets drop what nobody uses any more.
    void Release();

    void Inject(Platform::Container& container) override;
    void SetAssets(std::shared_ptr<Platform::Assets> assets) { _assets = std::move(assets); }

    Platform::Handle<Platform::SpriteRenderer> _wall, _floor, _door, _plinthLeft, _plinthRight;

private:
    std::shared_ptr<Platform::Sprite> Sprite(const std::string& path) const;

    std::shared_ptr<Platform::Assets> _assets;
};

} // namespace Vaultry::Gameplay
