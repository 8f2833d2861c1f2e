#pragma once
#include <memory>
#include <string>
#include "platform/core/Event.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tweens.h"

namespace Kestrel::Trade::UI {

// A text label showing something.
class ILabel {
public:
    virtual ~ILabel() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

// Shows the currency balance on a label, counting up or down to each new balance.
class CurrencyRedraw : public Platform::Component {
public:
    void Construct(std::shared_ptr<ILabel> label, Platform::SignalBus& currencyUpdate, Platform::Tweens& tweens);
    void Initialize();
    void Dispose();
    // Animates from the balance shown to value over |difference| / _perSecond + 0.5 s, sine ease-out.
    void Refresh(float value);
    // Shows the whole part of v (rounded down) through _format; v becomes the balance shown.
    void Redraw(float v);

    float Balance() const { return _balance; }
    void OnDestroy() override { Dispose(); }

    std::string _format = "{0}";
    float _perSecond = 2500;

private:
    float _balance = 0;
    std::shared_ptr<ILabel> _label;
    Platform::SignalBus* _currencyUpdate = nullptr;
    Platform::Tweens* _tweens = nullptr;
    Platform::Connection _subscription;
    Platform::TweenId _tween;
};

} // namespace Kestrel::Trade::UI
