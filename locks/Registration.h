#pragma once

namespace Platform {
class ComponentRegistry;
}

// Registers the lock components for scene files: "LockTrigger" (fields _uid, _dialog, _password,
// _event; operations CheckPassword, Unlock, Reset), "DialogOpener" (field _dialogs; operation
// OpenDialog), the abstract view base "CodelockBase", the keypad view "Ui.CodeLock", the room's
// "CurbstoneLock" (operation SendNumber), "CodeOtherPassword" and "OpenLockEvent". Needs "Prefab"
// and the widgets registered first (RegisterShellComponents, RegisterWidgetComponents).
//
// A lock kind registers its view ("Ui.RingLock") and any room component here, next to the others,
// with Base<Kestrel::Gui::Prefab> (or Base<Vaultry::Ui::CodelockBase>) first. Every field that
// names a widget (a Handle or a list of Handles) is then reachable by scripts as
// "tap-ui Ui.RingLock._outerRing", and the loader and --check-assets validate it.
void RegisterLockComponents(Platform::ComponentRegistry& registry);
