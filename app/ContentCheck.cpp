/*
 * Measures what the rooms of the game contain, proves that each can be solved, and compares the
 * totals with targets. CheckContent takes the room list from the settings and, room by room, reads
 * figures and faults from the raw JSON, validates the scene with the game's loader, and plays the
 * room's walkthrough on a bench. Text coverage and the targets follow once all rooms are in, since
 * the targets compare levels with each other. All stages add to one ContentReport, which
 * FormatContent turns into a table and the command turns into an exit code.
 */
#include "app/ContentCheck.h"
#include "app/ScratchFolder.h"
#include <SDL.h>
#include <stdlib.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <nlohmann/json.hpp>
#include "app/Game.h"
#include "app/RoomBench.h"
#include "app/Script.h"
#include "backpack/things/Items.h"
#include "hints/tips/Tips.h"
#include "localization/Language.h"
#include "localization/LocalizationFile.h"
#include "localization/LocalizationInstaller.h"
#include "localization/PlainLocalizationData.h"
#include "locks/framework/PuzzleTypes.h"
#include "objects/input/AbstractInteractable.h"
#include "objects/input/IInteractable.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/serial/SceneLoader.h"
#include "platform/serial/SceneTemplate.h"
#include "shell/installers/VaultrySettings.h"

namespace Vaultry::App {

namespace fs = std::filesystem;
using nlohmann::json;

// The names are keys: ReadLevel inserts these exact strings into a level's figures, and LevelsWith
// looks them up. A figure spelled differently in the two places would count as present in no
// level. The group selects the target, and the order here is the order of the printed table.
const std::vector<FigureName>& ContentFigureNames() {
    static const std::vector<FigureName> names = {
        {"lock", "keypad"},       {"lock", "curbstone"}, {"lock", "ring"},         {"lock", "wires"},
        {"lock", "compass"},      {"lock", "door pins"}, {"lock", "sliding tiles"}, {"effect", "lamp"},
        {"effect", "scare"},      {"effect", "move"},    {"effect", "colour"},      {"mechanism", "combining"},
        {"mechanism", "sliders"}, {"mechanism", "toggles"}, {"mechanism", "counters"},
    };
    return names;
}

// The result keeps the order of the report's levels, which CheckContent fills in room order.
std::vector<int> ContentReport::LevelsWith(const std::string& figure) const {
    std::vector<int> out;
    for (const auto& l : levels)
        if (l.figures.count(figure)) out.push_back(l.level);
    return out;
}

// Levels without a known backdrop are left out. Backdrops "1", "1", "2" and "" make 2.
int ContentReport::DistinctBackdrops() const {
    std::set<std::string> sets;
    for (const auto& l : levels)
        if (!l.backdrop.empty()) sets.insert(l.backdrop);
    return static_cast<int>(sets.size());
}

namespace {


// Pads with zeros to at least three digits: 7 becomes "007" and 1000 stays "1000". Step labels are
// compared with this text exactly.
std::string ThreeDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

std::string Units(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

// An enumeration field as room files may write it: by name or by number.
std::optional<int> EnumValue(const json& j, const std::vector<std::string>& names) {
    // A number is passed on without a range check, so callers that index with it must check it
    // first. A name gives its position: "Toggle" in Click, Toggle, Push is 1.
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_string())
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == j.get<std::string>()) return static_cast<int>(i);
    // Neither an integer nor a known name. An empty optional equals no integer, so callers that
    // compare the result simply find no match.
    return std::nullopt;
}

// Every object of a room document with its path from the root ("" for the root).
void VisitObjects(const json& object, const std::string& path,
                  const std::function<void(const json&, const std::string&)>& visit) {
    if (!object.is_object()) return;
    visit(object, path);
    if (auto it = object.find("children"); it != object.end() && it->is_array())
        for (const auto& child : *it) {
            std::string name = child.is_object() ? child.value("name", std::string()) : std::string();
            // The root's own name is left out of paths: a child Box of the root is "Box" and a Key
            // inside it is "Box/Key". Event targets are compared with paths of this form.
            VisitObjects(child, path.empty() ? name : path + "/" + name, visit);
        }
}

// Every call of every event anywhere in the document: {"target", "call"} objects.
void VisitCalls(const json& j, const std::function<void(const std::string& target, const std::string& call)>& visit) {
    if (j.is_object()) {
        auto call = j.find("call");
        if (call != j.end() && call->is_string()) {
            auto target = j.find("target");
            // A call without a target string is visited with "", which is also the path
            // VisitObjects gives the root.
            visit(target != j.end() && target->is_string() ? target->get<std::string>() : std::string(), call->get<std::string>());
        }
        // The search goes on inside an object that is itself a call, so calls nested in its values
        // are found too.
        for (const auto& [k, v] : j.items()) VisitCalls(v, visit);
    } else if (j.is_array()) {
        for (const auto& v : j) VisitCalls(v, visit);
    }
}

// Returns the first component of the type as a pointer into the document, valid as long as the
// document lives unchanged; null when there is none.
const json* ComponentOf(const json& object, const std::string& type) {
    auto it = object.find("components");
    if (it == object.end() || !it->is_array()) return nullptr;
    for (const auto& c : *it)
        if (c.is_object() && c.value("type", std::string()) == type) return &c;
    return nullptr;
}

// Four equal parts shorten to one number: 3, 3, 3, 3 gives "3", while a door of 1 among them gives
// "W3 F3 D1 P3". A part that is absent or not an integer reads "?". No RoomScene or no background
// object gives "", which later checks take as unknown.
std::string Backdrop(const json& root) {
    const json* scene = ComponentOf(root, "RoomScene");
    if (!scene || !scene->contains("_background") || !(*scene)["_background"].is_object()) return "";
    const json& b = (*scene)["_background"];
    auto part = [&](const char* name) {
        return b.contains(name) && b[name].is_number_integer() ? std::to_string(b[name].get<int>()) : std::string("?");
    };
    std::string wall = part("Wall"), floor = part("Floor"), door = part("Door"), plinth = part("Plinth");
    if (wall == floor && wall == door && wall == plinth) return wall;
    return "W" + wall + " F" + floor + " D" + door + " P" + plinth;
}

// What one room document shows, and the faults of its steps.
LevelContent ReadLevel(int level, const std::string& room, const json& root, const Backpack::Items* items,
                       std::vector<std::string>& problems) {
    // Works on the raw document, not on built objects, so a room that later fails validation still
    // has its figures counted. The first walk gathers everything the later passes need: the lamp,
    // the things lying about, the codes and the steps.
    LevelContent out;
    out.level = level;
    out.room = room;
    out.backdrop = Backdrop(root);
    const std::string where = "level " + std::to_string(level) + " (" + room + ")";
    // Puzzle type name to figure name. A trigger whose type is not listed here adds no figure and
    // no code.
    static const std::map<std::string, std::string> lockOfTrigger = {
        {"CodeLockController", "keypad"},       {"CompassLockController", "compass"},
        {"WiresLockController", "wires"},       {"RingLockController", "ring"},
        {"DoorLockController", "door pins"},    {"CurbstoneLockController", "curbstone"},
        {"BarleyBreakLockController", "sliding tiles"},
    };
    const auto& puzzleNames = Gameplay::PuzzleTypeNames();
    const auto& dialogNames = Gameplay::DialogNames();

    std::set<std::string> things;
    struct Code {
        std::string path, kind, password;
    };
    std::vector<Code> codes;
    std::vector<std::string> toggles, curbstoneButtons;
    struct Step {
        std::string path, level, id;
    };
    std::vector<Step> steps;
    VisitObjects(root, "", [&](const json& object, const std::string& path) {
        auto comps = object.find("components");
        if (comps == object.end() || !comps->is_array()) return;
        for (const auto& c : *comps) {
            if (!c.is_object()) continue;
            const std::string type = c.value("type", std::string());
            if (type == "LockTrigger") {
                // A trigger that does not name its dialog counts as a keypad. One whose value
                // cannot be read becomes -1 and fails the range check below.
                int kind = static_cast<int>(Gameplay::PuzzleTypes::CodeLockController);
                if (c.contains("_dialog")) kind = EnumValue(c["_dialog"], puzzleNames).value_or(-1);
                // EnumValue passes numbers through unchecked, so the bounds must be tested before
                // the name is looked up.
                if (kind >= 0 && kind < static_cast<int>(puzzleNames.size()))
                    if (auto it = lockOfTrigger.find(puzzleNames[static_cast<size_t>(kind)]); it != lockOfTrigger.end()) {
                        out.figures.insert(it->second);
                        // The figure counts with or without a password, but the length rules below
                        // apply to triggers that carry one as a string.
                        if (c.contains("_password") && c["_password"].is_string())
                            codes.push_back({path, it->second, c["_password"].get<std::string>()});
                    }
            } else if (type == "DialogOpener") {
                // The keypad fed by the room's signals.
                if (c.contains("_dialogs") &&
                    EnumValue(c["_dialogs"], dialogNames) == static_cast<int>(Gameplay::Dialogs::CodelockOther))
                    out.figures.insert("keypad");
            } else if (type == "CurbstoneLock") {
                out.figures.insert("curbstone");
            } else if (type == "HandheldLamp") {
                out.figures.insert("lamp");
            } else if (type == "Screamer") {
                out.figures.insert("scare");
            } else if (type == "QuestMove") {
                out.figures.insert("move");
            } else if (type == "QuestColor") {
                out.figures.insert("colour");
            } else if (type == "SliderInput" || type == "FallingObject") {
                out.figures.insert("sliders");
            } else if (type == "Button") {
                // 1 is the position of "Toggle" in the list given here. A button without a kind is
                // not counted as a toggle.
                if (c.contains("_kind") && EnumValue(c["_kind"], {"Click", "Toggle", "Push"}) == 1) {
                    out.figures.insert("toggles");
                    toggles.push_back(path);
                }
            } else if (type == "EventCounter") {
                out.figures.insert("counters");
            } else if (type == "ItemInstance") {
                // A set, so two copies of the same thing in the room count as one part of a
                // recipe.
                if (c.contains("_item") && c["_item"].is_string()) things.insert(c["_item"].get<std::string>());
            } else if (type == "AnalyticsStepAction") {
                // Missing fields become empty strings. An empty level never equals the three digit
                // label, so such a step is reported below.
                steps.push_back({path, c.value("_numbelLevel", std::string()), c.value("_numbelStep", std::string())});
            }
        }
    });

    // The room's curbstone buttons: objects whose events send it digits.
    VisitObjects(root, "", [&](const json& object, const std::string& path) {
        // Each object is listed at most once, however many digits it sends. The search covers its
        // own components and not its children, so a parent is not counted for the buttons under
        // it.
        bool sends = false;
        if (auto comps = object.find("components"); comps != object.end())
            VisitCalls(*comps, [&](const std::string&, const std::string& call) {
                sends = sends || call == "CurbstoneLock.SendNumber";
            });
        if (sends) curbstoneButtons.push_back(path);
    });

    // The lamp scares when an event sets it off.
    std::set<std::string> sent;
    // Has to follow the first walk: the lamp's trigger adds the scare figure when a lamp is
    // already known to be in the room.
    VisitCalls(root, [&](const std::string& target, const std::string& call) {
        if (call == "HandheldLamp.Trigger" && out.figures.count("lamp")) out.figures.insert("scare");
        if (call == "AnalyticsStepAction.SendAction") sent.insert(target);
    });

    // Combining: two build things of one recipe lie in the room.
    if (items) {
        // Groups the room's build parts by the thing they make. If items A and B both build C and
        // both lie in the room, C has two parts and the room counts as combining; A alone, even
        // twice, does not. Without a catalogue the figure cannot be found.
        std::map<std::string, std::set<std::string>> partsOf;
        for (const auto& item : items->List)
            if (item.Use == Backpack::ThingUse::Build && !item.ItemForBuild.empty() && things.count(item.AuthoredUid()))
                partsOf[item.ItemForBuild].insert(item.AuthoredUid());
        for (const auto& [result, parts] : partsOf)
            if (parts.size() >= 2) out.figures.insert("combining");
    }

    // No puzzle falls to trial and error: codes long enough, toggle banks large enough. A curbstone
    // keeps the last digits it was sent, so a short code or a few buttons fall to cycling.
    auto named = [](const std::string& path) { return "'" + (path.empty() ? std::string("<root>") : path) + "'"; };
    for (const auto& code : codes) {
        // The length in characters: "12" is reported for a keypad and "123" passes.
        const int digits = static_cast<int>(code.password.size());
        if (code.kind == "keypad" && digits < 3)
            problems.push_back(where + ": the keypad code of " + named(code.path) + " has " + std::to_string(digits) +
                               " digit(s); a keypad code needs at least 3");
        // Both limits must be met, so five digits over four buttons are still reported. Buttons
        // are counted for the whole room, not for each lock.
        if (code.kind == "curbstone" && (digits < 5 || curbstoneButtons.size() < 5))
            problems.push_back(where + ": the curbstone code of " + named(code.path) + " has " + std::to_string(digits) +
                               " digit(s) over " + std::to_string(curbstoneButtons.size()) +
                               " button(s); it needs at least 5 digits over 5 buttons");
    }
    // All toggles of the room are taken as one bank. None or a single one is no bank and passes, 2
    // or 3 are reported, 4 or more pass.
    if (toggles.size() >= 2 && toggles.size() < 4) {
        std::string list;
        for (const auto& t : toggles) list += (list.empty() ? "" : ", ") + named(t);
        problems.push_back(where + ": the toggle bank " + list + " has " + std::to_string(toggles.size()) +
                           " switches; a bank needs at least 4");
    }

    // Counts every step component, including those found faulty below.
    out.steps = static_cast<int>(steps.size());
    std::map<std::string, std::string> stepById;
    const std::string label = ThreeDigits(level);
    for (const auto& s : steps) {
        const std::string name = "step '" + (s.path.empty() ? "<root>" : s.path) + "'";
        // The event's target text must equal the step's path exactly.
        if (!sent.count(s.path))
            problems.push_back(where + ": " + name + " is never sent: no event calls AnalyticsStepAction.SendAction on it");
        if (s.level != label)
            problems.push_back(where + ": " + name + " reports level \"" + s.level + "\"; it belongs to level \"" + label + "\"");
        // The first step to use an id keeps it, so a third step with the same id is also reported
        // against the first.
        auto [it, fresh] = stepById.try_emplace(s.id, s.path);
        if (!fresh)
            problems.push_back(where + ": " + name + " repeats step id \"" + s.id + "\" of step '" + it->second + "'");
    }
    return out;
}

// The object's path below the room's root.
std::string RoomPath(const Platform::GameObject& g, const Platform::GameObject& root) {
    // The prefix ends in a slash so that only whole names match: under root "Room", "Room/Box"
    // becomes "Box" but "Room2/Box" is left whole.
    std::string full = g.Path(), prefix = root.Path() + "/";
    if (&g == &root) return "<root>";
    return full.rfind(prefix, 0) == 0 ? full.substr(prefix.size()) : full;
}

const Platform::GameObject* ObjectOf(const Tessel::IInteractable& interactable) {
    // The interface is not itself a component, so this casts across to the Component side of the
    // same object. The result is null when there is none, and the caller does not own it.
    if (auto c = dynamic_cast<const Platform::Component*>(&interactable)) return &c->gameObject();
    return nullptr;
}

int PriorityOf(const Tessel::IInteractable& interactable) {
    if (auto a = dynamic_cast<const Tessel::AbstractInteractable*>(&interactable)) return a->Priority();
    // Interactables outside the AbstractInteractable family are shown as priority 0. The value
    // serves the message; the winner of a tap is decided by the bench.
    return 0;
}

// The whole-room checks on a bench: layout at the start, hidden tap points at the start and before
// every tap of the walkthrough, and the walkthrough's verdict.
void PlayLevel(const RoomBenchSetup& setup, std::vector<std::string>& problems) {
    const std::string where = "level " + std::to_string(setup.level) + " (" + setup.room + ")";
    // What the room logs as an error while it loads and plays is a fault of the room.
    std::vector<std::string> logged;
    // Subscribed before the bench exists, so errors from building the room and from tearing it
    // down are both collected.
    Platform::ScopedConnection errors = Platform::Log::MessageReceived().Subscribe(
        [&](const std::string& text, const std::string&, Platform::LogType type) {
            if (type == Platform::LogType::Error || type == Platform::LogType::Exception || type == Platform::LogType::Assert)
                logged.push_back(text);
        });
    struct Reported {
        std::vector<std::string>& logged;
        std::vector<std::string>& problems;
        const std::string& where;
        // Runs on every way out of the function, including the early return for an unreadable
        // walkthrough. The bench lives inside the try block and is gone by then, so its last
        // errors are in the list.
        ~Reported() {
            for (const auto& line : logged) problems.push_back(where + ": the room logs an error: " + line);
        }
    } reported{logged, problems, where};
    try {
        RoomBench bench(setup);
        // Checked once, before the walkthrough moves anything.
        for (const auto& p : TappableLayoutProblems(bench)) problems.push_back(where + ": " + p);

        // One message per hidden object: the first state it is hidden in.
        std::set<std::string> hidden;
        auto checkHidden = [&](const std::string& when) {
            for (const auto& p : HiddenTapProblems(bench)) {
                // Cuts "'Box' is hidden ..." down to "'Box'", the key that keeps one object from
                // being reported before each tap. It relies on the wording of HiddenTapProblems,
                // so the two must change together.
                std::string object = p.substr(0, p.find("' ") + 1); // the message starts with the object's name
                if (hidden.insert(object).second) problems.push_back(where + ": " + p + " " + when);
            }
        };
        checkHidden("at the start");

        // The walkthrough lies beside the room file, with the same name and the extension .walk.
        const std::string walk = setup.assetDir + "/" + setup.room + ".walk";
        std::vector<ScriptCommand> commands;
        try {
            commands = ReadScript(walk);
        } catch (const std::exception& e) {
            problems.push_back(where + ": " + e.what());
            return;
        }
        std::optional<std::string> failure;
        size_t from = 0;
        // Plays the script in pieces that end just before each tap, so the room can be examined in
        // the state the tap will meet. With the commands wait, tap, wait, tap it plays 0 to 1,
        // checks, plays 1 to 3, checks, then plays 3 to 4. The extra turn at i equal to the size
        // plays what follows the last tap's check; without it the final tap would never be made.
        for (size_t i = 0; i <= commands.size() && !failure; ++i) {
            if (i < commands.size() && commands[i].name != "tap") continue;
            // A script that starts with a tap has nothing to play yet, so its first turn goes
            // straight to the check.
            if (i > from) failure = bench.Play({commands.begin() + static_cast<long>(from), commands.begin() + static_cast<long>(i)});
            from = i;
            // After the last piece there is no command to name, and a room that has ended has no
            // more taps to examine.
            if (!failure && i < commands.size() && !bench.Ended())
                checkHidden("before " + setup.room + ".walk:" + std::to_string(commands[i].line) + " (tap " +
                            (commands[i].args.empty() ? std::string() : commands[i].args[0]) + ")");
        }
        if (failure) {
            // The runner names the walkthrough by its full path; the room's name says where it is.
            for (size_t at; (at = failure->find(setup.assetDir + "/")) != std::string::npos;)
                failure->erase(at, setup.assetDir.size() + 1);
            problems.push_back(where + ": the walkthrough " + setup.room + ".walk no longer solves the room: " + *failure);
        } else if (!bench.Ended()) {
            // Every command succeeding is not enough: the room itself must have reached its end.
            problems.push_back(where + ": the walkthrough " + setup.room + ".walk runs to its end and leaves the room unfinished");
        }
    } catch (const std::exception& e) {
        problems.push_back(where + ": " + e.what());
    }
}

// Every key of the table in every language of the enumeration; hints name their level.
void CheckTexts(const fs::path& root, const std::vector<std::string>& rooms, ContentReport& report) {
    using namespace Kestrel::Localization;
    const std::string tableFile = (root / LocalizationInstaller::TableFile).string();
    // Set before the table is read, so the report gives the number of languages even when the
    // table fails to load.
    report.languages = static_cast<int>(Enums::LanguageNames.size());
    std::shared_ptr<PlainLocalizationData> table;
    try {
        table = std::make_shared<PlainLocalizationData>(LocalizationFile::LoadPlain(root / LocalizationInstaller::TableFile));
    } catch (const std::exception& e) {
        report.problems.push_back(e.what());
        return;
    }
    // Lets a text missing in some language be reported by its level instead of by the table file.
    std::map<std::string, int> levelOfHint;
    for (size_t i = 0; i < rooms.size(); ++i) {
        std::string name = "Hint." + Ux::Tips::HintKey(static_cast<int>(i));
        levelOfHint[name] = static_cast<int>(i) + 1;
        if (!table->Find(name))
            report.problems.push_back("level " + std::to_string(i + 1) + " (" + rooms[i] + "): " + tableFile +
                                      " has no hint \"" + name + "\"");
    }
    // Every language starts complete and loses that with its first missing text.
    std::vector<bool> complete(Enums::LanguageNames.size(), true);
    for (const auto& key : table->Keys()) {
        std::string missing;
        for (size_t l = 0; l < Enums::LanguageNames.size(); ++l) {
            auto language = static_cast<Enums::Language>(l);
            bool has = false;
            try {
                // A key present with an empty text counts as missing, the same as no entry.
                has = key->Exists(language) && !key->Get(language).empty();
            } catch (const std::exception&) {
                has = false; // two texts for one language: the table's own check names it
            }
            if (has) continue;
            complete[l] = false;
            missing += (missing.empty() ? "" : ", ") + std::string(Enums::LanguageNames[l]);
        }
        if (missing.empty()) continue;
        auto hint = levelOfHint.find(key->Name);
        // Levels count from 1 and rooms from 0, so level 3 is named by rooms[2]. Keys that are not
        // level hints are reported under the table file.
        std::string owner = hint != levelOfHint.end()
                                ? "level " + std::to_string(hint->second) + " (" + rooms[static_cast<size_t>(hint->second - 1)] +
                                      "): hint \"" + key->Name + "\""
                                : tableFile + ": text \"" + key->Name + "\"";
        report.problems.push_back(owner + " has no text in " + missing);
    }
    report.languagesComplete = static_cast<int>(std::count(complete.begin(), complete.end(), true));
}

// Levels 1, 4 and 9 give "1 4 9"; an empty list gives "-" so that the table column is not blank.
std::string LevelList(const std::vector<int>& levels) {
    std::string out;
    for (int l : levels) {
        if (!out.empty()) out += ' ';
        out += std::to_string(l);
    }
    return out.empty() ? "-" : out;
}

// The targets, one problem per shortfall.
void CompareWithTargets(const ContentTargets& t, ContentReport& report) {
    for (const auto& f : ContentFigureNames()) {
        const std::string name = f.name;
        // The order of the tests matters: lamp belongs to the effect group but has its own target,
        // so its name is tested before the group, and so is combining before the mechanisms.
        // FormatContent repeats this choice and must stay in step, or the table would mark other
        // shortfalls than the problems list.
        int need = std::string(f.group) == "lock" ? t.levelsPerLock
                   : name == "lamp"               ? t.lampLevels
                   : name == "combining"          ? t.combiningLevels
                   : std::string(f.group) == "effect" ? t.levelsPerEffect
                                                      : t.levelsPerMechanism;
        auto levels = report.LevelsWith(name);
        if (static_cast<int>(levels.size()) < need)
            report.problems.push_back(std::string(f.group) + " \"" + name + "\" is in " + std::to_string(levels.size()) +
                                      " level(s) (" + LevelList(levels) + "); the game needs at least " +
                                      std::to_string(need));
    }
    for (const auto& l : report.levels) {
        // The late target includes its first level: with lateFromLevel at 10, level 9 needs the
        // ordinary number of steps and level 10 the late one.
        int need = l.level >= t.lateFromLevel ? t.lateStepsPerLevel : t.stepsPerLevel;
        if (l.steps < need)
            report.problems.push_back("level " + std::to_string(l.level) + " (" + l.room + ") has " + std::to_string(l.steps) +
                                      " step(s); it needs at least " + std::to_string(need));
    }
    if (int sets = report.DistinctBackdrops(); sets < t.backdropSets)
        report.problems.push_back("the levels use " + std::to_string(sets) + " distinct backdrop set(s); the game needs at least " +
                                  std::to_string(t.backdropSets));
    // Compares neighbours, so the sets 1, 2, 1 pass here and 1, 1, 2 are reported for levels 1 and
    // 2. Unknown backdrops are skipped, or two unreadable rooms in a row would seem to share a
    // set.
    for (size_t i = 1; i < report.levels.size(); ++i) {
        const auto &a = report.levels[i - 1], &b = report.levels[i];
        if (!a.backdrop.empty() && a.backdrop == b.backdrop)
            report.problems.push_back("levels " + std::to_string(a.level) + " and " + std::to_string(b.level) + " (" + a.room +
                                      ", " + b.room + ") both use backdrop set " + a.backdrop);
    }
}

} // namespace

