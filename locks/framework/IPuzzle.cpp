/*
 * Names a puzzle by its run-time type, so concrete controllers inherit the answer unchanged.
 */
#include "locks/framework/IPuzzle.h"
#include <typeinfo>
#include "platform/core/TypeName.h"

namespace Vaultry::Gameplay {

std::string IPuzzle::ClassName() const { return Platform::ShortTypeName(Platform::Demangle(typeid(*this).name())); }

} // namespace Vaultry::Gameplay
