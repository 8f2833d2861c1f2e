#pragma once
#include <string>
#include "objects/state/QueueState.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace Platform {
class ComponentRegistry;
}

namespace Tessel::Components {

// Shows a sequence of sprites that only moves forward: from its first state it steps to the next
// state each frame whose condition holds, at most one step per frame, and writes 1 into every
// state it reaches.
class QueueSprite : public Platform::Component {
public:
    void Update() override;

    // Shows the current state's sprite and marks the state reached.
    void Set();

    const Platform::Handle<QueueState>& Current() const { return _current; }
    // The identifier text of the current state, as of the last frame.
    const std::string& StateGuid() const { return _stateGuid; }
    void SetRenderer(Platform::Handle<Platform::SpriteRenderer> renderer) { _renderer = std::move(renderer); }
    void SetBegin(Platform::Handle<QueueState> begin) { _begin = std::move(begin); }

    // "QueueSprite": "_renderer", "_begin".
    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    Platform::Handle<Platform::SpriteRenderer> _renderer;
    Platform::Handle<QueueState> _begin;
    std::string _stateGuid;
    Platform::Handle<QueueState> _current;
};

} // namespace Tessel::Components