std::vector<std::string> TappableLayoutProblems(const RoomBench& bench) {
    std::vector<std::string> out;
    // The empty path asks the bench for the room's root. Without a root there is nothing to
    // measure and the list is empty.
    const Platform::GameObject* root = bench.Object("");
    if (!root) return out;
    // The slack absorbs rounding in the computed bounds: a width of 0.79995 passes as 0.8, while
    // 0.79 is reported.
    constexpr float kMin = 0.8f, kTop = 8.0f, kBottom = -6.6f, kSide = 5.4f, kSlack = 1e-4f;
    root->Visit([&](const Platform::GameObject& g) {
        bool interactable = false;
        for (auto& c : g.Components())
            if (dynamic_cast<Tessel::IInteractable*>(c.get())) interactable = true;
        auto collider = g.GetComponent<Platform::Collider2D>();
        // Interactables without a collider have no shape to measure, and colliders without an
        // interactable are not tapped.
        if (!interactable || !collider) return true;
        const std::string name = "'" + RoomPath(g, *root) + "'";
        // The measures are of the collider's bounding box. The rules are tested one by one, so a
        // large object can give several messages.
        Platform::Bounds2D b = collider.Lock()->Bounds();
        Platform::Vec2 size = b.max - b.min;
        if (size.x < kMin - kSlack || size.y < kMin - kSlack)
            out.push_back(name + " is " + Units(size.x) + " x " + Units(size.y) + " units; a tappable object needs at least " +
                          Units(kMin) + " both ways");
        if (b.max.y > kTop + kSlack)
            out.push_back(name + " reaches up to y " + Units(b.max.y) + ", under the top buttons (above y " + Units(kTop) + ")");
        if (b.min.y < kBottom - kSlack)
            out.push_back(name + " reaches down to y " + Units(b.min.y) + ", into the inventory row (below y " + Units(kBottom) + ")");
        if (b.min.x < -kSide - kSlack || b.max.x > kSide + kSlack)
            out.push_back(name + " spans x " + Units(b.min.x) + " to " + Units(b.max.x) + ", past the screen's sides (x +-" +
                          Units(kSide) + ")");
        return true;
    });
    return out;
}

