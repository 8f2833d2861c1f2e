#include "objects/input/InteractManager.h"
#include <algorithm>
#include "objects/Signals.h"
#include "platform/scene/Handle.h"

namespace Tessel {

void InteractManager::Initialize() {
    _registerInteractable = _signals.Subscribe<Signals::RegisterInteractable>(
        [this](const Signals::RegisterInteractable& s) { Register(s.Interactable.lock(), s.Priority); });
}

void InteractManager::Dispose() { _registerInteractable.Disconnect(); }

std::shared_ptr<IInteractable> InteractManager::Live(const Entry& e) {
    auto p = e.interactable.lock();
    if (!p) return nullptr;
    // A destroyed scene component counts as gone even while something still holds it.
    if (auto o = dynamic_cast<const Platform::Object*>(p.get()); o && o->IsDestroyed()) return nullptr;
    return p;
}

void InteractManager::DropGone() {
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !Live(e); }),
                   _entries.end());
}

void InteractManager::Register(const std::shared_ptr<IInteractable>& interactable, int priority) {
    if (!interactable) return;
    if (auto o = dynamic_cast<const Platform::Object*>(interactable.get()); o && o->IsDestroyed()) return;
    DropGone();
    for (const auto& e : _entries)
        if (e.interactable.lock() == interactable) return;
    _entries.push_back({interactable, priority});
}

std::shared_ptr<IInteractable> InteractManager::Pick(Platform::Vec2 point) const {
    std::shared_ptr<IInteractable> best;
    int bestPriority = kNoPriority;
    for (const auto& e : _entries) {
        // Only an object that would beat the current best is asked.
        if (e.priority <= bestPriority) continue;
        auto p = Live(e);
        if (p && p->Overlap(point)) {
            best = std::move(p);
            bestPriority = e.priority;
        }
    }
    return best;
}

bool InteractManager::Check(Platform::Vec2 point) {
    if (_entries.empty()) return false;
    auto best = Pick(point);
    DropGone();
    if (!best) return false;
    best->Interact();
    return true;
}

void InteractManager::Clear() { _entries.clear(); }

bool InteractManager::IsRegistered(const IInteractable& interactable) const {
    for (const auto& e : _entries)
        if (auto p = Live(e); p.get() == &interactable) return true;
    return false;
}

std::vector<std::shared_ptr<IInteractable>> InteractManager::Tappable() const {
    std::vector<std::shared_ptr<IInteractable>> out;
    for (const auto& e : _entries) {
        if (e.priority <= kNoPriority) continue;
        auto p = Live(e);
        if (!p) continue;
        auto collider = p->HitShape().Lock();
        if (!collider || collider->IsDestroyed() || !collider->Live()) continue;
        out.push_back(p);
    }
    return out;
}

std::vector<Platform::Handle<Platform::Collider2D>> InteractManager::TappableShapes() const {
    std::vector<Platform::Handle<Platform::Collider2D>> out;
    for (const auto& e : _entries) {
        if (e.priority <= kNoPriority) continue;
        auto p = Live(e);
        if (!p) continue;
        auto shape = p->HitShape();
        auto collider = shape.Lock();
        if (!collider || collider->IsDestroyed() || !collider->Live()) continue;
        out.push_back(shape);
    }
    return out;
}

} // namespace Tessel
