/*
 * Swaps a renderer between an on and an off sprite as the provider's value passes or fails the
 * threshold. The renderer's own sprite serves as the state, so nothing is remembered between
 * frames.
 */
#include "objects/state/StateSprite.h"
#include "objects/state/StateCodecs.h"
#include "platform/serial/Registry.h"

namespace Tessel::Components {

void StateSprite::Update() {
    auto provider = _provider.Lock();
    auto renderer = _renderer.Lock();
    if (!provider || !renderer) return;
    bool in = _threshold.In(provider->Value());
    const auto& shown = renderer->GetSprite();
    // Acts only when the opposite sprite is showing. An empty off sprite matches a renderer
    // without one, so the on sprite can still appear.
    if (in && SameSprite(shown, _off.sprite)) renderer->SetSprite(_on.sprite);
    else if (!in && SameSprite(shown, _on.sprite)) renderer->SetSprite(_off.sprite);
}

void StateSprite::Inject(Platform::Container& container) {
    _on.Resolve(container, gameObject());
    _off.Resolve(container, gameObject());
}

void StateSprite::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<StateSprite>("StateSprite")
        .Field("_provider", &StateSprite::_provider)
        .Field("_renderer", &StateSprite::_renderer)
        .Field("_threshold", &StateSprite::_threshold)
        .Field("_on", &StateSprite::_on)
        .Field("_off", &StateSprite::_off);
}

} // namespace Tessel::Components