// Asks the bench who would get a tap at the centre of each tappable object's shape and reports
// those that lose it to another. The answer depends on the room's current state, which is why
// PlayLevel calls this again before each tap.
std::vector<std::string> HiddenTapProblems(const RoomBench& bench) {
    std::vector<std::string> out;
    const Platform::GameObject* root = bench.Object("");
    if (!root) return out;
    for (const auto& t : bench.Tappable()) {
        const Platform::GameObject* object = ObjectOf(*t);
        auto collider = t->HitShape().Lock();
        if (!object || !collider) continue;
        Platform::Vec2 point = collider->Center();
        auto winner = bench.TapWinner(point);
        // A point where nobody wins is not reported; the check is about one object covering
        // another.
        if (!winner || winner == t) continue;
        const Platform::GameObject* other = ObjectOf(*winner);
        // What lies in or on an object as its own part (the key in the open drawer, the door's exit)
        // takes the taps over from it by design.
        if (other && other->Path().rfind(object->Path() + "/", 0) == 0) continue;
        // The message tells the reason apart: different priorities read like "priority 5 over 2",
        // and equal ones mean the winner came first in the list.
        int over = PriorityOf(*winner), under = PriorityOf(*t);
        out.push_back("'" + RoomPath(*object, *root) + "' is hidden at its tap point (" + Units(point.x) + ", " +
                      Units(point.y) + ") behind '" + (other ? RoomPath(*other, *root) : std::string("?")) + "' (" +
                      (over == under ? "same priority " + std::to_string(over) + ", listed first"
                                     : "priority " + std::to_string(over) + " over " + std::to_string(under)) +
                      ")");
    }
    return out;
}

