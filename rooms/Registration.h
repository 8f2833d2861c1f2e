#pragma once

namespace Platform {
class ComponentRegistry;
}

// Registers the scene types of the rooms and the game screen with their fields and operations:
// "RoomController", "RoomScene", "RoomBackground", "GameRoom", "Fade", "Ui.Game", "Ui.Cell", and
// the room effects.
// "Prefab" (the shell's) must already be registered.
void RegisterRoomsComponents(Platform::ComponentRegistry& registry);
