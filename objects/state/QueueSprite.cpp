/*
 * Walks a renderer along a linked chain of states, driven by each state's condition, and records
 * the identifier of the state it stands on.
 */
#include "objects/state/QueueSprite.h"
#include "objects/state/SpriteField.h"
#include "platform/serial/Registry.h"

namespace Tessel::Components {

void QueueSprite::Set() {
    auto current = _current.Lock();
    if (!current) return;
    if (auto renderer = _renderer.Lock()) renderer->SetSprite(current->Sprite());
    current->SetValue(1);
}

void QueueSprite::Update() {
    if (!_current) {
        _current = _begin;
        if (!_current) return; // nothing authored to show
        // The first state is shown without testing its condition. Set also writes 1 to it, so this
        // same frame can already move on to its successor.
        Set();
    }
    auto current = _current.Lock();
    // A nonzero value means the state was reached, so the successor's condition decides; a state
    // set back to 0 waits for its own condition again.
    if (current->Value() != 0) {
        if (auto next = current->Next().Lock()) {
            if (next->In()) {
                _current = current->Next();
                current = next;
                Set();
            }
        } else {
            // Only a state without a successor repairs a renderer that shows another picture.
            auto renderer = _renderer.Lock();
            if (renderer && !SameSprite(renderer->GetSprite(), current->Sprite())) Set();
        }
    } else if (current->In()) {
        Set();
    }
    _stateGuid = current->Guid().Value();
}

void QueueSprite::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<QueueSprite>("QueueSprite")
        .Field("_renderer", &QueueSprite::_renderer)
        .Field("_begin", &QueueSprite::_begin);
}

} // namespace Tessel::Components
