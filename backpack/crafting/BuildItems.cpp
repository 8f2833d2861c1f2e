/*
 * Turns a set of components in the inventory into the thing they build. Tap drives it: the tally
 * over the occupied cells chooses between plain selection and gathering components, and once
 * enough are selected, the units are used up and the product is put in. Nothing is remembered here
 * between calls; the cells and their selection marks are the whole state.
 */
#include "backpack/crafting/BuildItems.h"
#include <stdexcept>
#include "platform/log/Log.h"

namespace Vaultry::Components {

using Backpack::Cell;
using Backpack::ThingUse;

BuildItems::BuildItems(std::shared_ptr<Backpack::CellContainer> container) : _container(std::move(container)) {
    if (!_container) throw std::invalid_argument("BuildItems needs a cell container");
}

// The null test lets callers pass cells without checking first whether they hold a thing.
bool BuildItems::IsBuildComponent(const Cell& cell) {
    return cell.Thing() && cell.Thing()->Use == ThingUse::Build;
}

bool BuildItems::IsBuildItem() const {
    int amount = 0;
    for (const auto& c : _container->Container().Cells) {
        if (c.IsEmpty()) continue;
        Platform::DebugLog::Write(std::string("use=") + Backpack::ToString(c.Thing()->Use));
        Platform::DebugLog::Write("use=" + c.Thing()->Uid.ToString());
        // Other things vote against: three components and one other thing give 2, which passes,
        // but two components and one other give 1, which does not.
        amount += IsBuildComponent(c) ? 1 : -1;
    }
    Platform::DebugLog::Write("amount=" + std::to_string(amount));
    return amount > 1;
}

bool BuildItems::IsComponentsSelected() const {
    int selected = 0;
    for (const auto& c : _container->Container().Cells)
        if (c.Selected && IsBuildComponent(c)) ++selected;
    return selected > 1;
}

std::string BuildItems::GetNameForBuild() const {
    for (const auto& c : _container->Container().Cells)
        if (IsBuildComponent(c)) return c.Thing()->ItemForBuild;
    return {};
}

void BuildItems::RemoveBuildItems() {
    for (auto& c : _container->Container().Cells)
        if (IsBuildComponent(c)) c.Remove(1);
}

int BuildItems::AmountBuildItems() const {
    int n = 0;
    for (const auto& c : _container->Container().Cells)
        if (IsBuildComponent(c)) ++n;
    return n;
}

bool BuildItems::Tap(int index) {
    if (!IsBuildItem()) {
        // Clearing the marks first leaves only the tapped cell selected.
        _container->Deselect();
        _container->Select(index);
        return false;
    }
    _container->Select(index);
    if (!IsComponentsSelected()) return false;
    // The name must be read before the components are used up, since that may empty the cell it
    // comes from.
    const std::string name = GetNameForBuild();
    RemoveBuildItems();
    Platform::DebugLog::Write("name=" + name);
    return _container->Put(0, Backpack::ThingType(name), 1);
}

} // namespace Vaultry::Components
