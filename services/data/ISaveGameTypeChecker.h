#pragma once

namespace Kestrel::Cloud {

// Tells which kind of save the player has, so the data manager knows where to load from.
class ISaveGameTypeChecker {
public:
    virtual ~ISaveGameTypeChecker() = default;
    virtual bool HasCloudVersion() const = 0;
    virtual bool HasOldVersion() const = 0;
    virtual bool HasSavedVersion() const = 0;
    virtual bool FirstRun() const = 0;
};

} // namespace Kestrel::Cloud
