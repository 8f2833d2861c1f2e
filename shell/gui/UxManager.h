#pragma once
#include "platform/scene/Handle.h"
#include "shell/gui/Interfaces.h"

namespace Kestrel::Gui {

// The base of every controller: a plain object holding its view. Show() listens as soon as the
// view is shown; Hide() stops listening once the view is hidden.
class UxManager : public IUx {
public:
    explicit UxManager(Platform::Handle<IUi> view) : _view(std::move(view)) {}

    void Show() override;
    void Hide() override;
    void Unload() override;
    void Unlisten() override;
    void Listen() override = 0;

protected:
    // A weak handle: using a view whose object was destroyed throws instead of touching freed memory.
    const Platform::Handle<IUi> _view;
};

} // namespace Kestrel::Gui
