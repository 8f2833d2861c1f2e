#include "locks/Registration.h"
#include "locks/codelock/CodeLock.h"
#include "locks/codelock/CodeOtherParts.h"
#include "locks/codelock/CurbstoneLock.h"
#include "locks/puzzles/Registration.h"
#include "locks/framework/CodelockBase.h"
#include "locks/framework/DialogOpener.h"
#include "locks/framework/LockTrigger.h"
#include "objects/interactables/EnumField.h"
#include "platform/serial/Registry.h"
#include "shell/gui/Prefab.h"
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using Platform::LoadContext;

// A Dialogs value by its name ("Codelock"), or by its number; a number outside the enumeration
// loads and is refused when the opener fires, a name outside it stops loading.
void ReadDialogs(Vaultry::Helpers::DialogOpener& opener, const json& j, LoadContext& ctx) {
    const auto& names = Vaultry::Gameplay::DialogNames();
    std::string all;
    for (size_t i = 0; i < names.size(); ++i) all += (i ? ", " : "") + names[i];
    if (j.is_string()) {
        for (size_t i = 0; i < names.size(); ++i)
            if (j.get<std::string>() == names[i]) {
                opener._dialogs = static_cast<int>(i);
                return;
            }
        ctx.Fail("unknown window \"" + j.get<std::string>() + "\" (expected one of " + all + ")");
    }
    if (!j.is_number_integer()) ctx.Fail("expected a window name (" + all + "), got " + Platform::JsonTypeName(j));
    opener._dialogs = j.get<int>();
}

} // namespace

void RegisterLockComponents(Platform::ComponentRegistry& registry) {
    using namespace Vaultry;
    using Components::LockTrigger;
    using Helpers::DialogOpener;

    registry.Register<LockTrigger>("LockTrigger")
        .Field("_uid", &LockTrigger::_uid)
        .Field("_dialog", Tessel::Components::EnumField<LockTrigger, Gameplay::PuzzleTypes, &LockTrigger::_dialog>(
                              Gameplay::PuzzleTypeNames()))
        .Field("_password", &LockTrigger::_password)
        .Field("_event", &LockTrigger::_event)
        .Op("CheckPassword", &LockTrigger::CheckPassword)
        .Op("Unlock", &LockTrigger::Unlock)
        .Op("Reset", &LockTrigger::Reset);

    registry.Register<DialogOpener>("DialogOpener")
        .Field("_dialogs", std::function<void(DialogOpener&, const json&, LoadContext&)>(&ReadDialogs))
        .Op("OpenDialog", &DialogOpener::OpenDialog);

    // Abstract: the digit-pad views take its operations with Base<Vaultry::Ui::CodelockBase>(registry).
    registry.Register<Ui::CodelockBase>("CodelockBase")
        .Base<Kestrel::Gui::Prefab>(registry)
        .Op("Reset", &Ui::CodelockBase::Reset)
        .Op("SetQueue", &Ui::CodelockBase::SetQueue)
        .Op("PlaySound", &Ui::CodelockBase::PlaySound);
    Ui::CodeLock::RegisterType(registry);
    Components::CurbstoneLock::RegisterType(registry);
    Components::RegisterCodeOtherParts(registry);
    RegisterPuzzleComponents(registry);
}
