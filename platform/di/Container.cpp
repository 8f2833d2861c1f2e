/*
 * Creates the objects behind the bindings and drives their lifecycle. Creation goes through
 * Instance(), which registers an object after its factory returns; a dependency resolved inside
 * that factory is therefore registered first, and reverse disposal reaches it last.
 */
#include "platform/di/Container.h"
#include <algorithm>

namespace Platform {

Container::~Container() { Dispose(); }

std::shared_ptr<void> Container::Instance(Binding& b) {
    if (b.single && b.instance) return b.instance;
    if (!b.make) throw std::logic_error("Unable to resolve '" + b.name + "': no way to construct it");
    if (b.resolving) throw std::logic_error("Circular dependency while resolving '" + b.name + "'");
    // Marks the binding while its factory runs, so a dependency chain that leads back here throws
    // instead of recursing. It is cleared on failure too, so a later resolve can try again.
    b.resolving = true;
    std::shared_ptr<void> p;
    try {
        p = b.make(*this);
    } catch (...) {
        b.resolving = false;
        throw;
    }
    b.resolving = false;
    if (!p) throw std::logic_error("Factory of '" + b.name + "' returned nothing");
    if (b.single) b.instance = p;
    if (b.registerLifecycle && !b.alias) b.registerLifecycle(*this, p);
    return p;
}

void Container::Build() {
    if (_built) return;
    auto order = _order; // bindings added while building are created on demand
    for (auto& b : order)
        if (b->single && (b->nonLazy || b->eagerByLifecycle)) Instance(*b);
    // Set before the Initialize() calls: a service first created during one of them is then
    // initialised at once.
    _built = true;
    auto inits = std::move(_initializables);
    _initializables.clear();
    for (auto& i : inits) i->Initialize();
}

void Container::Tick() {
    // A copy, since a tick may create another tickable and grow the list; the new one first ticks
    // on the next call.
    auto ticks = _tickables;
    for (auto& t : ticks) t->Tick();
}

void Container::Dispose() {
    if (_disposed) return;
    _disposed = true;
    for (auto it = _disposables.rbegin(); it != _disposables.rend(); ++it) (*it)->Dispose();
    auto late = _lateDisposables;
    for (auto it = late.rbegin(); it != late.rend(); ++it) (*it)->LateDispose();
    _tickables.clear();
    _disposables.clear();
    _lateDisposables.clear();
    for (auto& b : _order) b->instance.reset();
}

} // namespace Platform
