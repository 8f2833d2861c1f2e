#include "objects/input/InputRegistration.h"
#include "objects/input/AbstractInteractable.h"
#include "objects/input/InputController.h"
#include "objects/input/InputHelper.h"
#include "objects/input/InteractManager.h"
#include "objects/input/TouchArea.h"
#include "platform/di/Container.h"

namespace Tessel {

void RegisterInputComponents(Platform::ComponentRegistry& registry) {
    AbstractInteractable::RegisterType(registry);
    Ui::TouchArea::RegisterType(registry);
    Ui::UiTouchArea::RegisterType(registry);
}

void BindInput(Platform::Container& container, Platform::Input& input, Platform::Camera& camera) {
    container.Bind<InteractManager>().FromMethod(
        [](Platform::Container& c) { return std::make_shared<InteractManager>(c.Signals()); });
    container.Bind<InputHelper>().FromMethod(
        [&input, &camera](Platform::Container&) { return std::make_shared<InputHelper>(input, camera); });
    container.Bind<InputController>().FromMethod([](Platform::Container& c) {
        return std::make_shared<InputController>(c.Resolve<InputHelper>(), c.Resolve<InteractManager>(), c.Signals());
    });
}

} // namespace Tessel
