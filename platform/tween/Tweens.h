#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>
#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/tween/Easing.h"

namespace Platform {

// Anything whose colour can be tweened (sprite renderers, UI images and labels).
template <class T>
concept ColorTweenable = requires(T& t, const T& ct, Color c) {
    { ct.GetColor() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
// Anything with an alpha of its own (a UI group fading a whole subtree).
template <class T>
concept AlphaTweenable = requires(T& t, const T& ct, float a) {
    { ct.GetAlpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};

struct TweenId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TweenId&) const = default;
};

enum class LoopType {
    Restart, // every cycle runs start -> end
    Yoyo,    // odd cycles run back end -> start
};

namespace Detail {
struct TweenState {
    TweenId id;
    bool hasTarget = false;
    std::function<bool()> alive;  // the target still exists
    std::weak_ptr<Object> key;    // the target as a scene object or component, for KillAll
    std::function<void()> begin;  // captures the start value when the tween starts
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    Easing easing;
    float duration = 0;
    float delay = 0;
    double elapsed = 0;
    int loops = 1; // cycles in all; -1 forever
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool started = false;
    bool dead = false;
};
} // namespace Detail

// The settings of a tween just made, chained: tweens.FadeTo(img, 0, 0.3f).SetEase(Ease::InQuad).
// Settings take effect from the next step; on a tween that has ended they do nothing.
class Tween {
public:
    Tween() = default;
    Tween& SetEase(Easing easing);
    Tween& SetDelay(float seconds);
    // loops: cycles in all (1 = play once); -1 repeats forever and never completes.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Advance on real (unscaled) time instead of game time.
    Tween& SetRealTime(bool realTime = true);
    // Called once, after the final value was applied. Not called when the tween is killed or its
    // target is destroyed first.
    Tween& OnComplete(std::function<void()> fn);
    TweenId Id() const { return _id; }
    operator TweenId() const { return _id; }

private:
    friend class Tweens;
    Tween(std::weak_ptr<Detail::TweenState> s, TweenId id) : _s(std::move(s)), _id(id) {}
    std::weak_ptr<Detail::TweenState> _s;
    TweenId _id;
};

// The tween engine: moves a property from its value when the tween starts to a target over a
// duration, with an easing. Advanced once per frame by the frame loop (Advance), on game time
// unless a tween asks for real time. A tween belongs to its target: once the target object or
// component is destroyed the tween stops where it is, without its completion.
// Tweens made while Advance runs (e.g. in a completion) take their first step on the next frame.
class Tweens {
public:
    explicit Tweens(const Clock& clock) : _clock(clock) {}
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Transforms.
    Tween MoveTo(Handle<GameObject> target, Vec3 worldPosition, float duration);
    Tween MoveLocalTo(Handle<GameObject> target, Vec3 localPosition, float duration);
    // Local z rotation, by the shortest way (350 -> 10 turns +20); ends exactly at degrees.
    Tween RotateTo(Handle<GameObject> target, float degrees, float duration);
    Tween RotateWorldTo(Handle<GameObject> target, float degrees, float duration);
    Tween ScaleTo(Handle<GameObject> target, Vec3 localScale, float duration);
    Tween ScaleTo(Handle<GameObject> target, float uniform, float duration) {
        return ScaleTo(std::move(target), Vec3{uniform, uniform, uniform}, duration);
    }

    // Colours and alphas of anything exposing GetColor/SetColor (alpha: GetAlpha/SetAlpha first).
    template <ColorTweenable T>
    Tween ColorTo(Handle<T> target, Color to, float duration) {
        return ColorTo(ObjectOf(target), Alive(target), [target] {
                           auto t = target.Lock();
                           return t ? Color(t->GetColor()) : Color{};
                       },
                       [target](Color c) {
                           if (auto t = target.Lock()) t->SetColor(c);
                       },
                       to, duration);
    }
    template <class T>
        requires AlphaTweenable<T> || ColorTweenable<T>
    Tween FadeTo(Handle<T> target, float alpha, float duration) {
        if constexpr (AlphaTweenable<T>) {
            return ValueTo(ObjectOf(target), Alive(target), [target] {
                               auto t = target.Lock();
                               return t ? static_cast<float>(t->GetAlpha()) : 0.0f;
                           },
                           [target](float a) {
                               if (auto t = target.Lock()) t->SetAlpha(a);
                           },
                           alpha, duration);
        } else {
            return ValueTo(ObjectOf(target), Alive(target), [target] {
                               auto t = target.Lock();
                               return t ? Color(t->GetColor()).a : 0.0f;
                           },
                           [target](float a) {
                               if (auto t = target.Lock()) {
                                   Color c = t->GetColor();
                                   c.a = a;
                                   t->SetColor(c);
                               }
                           },
                           alpha, duration);
        }
    }

    // Plain numbers: from -> to, handed to set on every step. The owner (object or component)
    // ties the tween's life to it: an owner that reads as none stops it. The overload without an
    // owner lives until it ends or is killed.
    Tween ValueTo(Handle<Object> owner, float from, float to, float duration, std::function<void(float)> set);
    Tween ValueTo(float from, float to, float duration, std::function<void(float)> set);
    // A progress from 0 to 1 (eased) handed to step; the building block of custom tweens.
    Tween Run(Handle<Object> owner, float duration, std::function<void(float progress)> step);
    Tween Run(float duration, std::function<void(float progress)> step);

    // Stops a tween; with complete, it first jumps to its end value and runs its completion.
    // False if no such tween is running.
    bool Kill(TweenId id, bool complete = false);
    // Stops every tween of target, and for a scene object also those of its components.
    int KillAll(const Object& target, bool complete = false);
    void Clear();
    bool IsActive(TweenId id) const;
    int Count() const;

    void Advance();

private:
    template <class T>
    static Handle<Object> ObjectOf(const Handle<T>& h) {
        if constexpr (std::is_convertible_v<T*, Object*>) return Handle<Object>(h);
        else return Handle<Object>(std::dynamic_pointer_cast<Object>(h.Lock()));
    }
    template <class T>
    static std::function<bool()> Alive(const Handle<T>& h) {
        return [h] { return static_cast<bool>(h); };
    }

    Tween ColorTo(Handle<Object> key, std::function<bool()> alive, std::function<Color()> get,
                  std::function<void(Color)> set, Color to, float duration);
    Tween ValueTo(Handle<Object> key, std::function<bool()> alive, std::function<float()> get,
                  std::function<void(float)> set, float to, float duration);
    Tween Add(std::shared_ptr<Detail::TweenState> s, const Handle<Object>& key, std::function<bool()> alive);
    void Step(Detail::TweenState& s, float dt);
    void Finish(Detail::TweenState& s, bool callComplete);

    const Clock& _clock;
    std::vector<std::shared_ptr<Detail::TweenState>> _tweens;
    std::uint64_t _next = 0;
};

} // namespace Platform
