/*
 * Keeps one lazily created record of the current level's number and reported steps. ResetForLevel
 * starts a level, and the queries read the list that others append to.
 */
#include "services/analytics/ActionList.h"
#include <algorithm>
#include <cstdio>
#include <memory>

namespace Analytics {

namespace {
std::unique_ptr<ActionList>& InstanceRef() {
    static std::unique_ptr<ActionList> instance;
    return instance;
}
} // namespace

ActionList& ActionList::Instance() {
    auto& i = InstanceRef();
    if (!i) i = std::make_unique<ActionList>();
    return *i;
}

void ActionList::Discard() { InstanceRef().reset(); }

std::string ActionList::LevelNumber(int levelIndex) {
    char buf[16];
    // Three digits are a minimum, not a limit: index 41 gives "042" and index 999 gives "1000".
    std::snprintf(buf, sizeof buf, "%03d", levelIndex + 1);
    return buf;
}

void ActionList::ResetForLevel(int levelIndex) {
    _listTrueAction.clear();
    // This marker keeps LastAction from returning an empty string before the level's first step.
    _listTrueAction.push_back("000");
    _numberlevel = LevelNumber(levelIndex);
}

bool ActionList::Contains(const std::string& step) const {
    return std::find(_listTrueAction.begin(), _listTrueAction.end(), step) != _listTrueAction.end();
}

std::string ActionList::LastAction() const { return _listTrueAction.empty() ? std::string() : _listTrueAction.back(); }

} // namespace Analytics
