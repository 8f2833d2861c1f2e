/*
 * Enters the state components into the registry through each type's own RegisterType, so that
 * scene files can name them.
 */
#include "objects/state/Registration.h"
#include "objects/state/QueueSprite.h"
#include "objects/state/QueueState.h"
#include "objects/state/SignalGenerator.h"
#include "objects/state/StateActivator.h"
#include "objects/state/StateLogic.h"
#include "objects/state/StateSprite.h"
#include "objects/state/StateTransforms.h"

void RegisterStateComponents(Platform::ComponentRegistry& registry) {
    using namespace Tessel::Components;
    // QueueState, SignalGenerator and StateLogic build on the "AbstractValue" entry, which must
    // exist before this call; the other six take no base.
    QueueState::RegisterType(registry);
    QueueSprite::RegisterType(registry);
    SignalGenerator::RegisterType(registry);
    StateLogic::RegisterType(registry);
    StateActivator::RegisterType(registry);
    StatePosition::RegisterType(registry);
    StateRotation::RegisterType(registry);
    StateScale::RegisterType(registry);
    StateSprite::RegisterType(registry);
}
