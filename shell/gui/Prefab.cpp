/*
 * Shows and hides a view by switching its scene object on or off directly, so a completion
 * callback has already run when Show or Hide returns.
 */
#include "shell/gui/Prefab.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "shell/gui/Reparent.h"

namespace Kestrel::Gui {

void Prefab::Attach(Platform::GameObject& parent) { PlaceUnder(gameObject(), parent); }

void Prefab::Detach() { gameObject().SetParent(nullptr, false); }

void Prefab::Show(std::function<void()> onComplete) {
    gameObject().SetActive(true);
    if (onComplete) onComplete();
}

void Prefab::Hide(std::function<void()> onComplete) {
    gameObject().SetActive(false);
    if (onComplete) onComplete();
}

// Only logs: the object stays in the scene.
void Prefab::Unload() { Platform::DebugLog::Write("Unload"); }

} // namespace Kestrel::Gui
