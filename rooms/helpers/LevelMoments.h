#pragma once
namespace Vaultry::Helpers {

// The moments the room controller leaves room for between levels. They only show things: what the
// controller reports, stores and asks for happens before and after them exactly as without them.
class ILevelMoments {
public:
    virtual ~ILevelMoments() = default;
    // The level with that index was completed and reported; the fade to the next one has begun.
    virtual void Complete(int index) = 0;
    // The last level was completed (the menu is open beneath): the closing screen.
    virtual void Closing(int index) = 0;
    // A level was loaded: what is left of a moment leaves while it fades in.
    virtual void LevelLoaded(int index) = 0;
    // Between a completion and the next load: the room and the inventory take no taps (dropped,
    // not kept for the next room).
    virtual bool Holding() const = 0;
};

} // namespace Vaultry::Helpers
