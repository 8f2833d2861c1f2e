#pragma once
#include <functional>
#include "platform/core/Math.h"

namespace Ui {

// The five callbacks of a drag-and-drop gesture, each taking a 2D position.
struct DragAndDropSignals {
    using Callback = std::function<void(Platform::Vec2)>;

    DragAndDropSignals(Callback onStartDrag, Callback onStopDrag, Callback onClick, Callback onDrag, Callback onDrop)
        : OnStartDrag(std::move(onStartDrag)),
          OnStopDrag(std::move(onStopDrag)),
          OnClick(std::move(onClick)),
          OnDrag(std::move(onDrag)),
          OnDrop(std::move(onDrop)) {}

    Callback OnStartDrag;
    Callback OnStopDrag;
    Callback OnClick;
    Callback OnDrag;
    Callback OnDrop;
};

} // namespace Ui
