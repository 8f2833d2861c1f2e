#pragma once
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "localization/PlainLocalizationData.h"

namespace Kestrel::Localization {

// The texts of a window view file (its root object as JSON) against the table: no label may carry
// a literal "_text" (its text comes from a TextLocalization and a UiLabelLocalization on the same
// object, or from code); every TextLocalization names a key of the table by "_id" whose name is its
// "_key"; every UiLabelLocalization sits beside a UiLabel and a TextLocalization, and a
// TextLocalization on a label beside a UiLabelLocalization. One message per problem:
//   "views/menu.json: object 'Buttons/Play/Label': label text \"Play\" is written into the view ..."
std::vector<std::string> CheckViewTexts(const nlohmann::json& root, const std::string& file,
                                        const PlainLocalizationData& table);

} // namespace Kestrel::Localization
