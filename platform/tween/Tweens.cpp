/*
 * Runs animations as pairs of closures: begin records the start value and apply writes the value
 * for a given progress. The factory methods fill a state and pass it to Add, and the returned
 * Tween changes its settings through a weak pointer. Advance then takes each state through its
 * delay, begin, repeated apply and Finish. Since begin waits for the first step after the delay, a
 * tween starts from wherever its target is at that moment. Ended tweens are flagged dead and swept
 * at the end of Advance, so code walking the list has to check the flag.
 */
#include "platform/tween/Tweens.h"
#include <algorithm>
#include <cmath>
#include "platform/scene/Scene.h"

namespace Platform {

namespace {

// Interpolation that lands exactly on the end value at progress 1.
float Mix(float a, float b, float p) { return p == 1.0f ? b : Lerp(a, b, p); }
Vec3 Mix(Vec3 a, Vec3 b, float p) { return p == 1.0f ? b : Lerp(a, b, p); }
Color Mix(Color a, Color b, float p) { return p == 1.0f ? b : Lerp(a, b, p); }

} // namespace

// ---- Tween (settings) ----

Tween& Tween::SetEase(Easing easing) {
    // Once the state is gone the lock fails and the setting is ignored; this holds for every
    // setter here.
    if (auto s = _s.lock()) s->easing = std::move(easing);
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto s = _s.lock()) s->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto s = _s.lock()) {
        // Any negative count becomes -1, meaning endless, and 0 counts as one run.
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        s->loopType = type;
    }
    return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
    if (auto s = _s.lock()) s->realTime = realTime;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto s = _s.lock()) s->onComplete = std::move(fn);
    return *this;
}

// ---- Tweens ----

Tween Tweens::Add(std::shared_ptr<Detail::TweenState> s, const Handle<Object>& key, std::function<bool()> alive) {
    s->id = TweenId{++_next};
    // Has to be read before the move on the next line empties alive. Without an alive test the
    // tween runs with no target check.
    s->hasTarget = static_cast<bool>(alive);
    s->alive = std::move(alive);
    // KillAll finds tweens by this key, so one added without a key can be stopped only by its id
    // or by Clear.
    if (auto k = key.Lock()) s->key = k;
    _tweens.push_back(s);
    return Tween(s, s->id);
}

Tween Tweens::MoveTo(Handle<GameObject> target, Vec3 to, float duration) {
    auto s = std::make_shared<Detail::TweenState>();
    // The start value lives in a shared cell because begin writes it and apply, a separate
    // closure, reads it later.
    auto from = std::make_shared<Vec3>();
    s->duration = duration;
    s->begin = [target, from] {
        if (auto g = target.Lock()) *from = g->Position();
    };
    s->apply = [target, from, to](float p) {
        if (auto g = target.Lock()) g->SetPosition(Mix(*from, to, p));
    };
    return Add(s, Handle<Object>(target), Alive(target));
}

Tween Tweens::MoveLocalTo(Handle<GameObject> target, Vec3 to, float duration) {
    auto s = std::make_shared<Detail::TweenState>();
    auto from = std::make_shared<Vec3>();
    s->duration = duration;
    s->begin = [target, from] {
        if (auto g = target.Lock()) *from = g->LocalPosition();
    };
    s->apply = [target, from, to](float p) {
        if (auto g = target.Lock()) g->SetLocalPosition(Mix(*from, to, p));
    };
    return Add(s, Handle<Object>(target), Alive(target));
}

namespace {
// The start angle and the signed turn from it, filled in by begin and read by apply.
struct Turn {
    float from = 0, delta = 0;
};
} // namespace

Tween Tweens::RotateTo(Handle<GameObject> target, float to, float duration) {
    auto s = std::make_shared<Detail::TweenState>();
    auto turn = std::make_shared<Turn>();
    s->duration = duration;
    s->begin = [target, turn, to] {
        if (auto g = target.Lock()) {
            turn->from = g->LocalRotationZ();
            turn->delta = DeltaAngle(turn->from, to);
        }
    };
    s->apply = [target, turn, to](float p) {
        // At full progress the requested angle itself is written, so the end doesn't depend on the
        // sum of start and turn. Progress above 1 from an overshooting ease turns past the goal.
        if (auto g = target.Lock()) g->SetLocalRotationZ(p == 1.0f ? to : turn->from + turn->delta * p);
    };
    return Add(s, Handle<Object>(target), Alive(target));
}

