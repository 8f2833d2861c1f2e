#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

namespace Detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual bool Remove(std::uint64_t id) = 0;
};
} // namespace Detail

// A handle to one subscription. Disconnect() removes it; copying shares the same subscription.
// Safe to use after the event died (it then does nothing).
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<Detail::EventStateBase> state, std::uint64_t id) : _state(std::move(state)), _id(id) {}
    bool Disconnect() {
        auto s = _state.lock();
        _state.reset();
        return s ? s->Remove(_id) : false;
    }
    bool Connected() const { return !_state.expired() && _id != 0; }

private:
    std::weak_ptr<Detail::EventStateBase> _state;
    std::uint64_t _id = 0;
};

// Disconnects on destruction: the usual way for an object to tie a listener to its own life.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : _c(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : _c(std::move(o._c)) { o._c = Connection(); }
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            _c.Disconnect();
            _c = std::move(o._c);
            o._c = Connection();
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { _c.Disconnect(); }
    void Disconnect() { _c.Disconnect(); }
    bool Connected() const { return _c.Connected(); }

private:
    Connection _c;
};

// Synchronous multicast event. Listeners run in subscription order. A listener removed while the
// event fires (itself or another) is not called afterwards; one added while it fires waits for the next Fire.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection Subscribe(Handler h) {
        auto slot = std::make_shared<Slot>(Slot{++_state->nextId, std::move(h), true});
        _state->slots.push_back(slot);
        return Connection(_state, slot->id);
    }

    void Fire(Args... args) const {
        auto snapshot = _state->slots; // keep slots alive while they run
        auto keep = _state;
        for (auto& s : snapshot)
            if (s->alive) s->fn(args...);
    }

    int ListenerCount() const { return static_cast<int>(_state->slots.size()); }
    void Clear() {
        for (auto& s : _state->slots) s->alive = false;
        _state->slots.clear();
    }

private:
    struct Slot {
        std::uint64_t id;
        Handler fn;
        bool alive;
    };
    struct State : Detail::EventStateBase {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t nextId = 0;
        bool Remove(std::uint64_t id) override {
            for (auto it = slots.begin(); it != slots.end(); ++it)
                if ((*it)->id == id) {
                    (*it)->alive = false;
                    slots.erase(it);
                    return true;
                }
            return false;
        }
    };
    std::shared_ptr<State> _state;
};

} // namespace Platform