ContentReport CheckContent(const Options& o, const RegisterComponents& registerComponents,
                           const InstallLoadChecks& installChecks, const ContentTargets& targets) {
    ContentReport report;
    const fs::path root(o.assetDir);
    // The last argument 0 keeps a driver already set in the environment; otherwise sound goes to
    // the silent one.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::vector<std::string> rooms;
    try {
        // The order of this list numbers the levels. Without it there is no room to check, so the
        // report goes back with this one problem.
        rooms = Installers::VaultrySettings::Load(root, nullptr, nullptr)._roomsData;
    } catch (const std::exception& e) {
        report.problems.push_back(e.what());
        return report;
    }
    std::shared_ptr<Backpack::Items> items;
    try {
        // A failed catalogue does not stop the run: items stays null, ReadLevel then skips
        // combining, and the load checks are given the null pointer.
        items = Backpack::Items::LoadFile((root / "catalogue/Items.json").string());
    } catch (const std::exception& e) {
        report.problems.push_back(e.what());
    }

    // The game's registry and load checks; every sprite a room names must decode.
    auto audio = std::make_shared<Platform::Audio>();
    Platform::Assets assets(o.assetDir);
    audio->RegisterLoaders(assets);
    Platform::ComponentRegistry registry;
    registerComponents(registry, assets);
    Platform::SceneLoader loader(registry);
    installChecks(loader, assets, items);
    // Shared by all rooms: a sprite is decoded for the first room that names it, and a bad one is
    // still reported by each later room from the stored verdict.
    std::map<std::string, std::optional<std::string>> spriteVerdicts;
    loader.SetCheck("sprite", [&](const std::string& path, Platform::LoadContext& ctx) {
        auto [it, fresh] = spriteVerdicts.try_emplace(path);
        if (fresh) {
            try {
                assets.CheckSprite(path);
            } catch (const std::exception& e) {
                it->second = e.what();
            }
        }
        if (it->second) ctx.Fail("sprite '" + path + "': " + *it->second);
    });

    ScratchFolder scratch("vaultry-content");
    // The rooms' own log lines would bury the figures; their errors are collected per level.
    Platform::Log::Sink sink = Platform::Log::SetSink({});
    // Puts the former sink back on every way out, exceptions included. It refers to the local
    // above, which must therefore be declared first.
    struct RestoreSink {
        Platform::Log::Sink& sink;
        ~RestoreSink() { Platform::Log::SetSink(sink); }
    } restore{sink};
    for (size_t i = 0; i < rooms.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const std::string where = "level " + std::to_string(level) + " (" + rooms[i] + ")";
        std::shared_ptr<const Platform::SceneTemplate> scene;
        try {
            scene = Platform::SceneLoader::ReadFile((root / (rooms[i] + ".json")).string());
        } catch (const std::exception& e) {
            report.problems.push_back(where + ": " + e.what());
            // An empty entry keeps the list aligned with the rooms, so the comparison of
            // neighbouring levels does not pair rooms that are not adjacent. Its 0 steps also
            // count against the step target.
            report.levels.push_back({level, rooms[i], {}, 0, ""});
            continue;
        }
        // Comes before validation on purpose of order: a room that fails to load keeps its figures
        // in the totals.
        report.levels.push_back(ReadLevel(level, rooms[i], scene->doc, items.get(), report.problems));
        try {
            loader.Validate(*scene);
        } catch (const std::exception& e) {
            report.problems.push_back(where + ": " + e.what());
            continue; // a room that does not load is not played
        }
        RoomBenchSetup setup;
        setup.assetDir = o.assetDir;
        setup.room = rooms[i];
        setup.level = level;
        // True for the final room alone: with 12 rooms, when i is 11.
        setup.lastLevel = i + 1 == rooms.size();
        // Each level gets a data folder of its own, so nothing saved while playing one room
        // reaches the next.
        setup.dataDir = (scratch.Path() / std::to_string(level)).string();
        PlayLevel(setup, report.problems);
    }
    CheckTexts(root, rooms, report);
    // Must come after the loop, because the figure counts, the backdrop sets and the neighbour
    // comparison need all levels.
    CompareWithTargets(targets, report);
    return report;
}

