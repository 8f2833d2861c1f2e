#pragma once
#include <functional>

namespace Platform {
class GameObject;
}

namespace Kestrel::Gui {

// Attaches callbacks.
class IListen {
public:
    virtual ~IListen() = default;
    virtual void Listen() = 0;
};

// Detaches callbacks.
class IUnlisten {
public:
    virtual ~IUnlisten() = default;
    virtual void Unlisten() = 0;
};

// A view: shows and hides itself; onComplete, when given, runs once the step is done.
class IUi : public IUnlisten {
public:
    virtual void Show(std::function<void()> onComplete = nullptr) = 0;
    virtual void Hide(std::function<void()> onComplete = nullptr) = 0;
    virtual void Unload() = 0;
};

// A controller: one single instance per screen type.
class IUx : public IListen, public IUnlisten {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Unload() = 0;
};

// Something that can be placed under a scene object and taken out again.
class IPrefab {
public:
    virtual ~IPrefab() = default;
    virtual void Attach(Platform::GameObject& parent) = 0;
    virtual void Detach() = 0;
};

} // namespace Kestrel::Gui
