/*
 * Builds a table of cases, each pairing a function that spoils one thing in an asset folder with
 * the text that must then be reported. MakeDamagedCopy makes a fresh copy of the shipped folder
 * and applies one case to it, so the cases never add up and the shipped files stay untouched. The
 * damage functions are put together from the small helpers above the table: whole files are
 * replaced by WriteText, while single values inside valid JSON go through EditJson, often with
 * ReplaceFirst to find the place. Paths in the table are relative to the root of the copy, which
 * each function receives when it runs.
 */
#pragma once
// Damage done to a copy of the shipped assets, one case at a time, with what the validator must say
// about it. Shared by the asset-check test and the reliability probe (which then runs the game).
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include "platform/core/JsonText.h"

namespace Reliability {

namespace fs = std::filesystem;

// The table fills these fields by position, so their order here must match the order inside each
// entry.
struct DamagedAsset {
    const char* name;
    // Gets the root of the copy, not of the shipped folder, and may delete, replace or edit what
    // lies below it.
    std::function<void(const fs::path& assets)> damage;
    const char* message; // a part of what --check-assets must print
};

// Creates the folders on the way, so a case can add a file where none was. The old content is
// dropped, and binary mode keeps the bytes as given.
inline void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is flushed
    // before a caller reads the file again.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Reads byte for byte. A file that cannot be opened gives an empty string rather than an
// exception.
inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Edits a JSON file in place.
inline void EditJson(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
    // Parse, change and write back: the result is still well-formed JSON, so such a case tests the
    // check of one value and not the parser.
    nlohmann::json doc = Platform::ParseJson(ReadText(file));
    edit(doc);
    WriteText(file, Platform::JsonText(doc, 1));
}

// Replaces the first string under `key` anywhere in the document.
inline bool ReplaceFirst(nlohmann::json& j, const std::string& key, const std::string& value) {
    // Depth first: a member is compared before its own content is searched. nlohmann::json keeps
    // object members sorted by key, so "first" means key order there, and position order in
    // arrays.
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            // A matching key whose value is not a string does not count; the search goes on inside
            // that value.
            if (k == key && v.is_string()) {
                v = value;
                return true;
            }
            if (ReplaceFirst(v, key, value)) return true;
        }
    } else if (j.is_array()) {
        for (auto& v : j)
            if (ReplaceFirst(v, key, value)) return true;
    }
    // Nothing was found below this value, so the caller goes on with its next member or element.
    return false;
}