// Builds the text from the counts alone; the problems list is left for the caller to print.
std::string FormatContent(const ContentReport& r, const ContentTargets& t) {
    std::ostringstream out;
    // Reused for every row. snprintf cuts a longer row at 511 characters instead of writing past
    // the end.
    char line[512];
    out << "Content of " << r.levels.size() << " levels\n\n";
    std::snprintf(line, sizeof line, "%-10s %-14s %6s %6s  %s\n", "group", "figure", "levels", "target", "which levels");
    out << line;
    for (const auto& f : ContentFigureNames()) {
        const std::string name = f.name, group = f.group;
        int need = group == "lock" ? t.levelsPerLock
                   : name == "lamp" ? t.lampLevels
                   : name == "combining" ? t.combiningLevels
                   : group == "effect" ? t.levelsPerEffect
                                       : t.levelsPerMechanism;
        auto levels = r.LevelsWith(name);
        // The mark at the end uses the same comparison as CompareWithTargets, so a marked row has
        // a matching entry among the problems.
        std::snprintf(line, sizeof line, "%-10s %-14s %6zu %5s%d  %s%s\n", f.group, f.name, levels.size(), ">=", need,
                      LevelList(levels).c_str(), static_cast<int>(levels.size()) < need ? "   << below" : "");
        out << line;
    }
    std::snprintf(line, sizeof line, "%-10s %-14s %6d %5s%d\n", "backdrops", "distinct sets", r.DistinctBackdrops(), ">=",
                  t.backdropSets);
    out << line;
    std::snprintf(line, sizeof line, "%-10s %-14s %6d %6d\n", "texts", "languages done", r.languagesComplete, r.languages);
    out << line;

    out << "\nlevel  set  steps  locks, effects, mechanisms\n";
    for (const auto& l : r.levels) {
        int need = l.level >= t.lateFromLevel ? t.lateStepsPerLevel : t.stepsPerLevel;
        std::string what;
        for (const auto& f : ContentFigureNames())
            if (l.figures.count(f.name)) what += (what.empty() ? "" : ", ") + std::string(f.name);
        // Steps are shown as found over needed, so 4 steps against a target of 6 read 4/6. An
        // unknown backdrop prints "?" and a level without figures "-".
        std::snprintf(line, sizeof line, "%5d  %3s  %2d/%-2d  %s\n", l.level, l.backdrop.empty() ? "?" : l.backdrop.c_str(),
                      l.steps, need, what.empty() ? "-" : what.c_str());
        out << line;
    }
    return out.str();
}

// Leaves out the targets argument and so uses its default. The table goes to standard output and
// the problems to standard error, so the two can be separated. The result is 2 when there is any
// problem and 0 otherwise.
int CheckContentCommand(const Options& o) {
    ContentReport report = CheckContent(o, RegisterAllComponents, InstallGameLoadChecks);
    std::cout << FormatContent(report);
    for (const auto& p : report.problems) std::cerr << p << "\n";
    if (!report.problems.empty()) {
        std::cerr << "vaultry: " << report.problems.size() << " content problem(s)\n";
        return 2;
    }
    std::cout << "\nThe content meets every target.\n";
    return 0;
}

} // namespace Vaultry::App
