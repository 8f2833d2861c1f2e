#pragma once
#include <functional>
#include "platform/core/Event.h"
#include "platform/di/SignalBus.h"

namespace Kestrel::Localization {

struct LocalizationSignal {
    // The current language changed: every text on screen must be looked up again.
    struct OnLanguageChanged {};
};

// LocalizationSignal::OnLanguageChanged on a signal bus (the container's), as the localization
// services hand it to each other and to text components. The bus must be declared with the signal
// and outlive this object.
class LanguageChangedSignal {
public:
    explicit LanguageChangedSignal(Platform::SignalBus& bus) : _bus(&bus) {}

    Platform::Connection Listen(std::function<void()> listener) {
        return _bus->Subscribe<LocalizationSignal::OnLanguageChanged>(std::move(listener));
    }
    void Fire() { _bus->Fire<LocalizationSignal::OnLanguageChanged>(); }
    int NumListeners() const { return _bus->NumSubscribers<LocalizationSignal::OnLanguageChanged>(); }

private:
    Platform::SignalBus* _bus;
};

} // namespace Kestrel::Localization
