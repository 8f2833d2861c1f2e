#pragma once
#include <algorithm>
#include "platform/scene/Component.h"

namespace Platform {

// Alpha, interactivity and hit blocking for a whole UI subtree. Alphas of nested groups multiply
// with the colours of the graphics below them. Fade it with Tweens::FadeTo.
class UiGroup : public Component {
public:
    float GetAlpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = std::clamp(a, 0.0f, 1.0f); }
    // False: nothing in the subtree receives clicks (it still blocks those beneath).
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    // False: the subtree is transparent to the pointer.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }

    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace Platform
