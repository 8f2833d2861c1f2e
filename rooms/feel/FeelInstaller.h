#pragma once
#include <functional>
#include <memory>
#include <string>
#include "platform/scene/Handle.h"

namespace Platform {
class Container;
class GameObject;
class SceneLoader;
struct SceneTemplate;
class SignalBus;
class UiRoot;
} // namespace Platform

namespace Vaultry::Installers {

// Declares the tap-answer signals of the room objects (when nobody has yet).
void DeclareFeedbackSignals(Platform::SignalBus& signals);

// The texts of table keys, bound for the screens that show some.
struct GameTexts {
    std::function<std::string(const std::string& key)> Get;
};

struct FeelSettings {
    Platform::Handle<Platform::UiRoot> uiRoot;
    std::shared_ptr<const Platform::SceneLoader> loader;
    std::shared_ptr<const Platform::SceneTemplate> moments; // the moments' view file
    std::function<std::string(const std::string& key)> texts;
};

// The game's feel: answers to taps (TapFeedback), the moments between levels (LevelMoments, also
// bound as the room controller's ILevelMoments) and GameTexts. Needs the inventory and the engine
// services.
void InstallFeel(Platform::Container& c, const FeelSettings& settings);

} // namespace Vaultry::Installers
