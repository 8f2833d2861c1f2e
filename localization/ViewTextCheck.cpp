#include "localization/ViewTextCheck.h"

namespace Kestrel::Localization {

namespace {

using nlohmann::json;

const json* FindComponent(const json& object, const char* type) {
    if (!object.contains("components") || !object["components"].is_array()) return nullptr;
    for (const auto& c : object["components"])
        if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}

std::string Text(const json& component, const char* field) {
    if (!component.contains(field) || !component[field].is_string()) return {};
    return component[field].get<std::string>();
}

// A number or a single capital letter on a puzzle piece (a tile's number, a compass point's letter)
// is a mark the puzzle is solved by, the same in every language, not a text to translate.
bool IsMark(const std::string& s) {
    if (s.size() == 1 && s[0] >= 'A' && s[0] <= 'Z') return true;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty() && s.size() <= 3;
}

void Visit(const json& object, const std::string& path, const std::string& file, const PlainLocalizationData& table,
           std::vector<std::string>& problems) {
    if (!object.is_object()) return;
    std::string where = file + ": object '" + (path.empty() ? "<root>" : path) + "': ";
    const json* label = FindComponent(object, "UiLabel");
    const json* text = FindComponent(object, "TextLocalization");
    const json* binder = FindComponent(object, "UiLabelLocalization");
    if (label) {
        std::string literal = Text(*label, "_text");
        if (!literal.empty() && !IsMark(literal))
            problems.push_back(where + "label text \"" + literal +
                               "\" is written into the view; give the label a TextLocalization with the key's "
                               "\"_key\" and \"_id\" and a UiLabelLocalization instead");
        if (text && !binder) problems.push_back(where + "a TextLocalization on a label needs a UiLabelLocalization beside it");
    }
    if (binder && (!label || !text))
        problems.push_back(where + "a UiLabelLocalization needs a UiLabel and a TextLocalization on the same object");
    if (text) {
        std::string key = Text(*text, "_key"), id = Text(*text, "_id");
        if (key.empty() || id.empty()) {
            problems.push_back(where + "TextLocalization needs both \"_key\" and \"_id\"");
        } else {
            std::shared_ptr<Key> found;
            try {
                found = table.FindById(id);
            } catch (const std::exception& e) {
                problems.push_back(where + e.what());
            }
            if (!found) {
                auto byName = table.Find(key);
                problems.push_back(where + "TextLocalization \"_id\" \"" + id + "\" names no key of the table" +
                                   (byName ? " (the key \"" + key + "\" has the id \"" + byName->Id + "\")" : ""));
            } else if (found->Name != key) {
                problems.push_back(where + "TextLocalization \"_key\" \"" + key + "\" disagrees with the table: \"" + id +
                                   "\" is the id of \"" + found->Name + "\"");
            }
        }
    }
    if (object.contains("children") && object["children"].is_array())
        for (const auto& child : object["children"]) {
            std::string name = child.is_object() ? child.value("name", "?") : "?";
            Visit(child, path.empty() ? name : path + "/" + name, file, table, problems);
        }
}

} // namespace

std::vector<std::string> CheckViewTexts(const json& root, const std::string& file, const PlainLocalizationData& table) {
    std::vector<std::string> problems;
    Visit(root, "", file, table, problems);
    return problems;
}

} // namespace Kestrel::Localization
