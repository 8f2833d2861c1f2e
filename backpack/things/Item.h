#pragma once
#include <cstdint>
#include <string>
#include "backpack/things/ThingType.h"

namespace Backpack {

enum class ThingClass : std::int32_t { Trash = 0, Food = 1, Weapon = 2, Fuel = 3, Ammo = 4 };

// What a thing is for. The game acts on Build only: such a thing is a component of ItemForBuild.
enum class ThingUse : std::int32_t {
    Drop = 0, Use = 1, Build = 2, Wear = 3, Eat = 4, Drink = 5, Pour = 6, Break = 7, Dismantle = 8
};

const char* ToString(ThingClass c);
const char* ToString(ThingUse u);

// Carried data of a catalogue entry. The containers read Stackable and StackSize.
struct Parametres {
    float Reliability = 1.0f;
    bool Stackable = true;
    bool Edible = false;
    bool Flammable = false;
    int StackSize = 10;
    float Weight = 0.1f;

    bool operator==(const Parametres&) const = default;
};

// One catalogue entry. The authored identifier is _uid; Uid is derived from it once the record is
// read (OnAfterLoad) and may be overwritten afterwards.
class Item {
public:
    // The thing type meaning "no thing at all".
    static inline const ThingType None{"null"};

    Item() = default;
    explicit Item(std::string uid) : _uid(std::move(uid)), Uid(_uid) {}

    const std::string& AuthoredUid() const { return _uid; }
    void SetAuthoredUid(std::string uid) { _uid = std::move(uid); }
    void OnAfterLoad() { Uid = ThingType(_uid); }

    bool Is(const ThingType& thingType) const { return Uid == thingType; }

    bool operator==(const Item&) const = default;

private:
    std::string _uid;

public:
    ThingType Uid;
    ThingClass Kind = ThingClass::Trash;
    ThingUse Use = ThingUse::Drop;
    ThingUse UseSecondary = ThingUse::Drop;
    std::string Icon;          // sprite resource path, e.g. "Icons/key_brass"
    std::string ItemForBuild;  // what this component builds
    bool Infinity = false;     // not used up when put into an item input
    Backpack::Parametres Parametres;
};

} // namespace Backpack
