#pragma once
#include <string>
#include <vector>

namespace Analytics {

// The per-level analytics context of the run: the level number and the steps reported in it.
class ActionList {
public:
    // The one record, created on first read.
    static ActionList& Instance();
    // Forgets the record (tests); references to it become invalid.
    static void Discard();

    // Index 0 -> "001": index + 1 with at least three digits.
    static std::string LevelNumber(int levelIndex);

    // The level-load reset: the step list becomes {"000"} and the number that of levelIndex.
    void ResetForLevel(int levelIndex);
    bool Contains(const std::string& step) const;
    // The last step reported ("000" before any in a level; "" before the first level load).
    std::string LastAction() const;

    std::string _numberlevel;              // empty until the first level load
    std::vector<std::string> _listTrueAction;
};

} // namespace Analytics
