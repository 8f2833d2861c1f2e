#pragma once
#include <functional>
#include <memory>
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"

namespace Backpack {
class Cell;
class Container;
} // namespace Backpack
namespace Vaultry::Widgets {
class Button;
}

namespace Vaultry::Ui {

// One inventory cell of the game screen: the thing's icon, the selection mark and a button over
// the cell. It refreshes itself from its inventory cell every frame.
class Cell : public Platform::Component {
public:
    static constexpr int IconBox = 120;

    // An icon rectangle in the cell's space, in whole reference pixels.
    struct IconRect {
        int left = 0, bottom = 0, width = 0, height = 0;
        bool operator==(const IconRect&) const = default;
    };
    // Fits a size into the 120 x 120 box keeping the aspect ratio (width / height), centred on
    // the cell. Sizes are truncated to whole pixels.
    static IconRect FitIcon(float width, float height, float aspect);

    // Keeps onClick; a tap on the button calls it with the cell's index.
    void Listen(std::function<void(int)> onClick);
    void Unlisten();
    // Shows cell `index` of container (none: shows nothing).
    void Set(int index, const std::shared_ptr<Backpack::Container>& container);
    void SetComponentsActive(bool state);
    // Fits the icon into the box by its recorded aspect ratio and centres it.
    void ResizeIcon();

    // The icon stays invisible for that long (game time): a thing flying into the cell lands first.
    void HideIconFor(float seconds);
    bool IconHidden() const;

    int Id() const { return _id; }
    // The inventory cell shown, or nullptr.
    const Backpack::Cell* Shown() const;

    void Update() override;

    Platform::Handle<Platform::UiImage> _mark, _icon;
    Platform::Handle<Widgets::Button> _button;
    // Optional: the count badge, shown while the cell holds more than one unit, and its number.
    Platform::Handle<Platform::GameObject> _badge;
    Platform::Handle<Platform::UiLabel> _count;

private:
    void SetObjectActive(const Platform::Handle<Platform::GameObject>& object, bool state);

    std::weak_ptr<Backpack::Container> _container;
    int _cellIndex = -1;
    std::function<void(int)> _onClick;
    int _id = 0;
    float _aspect = 1; // width / height of the icon's sprite, recorded when the icon takes it
    double _iconHiddenUntil = -1;
};

} // namespace Vaultry::Ui
