/*
 * Animates a currency label whenever a balance signal arrives. Construct supplies the label, bus
 * and tweens, and Initialize subscribes; each signal goes to Refresh, whose tween calls Redraw
 * with the values in between. Dispose ends both the subscription and the tween.
 */
#include "services/trade/CurrencyRedraw.h"
#include <cmath>
#include <limits>
#include "services/trade/TradeSignal.h"

namespace Kestrel::Trade::UI {

void CurrencyRedraw::Construct(std::shared_ptr<ILabel> label, Platform::SignalBus& currencyUpdate,
                               Platform::Tweens& tweens) {
    _label = std::move(label);
    // Kept as a plain pointer, like the tweens below, so both must outlive this component's use of
    // them.
    _currencyUpdate = &currencyUpdate;
    _tweens = &tweens;
}

void CurrencyRedraw::Initialize() {
    if (!_currencyUpdate) throw std::logic_error("CurrencyRedraw used before Construct");
    // Lets Initialize run again without handling each signal twice.
    _subscription.Disconnect();
    _subscription = _currencyUpdate->Subscribe<TradeSignal::UpdateCurrency>(
        [this](const TradeSignal::UpdateCurrency& s) { Refresh(static_cast<float>(s.balance)); });
}

void CurrencyRedraw::Dispose() {
    _subscription.Disconnect();
    if (_tweens && _tween) _tweens->Kill(_tween);
    _tween = {};
}

void CurrencyRedraw::Refresh(float value) {
    if (!_tweens) throw std::logic_error("CurrencyRedraw used before Construct");
    // Redraw stores every step in _balance, so the new tween continues from the number on screen.
    if (_tween) _tweens->Kill(_tween);
    // A speed of 0 or less makes the division below give 0, leaving just the half second.
    const float speed = _perSecond > 0 ? _perSecond : std::numeric_limits<float>::infinity();
    // From 0 to 5000 at 2500 per second takes 2 + 0.5 = 2.5 seconds.
    const float duration = std::fabs(_balance - value) / speed + 0.5f;
    _tween = _tweens->ValueTo(Self<Platform::Object>(), _balance, value, duration, [this](float v) { Redraw(v); })
                 .SetEase(Platform::Ease::OutSine);
}

void CurrencyRedraw::Redraw(float v) {
    const std::string number = std::to_string(static_cast<long long>(std::floor(v)));
    std::string text = _format;
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size()))
        text.replace(at, 3, number);
    if (_label) _label->SetText(text);
    _balance = v;
}

} // namespace Kestrel::Trade::UI
