#pragma once
#include <memory>
#include "objects/state/SpriteField.h"
#include "objects/state/Threshold.h"
#include "objects/values/IValue.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace Platform {
class ComponentRegistry;
}

namespace Tessel::Components {

// Switches a renderer between two sprites ("Signal states"): on while the provider's value passes
// the threshold, off otherwise. It only swaps one for the other: a renderer showing any third
// sprite is left alone.
class StateSprite : public Platform::Component {
public:
    void Update() override;

    const std::shared_ptr<Platform::Sprite>& On() const { return _on.sprite; }
    const std::shared_ptr<Platform::Sprite>& Off() const { return _off.sprite; }
    void SetSprites(std::shared_ptr<Platform::Sprite> on, std::shared_ptr<Platform::Sprite> off) {
        _on.sprite = std::move(on);
        _off.sprite = std::move(off);
    }
    void SetProvider(Platform::Handle<IValue> provider) { _provider = std::move(provider); }
    void SetRenderer(Platform::Handle<Platform::SpriteRenderer> renderer) { _renderer = std::move(renderer); }
    void SetThreshold(Threshold threshold) { _threshold = std::move(threshold); }

    // Loads the authored sprites.
    void Inject(Platform::Container& container) override;

    // "StateSprite": "_provider", "_renderer", "_threshold", "_on", "_off".
    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    Platform::Handle<IValue> _provider;
    Platform::Handle<Platform::SpriteRenderer> _renderer;
    Threshold _threshold;
    SpriteField _on, _off;
};

} // namespace Tessel::Components
