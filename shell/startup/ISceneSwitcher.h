#pragma once
#include <memory>
#include <string>

namespace Common {

// A scene being loaded in the background. It does not replace the current scene until activation
// is allowed; until then Progress() stops short of 1 (0.95 or more means ready to activate).
class ILoadOperation {
public:
    virtual ~ILoadOperation() = default;
    virtual float Progress() const = 0;
    virtual void AllowActivation() = 0;
};

// Switches scenes by name; the application implements it.
class ISceneSwitcher {
public:
    virtual ~ISceneSwitcher() = default;
    // Replaces the current scene at once.
    virtual void Load(const std::string& name) = 0;
    // Starts loading in the background with activation held back.
    virtual std::shared_ptr<ILoadOperation> LoadAsync(const std::string& name) = 0;
};

} // namespace Common