Tween Tweens::RotateWorldTo(Handle<GameObject> target, float to, float duration) {
    auto s = std::make_shared<Detail::TweenState>();
    auto turn = std::make_shared<Turn>();
    s->duration = duration;
    s->begin = [target, turn, to] {
        if (auto g = target.Lock()) {
            // Same scheme as RotateTo, but it reads and writes the world angle.
            turn->from = g->RotationZ();
            turn->delta = DeltaAngle(turn->from, to);
        }
    };
    s->apply = [target, turn, to](float p) {
        if (auto g = target.Lock()) g->SetRotationZ(p == 1.0f ? to : turn->from + turn->delta * p);
    };
    return Add(s, Handle<Object>(target), Alive(target));
}

Tween Tweens::ScaleTo(Handle<GameObject> target, Vec3 to, float duration) {
    auto s = std::make_shared<Detail::TweenState>();
    auto from = std::make_shared<Vec3>();
    s->duration = duration;
    s->begin = [target, from] {
        if (auto g = target.Lock()) *from = g->LocalScale();
    };
    s->apply = [target, from, to](float p) {
        if (auto g = target.Lock()) g->SetLocalScale(Mix(*from, to, p));
    };
    return Add(s, Handle<Object>(target), Alive(target));
}

Tween Tweens::ColorTo(Handle<Object> key, std::function<bool()> alive, std::function<Color()> get,
                      std::function<void(Color)> set, Color to, float duration) {
    auto s = std::make_shared<Detail::TweenState>();
    auto from = std::make_shared<Color>();
    s->duration = duration;
    // The getter is called once, when the tween begins; the setter runs on each step. Both must be
    // callable, as neither is checked for being empty.
    s->begin = [get = std::move(get), from] { *from = get(); };
    s->apply = [set = std::move(set), from, to](float p) { set(Mix(*from, to, p)); };
    return Add(s, key, std::move(alive));
}

Tween Tweens::ValueTo(Handle<Object> key, std::function<bool()> alive, std::function<float()> get,
                      std::function<void(float)> set, float to, float duration) {
    auto s = std::make_shared<Detail::TweenState>();
    auto from = std::make_shared<float>();
    s->duration = duration;
    s->begin = [get = std::move(get), from] { *from = get(); };
    s->apply = [set = std::move(set), from, to](float p) { set(Mix(*from, to, p)); };
    return Add(s, key, std::move(alive));
}

Tween Tweens::ValueTo(Handle<Object> owner, float from, float to, float duration, std::function<void(float)> set) {
    auto s = std::make_shared<Detail::TweenState>();
    s->duration = duration;
    // The start value is given by the caller, so there is nothing to record, but Step and Finish
    // call begin unchecked and it has to be set.
    s->begin = [] {};
    s->apply = [set = std::move(set), from, to](float p) {
        if (set) set(Mix(from, to, p));
    };
    return Add(s, owner, Alive(owner));
}

Tween Tweens::ValueTo(float from, float to, float duration, std::function<void(float)> set) {
    auto s = std::make_shared<Detail::TweenState>();
    s->duration = duration;
    s->begin = [] {};
    s->apply = [set = std::move(set), from, to](float p) {
        if (set) set(Mix(from, to, p));
    };
    return Add(s, Handle<Object>(), nullptr);
}

Tween Tweens::Run(Handle<Object> owner, float duration, std::function<void(float)> step) {
    auto s = std::make_shared<Detail::TweenState>();
    s->duration = duration;
    s->begin = [] {};
    // The step receives eased progress, not seconds, and it can leave the range 0 to 1 with Back
    // or Elastic eases.
    s->apply = [step = std::move(step)](float p) {
        if (step) step(p);
    };
    return Add(s, owner, Alive(owner));
}

Tween Tweens::Run(float duration, std::function<void(float)> step) {
    auto s = std::make_shared<Detail::TweenState>();
    s->duration = duration;
    s->begin = [] {};
    s->apply = [step = std::move(step)](float p) {
        if (step) step(p);
    };
    return Add(s, Handle<Object>(), nullptr);
}

void Tweens::Advance() {
    // The copy also keeps each state alive while its callbacks run. A tween added during the loop
    // gets its first step on the next Advance.
    auto snapshot = _tweens; // steps may add or kill tweens
    for (auto& s : snapshot) {
        if (s->dead) continue;
        if (s->hasTarget && !s->alive()) {
            s->dead = true; // the target is gone: so is its tween, silently
            continue;
        }
        Step(*s, s->realTime ? _clock.UnscaledDeltaTime() : _clock.DeltaTime());
    }
    std::erase_if(_tweens, [](const auto& s) { return s->dead; });
}

