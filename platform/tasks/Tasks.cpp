/*
 * Keeps timers and per-frame steps in one list and moves them on by the clock's last delta, so the
 * clock has to be advanced before each Update. After, Every and Run fill an Item and hand it to
 * Add, which gives it an id and settles whether it has an owner. Cancelling only sets a flag on
 * the shared Item; Update drops flagged items from the list once its loop is over, which lets
 * callbacks schedule and cancel freely.
 */
#include "platform/tasks/Tasks.h"
#include <algorithm>
#include <limits>
#include "platform/scene/Scene.h"

namespace Platform {

TaskId Scheduler::Add(std::shared_ptr<Item> item) {
    item->id = TaskId{++_next};
    // An empty handle (never pointed anywhere) means "no owner": the item lives until cancelled.
    const auto& w = item->owner.Weak();
    // Get() is null both for a destroyed owner and for no owner at all. Comparing by ownership
    // tells them apart, because an expired pointer still refers to its control block.
    std::weak_ptr<GameObject> empty;
    item->ownerless = !w.owner_before(empty) && !empty.owner_before(w);
    _items.push_back(item);
    return item->id;
}

TaskId Scheduler::After(Handle<GameObject> owner, float delay, std::function<void()> fn, bool realTime) {
    auto it = std::make_shared<Item>();
    it->owner = owner;
    it->realTime = realTime;
    it->remaining = delay;
    it->interval = 0;
    it->fn = std::move(fn);
    return Add(it);
}

TaskId Scheduler::Every(Handle<GameObject> owner, float firstDelay, float interval, std::function<void()> fn,
                        bool realTime) {
    auto it = std::make_shared<Item>();
    it->owner = owner;
    it->realTime = realTime;
    it->remaining = firstDelay;
    // Update takes an interval above 0 to mean repeating, so an interval of 0 is raised to stay on
    // that side.
    it->interval = std::max(interval, 1e-4f);
    it->fn = std::move(fn);
    return Add(it);
}

TaskId Scheduler::Run(Handle<GameObject> owner, std::function<bool(float)> step, bool realTime) {
    auto it = std::make_shared<Item>();
    it->owner = owner;
    it->realTime = realTime;
    it->step = std::move(step);
    return Add(it);
}

bool Scheduler::Cancel(TaskId id) {
    for (auto& i : _items)
        if (i->id == id && !i->cancelled) {
            i->cancelled = true;
            return true;
        }
    return false;
}

void Scheduler::CancelAll(const GameObject& owner) {
    for (auto& i : _items)
        if (i->owner.Get() == &owner) i->cancelled = true;
}

bool Scheduler::IsScheduled(TaskId id) const {
    for (auto& i : _items)
        if (i->id == id) return !i->cancelled;
    return false;
}

double Scheduler::NextDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (auto& i : _items) {
        if (i->cancelled) continue;
        GameObject* owner = i->owner.Get();
        if (!i->ownerless && !owner) return 0; // dropped on the next update
        if (owner && !owner->ActiveInHierarchy()) continue;
        if (i->step) continue;
        double scale = i->realTime ? 1.0 : _clock.TimeScale();
        if (scale <= 0) continue;
        // Remaining time is divided by the scale to get real seconds: 3 s left at scale 0.5 is 6
        // real seconds.
        next = std::min(next, std::max(0.0, i->remaining) / scale);
    }
    return next;
}

void Scheduler::Update() {
    auto items = _items; // callbacks may schedule or cancel
    for (auto& i : items) {
        if (i->cancelled) continue;
        GameObject* owner = i->owner.Get();
        if (!i->ownerless && !owner) {
            i->cancelled = true; // the owner is gone: so is the timer
            continue;
        }
        // A waiting item keeps its remaining time and goes on from there once the owner is active
        // again.
        if (owner && !owner->ActiveInHierarchy()) continue;
        float dt = i->realTime ? _clock.UnscaledDeltaTime() : _clock.DeltaTime();
        if (i->step) {
            bool done = true;
            Scene::Guard("Task", nullptr, [&] { done = i->step(dt); });
            if (done) i->cancelled = true;
            continue;
        }
        i->remaining -= dt;
        if (i->remaining > 0) continue;
        // Adding the interval carries the overshoot over: 0.1 left, a 0.25 frame and an interval
        // of 0.5 leave 0.35, not 0.5. This comes before the callback so that a Cancel made inside
        // it sticks.
        if (i->interval > 0) i->remaining += i->interval;
        else i->cancelled = true;
        Scene::Guard("Timer", nullptr, i->fn);
    }
    _items.erase(std::remove_if(_items.begin(), _items.end(), [](auto& i) { return i->cancelled; }), _items.end());
}

} // namespace Platform
