#pragma once
#include <filesystem>
#include <string>
#include "localization/LocalizationData.h"
#include "localization/PlainLocalizationData.h"

namespace Kestrel::Localization {

// Localization tables as JSON files. Flat table:
//   {"_languages": ["English", ...], "_keys": [{"Name": "Tips.Get", "Id": "...", "Values": [{"Language": "English", "Text": "..."}]}]}
// Domain tree: {"_languages": [...], "_domains": [{"Name": "Menu", "Domains": [...], "Keys": [key, ...]}]}
// Languages are written by their enumerator names. Every member is required and no other is allowed.
// A file that breaks this, repeats a language within a list, or repeats a key name or id in the flat
// table (an id or a top-level domain name in the tree) throws std::runtime_error naming the file and
// the member ("game.json: member \"_keys[3].Values[1].Text\" is missing").
class LocalizationFile {
public:
    static PlainLocalizationData LoadPlain(const std::filesystem::path& file);
    // `source` names the document in error messages.
    static PlainLocalizationData ParsePlain(const std::string& text, const std::string& source);
    static std::string WritePlain(const PlainLocalizationData& data);
    static void SavePlain(const PlainLocalizationData& data, const std::filesystem::path& file);

    static LocalizationData LoadTree(const std::filesystem::path& file);
    static LocalizationData ParseTree(const std::string& text, const std::string& source);
    static std::string WriteTree(const LocalizationData& data);
    static void SaveTree(const LocalizationData& data, const std::filesystem::path& file);
};

} // namespace Kestrel::Localization
