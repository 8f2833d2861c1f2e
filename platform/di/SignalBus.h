#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include "platform/core/Event.h"
#include "platform/core/TypeName.h"

namespace Platform {

// Typed signals: each signal is a type S (usually an empty or small struct nested in a holder class).
// A signal must be declared before it is fired or subscribed to. Delivery is synchronous, in
// subscription order; firing with no listeners does nothing.
class SignalBus {
public:
    template <class S>
    void DeclareSignal() {
        auto key = std::type_index(typeid(S));
        if (_events.count(key)) throw std::logic_error("Signal '" + TypeName<S>() + "' declared twice");
        _events.emplace(key, std::make_shared<Holder<S>>());
    }

    template <class S>
    bool IsDeclared() const { return _events.count(std::type_index(typeid(S))) != 0; }

    template <class S>
    Connection Subscribe(std::function<void(const S&)> fn) { return Get<S>().Subscribe(std::move(fn)); }

    template <class S, class F>
        requires std::is_invocable_v<F> && (!std::is_invocable_v<F, const S&>)
    Connection Subscribe(F fn) {
        return Get<S>().Subscribe([fn = std::move(fn)](const S&) mutable { fn(); });
    }

    template <class S>
    void Fire(const S& signal = S{}) { Get<S>().Fire(signal); }

    template <class S>
    int NumSubscribers() const {
        auto it = _events.find(std::type_index(typeid(S)));
        return it == _events.end() ? 0 : static_cast<Holder<S>&>(*it->second).event.ListenerCount();
    }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class S>
    struct Holder : HolderBase {
        Event<const S&> event;
    };

    template <class S>
    Event<const S&>& Get() const {
        auto it = _events.find(std::type_index(typeid(S)));
        if (it == _events.end())
            throw std::logic_error("Signal '" + TypeName<S>() + "' was used before it was declared");
        return static_cast<Holder<S>&>(*it->second).event;
    }

    std::unordered_map<std::type_index, std::shared_ptr<HolderBase>> _events;
};

} // namespace Platform