// Nests objects through their "children" arrays. DeepScene(2) gives two "n" objects around one
// leaf, with both brackets closed again, so the text is valid JSON and only its depth is out of
// the ordinary.
inline std::string DeepScene(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

// The sizes are texts put straight into the attributes, so they need not fit a number type here.
// The drawing itself stays a small 10x10 rectangle whatever size is claimed.
inline std::string SvgOfSize(const std::string& w, const std::string& h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\"><rect width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>";
}

// The first bytes of a real PNG (signature and header chunk of a 4x4 picture), then nothing.
inline std::string TruncatedPng() {
    // The pieces with zero bytes are built with an explicit length, because a string made from a
    // plain literal would stop at the first zero.
    std::string s = "\x89PNG\r\n\x1a\n";
    s += std::string("\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x04\x08\x06\0\0\0", 21);
    s += std::string("\x00\x00\x00\x00", 4);
    return s;
}

// Builds the whole table anew on each call, the deep scenes included, but touches no file: that
// happens when a case's damage runs.
inline std::vector<DamagedAsset> DamagedAssets() {
    // The inner function keeps the pointer, not the text, so rel must be a string literal.
    // remove_all takes files and folders alike and does not mind a path that is already gone.
    auto remove = [](const char* rel) { return [rel](const fs::path& a) { fs::remove_all(a / rel); }; };
    // Here the text is copied into the inner function, since generated texts such as
    // DeepScene(5000) are gone by the time the damage runs.
    auto write = [](const char* rel, std::string text) {
        return [rel, text](const fs::path& a) { WriteText(a / rel, text); };
    };
    const std::string noise = "RIFF\x10\0\0\0WAVEjunkjunkjunk not a sound at all";
    return {
        {"settings missing", remove("settings.json"), "settings.json: cannot open the file"},
        {"settings not JSON", write("settings.json", "{\"_windows\": "), "settings.json: not valid JSON"},
        {"settings with an unknown member", [](const fs::path& a) { EditJson(a / "settings.json", [](auto& d) { d["_extra"] = 1; }); },
         "member \"_extra\" is not a setting"},
        {"settings without the menu view",
         [](const fs::path& a) { EditJson(a / "settings.json", [](auto& d) { d["_windows"].erase("Menu"); }); },
         "no view for the window \"Menu\""},
        {"settings naming a room that is not a text",
         [](const fs::path& a) { EditJson(a / "settings.json", [](auto& d) { d["_roomsData"][3] = 4; }); },
         "_roomsData[3]"},
        {"settings naming a missing tips table",
         [](const fs::path& a) { EditJson(a / "settings.json", [](auto& d) { d["_tipsData"] = "localization/none"; }); },
         "\"_tipsData\""},
        {"menu view missing", remove("views/menu.json"), "views/menu.json: cannot open the file"},
        {"view not JSON", write("views/pause.json", "{\"name\": \"Pause\","), "views/pause.json: not valid JSON"},
        {"view is a folder", [](const fs::path& a) {
             // The file has to go first: create_directories cannot make a folder where a regular
             // file stands.
             fs::remove(a / "views/levels.json");
             fs::create_directories(a / "views/levels.json");
         }, "views/levels.json"},
        {"view with an unknown component type",
         [](const fs::path& a) {
             // The double braces make one object, {"type": "NoSuchType"}, which is appended behind
             // the view's real components.
             EditJson(a / "views/options.json", [](auto& d) { d["components"].push_back({{"type", "NoSuchType"}}); });
         },
         "unknown component type \"NoSuchType\""},
        {"view naming a missing sprite",
         [](const fs::path& a) { EditJson(a / "views/menu.json", [](auto& d) { ReplaceFirst(d, "_sprite", "UI/nothing_here"); }); },
         "UI/nothing_here"},
        {"view nested too deep", write("views/levelend.json", DeepScene(5000)), "views/levelend.json: nested"},
        {"loading scene missing", remove("scenes/loading.json"), "scenes/loading.json: cannot open the file"},
        {"loading scene not JSON", write("scenes/loading.json", "["), "scenes/loading.json: not valid JSON"},
        {"game scene not an object", write("scenes/game.json", "[]"), "scenes/game.json: the file must hold one object"},
        {"room missing", remove("rooms/07.json"), "rooms/07"},
        {"room nested too deep", write("rooms/05.json", DeepScene(15000)), "rooms/05.json: nested"},
        {"room naming a thing not in the catalogue",
         [](const fs::path& a) { EditJson(a / "rooms/01.json", [](auto& d) { ReplaceFirst(d, "_item", "no_such_thing"); }); },
         "the thing \"no_such_thing\" is not in the catalogue"},
        {"room naming a missing sprite",
         [](const fs::path& a) { EditJson(a / "rooms/02.json", [](auto& d) { ReplaceFirst(d, "_sprite", "Objects/gone"); }); },
         "Objects/gone"},
        {"catalogue missing", remove("catalogue/Items.json"), "Items.json"},
        {"catalogue not JSON", write("catalogue/Items.json", "{\"List\": [ {"), "Items.json"},
        {"catalogue icon missing",
         [](const fs::path& a) { EditJson(a / "catalogue/Items.json", [](auto& d) { d["List"][0]["Icon"] = "Icons/none"; }); },
         "icon 'Icons/none'"},
        {"catalogue icon leaving the asset folder",
         [](const fs::path& a) {
             // The path climbs out of the copy with "..", and the expected message must quote it
             // unchanged.
             EditJson(a / "catalogue/Items.json", [](auto& d) { d["List"][1]["Icon"] = "../../../../etc/passwd"; });
         },
         "icon '../../../../etc/passwd'"},
        {"catalogue icon not a picture", write("sprites/Icons/key_brass.svg", "this is no picture"), "key_brass"},
        {"sprite without a size", write("sprites/UI/logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>"),
         "width/height or viewBox"},
        {"sprite too large", write("sprites/UI/logo.svg", SvgOfSize("46341", "46341")), "at most 8192 pixels a side"},
        {"sprite as a broken PNG",
         [](const fs::path& a) {
             // The SVG is removed so that it cannot be found in place of the broken PNG of the
             // same name.
             fs::remove(a / "sprites/UI/logo.svg");
             WriteText(a / "sprites/UI/logo.png", "\x89PNG\r\n\x1a\n and then nothing of a picture");
         },
         "logo.png"},
        {"sprite as a truncated PNG",
         [](const fs::path& a) {
             // The same swap as in the case before, but this PNG goes on past the signature into a
             // header chunk before it ends.
             fs::remove(a / "sprites/UI/logo.svg");
             WriteText(a / "sprites/UI/logo.png", TruncatedPng());
         },
         "logo.png"},
        {"unused sprite broken", write("sprites/UI/spare.png", "not a png"), "spare"},
        {"button sound undecodable", write("sounds/button.wav", noise), "button.wav"},
        {"button sound missing", remove("sounds/button.wav"), "button"},
        {"level swap sound undecodable", write("sounds/swap.wav", noise), "swap.wav"},
        {"music undecodable", write("music/quiet_study.ogg", "OggS but nothing else"), "quiet_study.ogg"},
        {"music missing", remove("music/greenhouse_waltz.ogg"), "greenhouse_waltz"},
        {"localization table not JSON", write("localization/game.json", "{\"en\": "), "localization/game.json"},
    };
}

// A copy of the asset folder with one case's damage done.
inline void MakeDamagedCopy(const fs::path& shipped, const fs::path& copy, const DamagedAsset& c) {
    // Emptying the target first removes the damage of the previous case, and lets the recursive
    // copy run without meeting existing files. Everything under copy is lost, so it must be a
    // scratch folder.
    fs::remove_all(copy);
    fs::copy(shipped, copy, fs::copy_options::recursive);
    c.damage(copy);
}

} // namespace Reliability