void Tweens::Step(Detail::TweenState& s, float dt) {
    double t = dt;
    if (s.delay > 0) {
        // With 0.1 s of delay left and a 0.25 s frame, the delay becomes -0.15 and the tween
        // starts 0.15 s in, so no time is lost.
        s.delay -= dt;
        if (s.delay > 0) return;
        t = -s.delay; // the part of this frame left after the delay
        s.delay = 0;
    }
    if (!s.started) {
        // Set before the call so that begin isn't run again if it ends the tween through Kill.
        s.started = true;
        Scene::Guard("Tween", nullptr, [&] { s.begin(); });
    }
    s.elapsed += t;
    double d = s.duration;
    // A duration of 0 or less finishes on the first step after the delay, even with endless loops,
    // which also keeps the division below valid. Otherwise endless tweens (-1) never finish by
    // time.
    bool finished = d <= 0 || (s.loops > 0 && s.elapsed >= d * s.loops);
    if (finished) {
        Finish(s, true);
        return;
    }
    // With a duration of 2 and 3.5 s elapsed, cycles is 1.75: one whole cycle and a fraction of
    // 0.75. A yoyo is on its way back in odd cycles, so it uses 0.25 instead. The flip comes
    // before the easing, so the way back retraces the same curve.
    double cycles = s.elapsed / d;
    double whole = std::floor(cycles);
    float frac = static_cast<float>(cycles - whole);
    if (s.loopType == LoopType::Yoyo && static_cast<long long>(whole) % 2 == 1) frac = 1 - frac;
    float p = s.easing(frac);
    Scene::Guard("Tween", nullptr, [&] { s.apply(p); });
}

void Tweens::Finish(Detail::TweenState& s, bool callComplete) {
    if (s.dead) return;
    // Marked dead before any callback runs, so a Kill from inside apply or the completion can't
    // finish the tween twice.
    s.dead = true;
    // Kill can complete a tween still in its delay; its start value must be recorded before apply
    // mixes from it.
    if (!s.started) {
        s.started = true;
        Scene::Guard("Tween", nullptr, [&] { s.begin(); });
    }
    // A yoyo that ran an even number of cycles ends back at its start.
    bool atStart = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0 && s.duration > 0;
    // The end also goes through the easing, so an authored curve whose last key is 0.5 rests at
    // half progress.
    float p = s.easing(atStart ? 0.0f : 1.0f);
    Scene::Guard("Tween", nullptr, [&] { s.apply(p); });
    if (callComplete && s.onComplete) {
        // Moved to a local so the running function survives if it sets a new completion on its own
        // tween.
        auto fn = std::move(s.onComplete);
        s.onComplete = nullptr;
        Scene::Guard("Tween completion", nullptr, fn);
    }
}

bool Tweens::Kill(TweenId id, bool complete) {
    for (auto& s : _tweens)
        if (s->id == id && !s->dead) {
            // A completion callback may add tweens and reallocate the list, leaving s dangling.
            // The copy keeps the state alive, and returning right away avoids using the iterators
            // again.
            auto keep = s;
            if (complete && (!s->hasTarget || s->alive())) Finish(*s, true);
            else s->dead = true;
            return true;
        }
    return false;
}

int Tweens::KillAll(const Object& target, bool complete) {
    auto snapshot = _tweens;
    int n = 0;
    for (auto& s : snapshot) {
        if (s->dead) continue;
        auto k = s->key.lock();
        if (!k || k->IsDestroyed()) continue;
        bool match = k.get() == &target;
        // A game object also matches tweens keyed to its components. The reverse doesn't hold:
        // passing a component leaves the tweens keyed to its object running.
        if (!match)
            if (auto c = dynamic_cast<const Component*>(k.get()))
                match = &static_cast<const Object&>(c->gameObject()) == &target;
        if (!match) continue;
        ++n;
        if (complete && (!s->hasTarget || s->alive())) Finish(*s, true);
        else s->dead = true;
    }
    return n;
}

void Tweens::Clear() {
    // An Advance in progress holds these states in its own copy, so clearing the list alone
    // wouldn't stop them. No final value is applied and no completion runs.
    for (auto& s : _tweens) s->dead = true;
    _tweens.clear();
}

bool Tweens::IsActive(TweenId id) const {
    // A dead tween can stay listed until the next sweep, so being found isn't enough.
    for (auto& s : _tweens)
        if (s->id == id) return !s->dead;
    return false;
}

int Tweens::Count() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& s) { return !s->dead; }));
}

} // namespace Platform
