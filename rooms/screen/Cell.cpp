/*
 * Binds one inventory slot to an icon, a selection mark, a count badge and a button. Set stores a
 * weak reference to the container and a slot index, and Update polls that slot through Shown, so
 * the inventory never has to announce a change. Taps take a separate path: Listen wraps the
 * callback and passes it the index given to Set.
 */
#include "rooms/screen/Cell.h"
#include "backpack/containers/Container.h"
#include "locks/widgets/Button.h"
#include "platform/assets/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/RectTransform.h"

namespace Vaultry::Ui {

namespace {
template <class T>
Platform::Handle<Platform::GameObject> ObjectOf(const Platform::Handle<T>& h) {
    auto c = h.Lock();
    return c ? c->gameObject().Self() : Platform::Handle<Platform::GameObject>();
}
} // namespace

// Limits the height first, then the width. A 300 x 200 icon with aspect 1.5 becomes 180 x 120,
// then 120 x 80, placed at left -60 and bottom -40. Smaller icons are not enlarged, and an aspect
// of zero or less skips the fitting, which avoids dividing by it.
Cell::IconRect Cell::FitIcon(float width, float height, float aspect) {
    const float box = static_cast<float>(IconBox);
    int w = static_cast<int>(width), h = static_cast<int>(height);
    if (aspect > 0) {
        if (height > box) {
            w = static_cast<int>(aspect * box);
            h = IconBox;
        }
        // A wide icon that was also tall is still too wide after the first step.
        if (static_cast<float>(w) > box) {
            w = IconBox;
            h = static_cast<int>(box / aspect);
        }
    }
    return {-(w / 2), -(h / 2), w, h};
}

void Cell::Listen(std::function<void(int)> onClick) {
    _onClick = std::move(onClick);
    if (auto b = _button.Lock()) {
        // The button keeps a handle, not a raw pointer, so a tap after the cell is gone does
        // nothing.
        auto self = Self<Cell>();
        b->Listen([self] {
            auto cell = self.Lock();
            if (cell && cell->_onClick) {
                // The callback runs from a copy because it may call Unlisten, which clears
                // _onClick while it is still executing.
                auto onClick = cell->_onClick;
                onClick(cell->_id);
            }
        });
    }
}

void Cell::Unlisten() {
    if (auto b = _button.Lock()) b->Unlisten();
    _onClick = nullptr;
}

// _id keeps the index even without a container, while _cellIndex becomes -1, which makes Shown
// return nullptr and Update leave early.
void Cell::Set(int index, const std::shared_ptr<Backpack::Container>& container) {
    _id = index;
    _container = container;
    _cellIndex = container ? index : -1;
}

// The pointer is borrowed from the container's Cells, so use it at once and do not store it.
const Backpack::Cell* Cell::Shown() const {
    auto c = _container.lock();
    if (!c || _cellIndex < 0 || _cellIndex >= c->Length()) return nullptr;
    return &c->Cells[static_cast<size_t>(_cellIndex)];
}

void Cell::SetObjectActive(const Platform::Handle<Platform::GameObject>& object, bool state) {
    auto g = object.Lock();
    // The cell's own object stays on: switching it off would stop this very refresh.
    if (!g || g.get() == &gameObject() || g->ActiveSelf() == state) return;
    g->SetActive(state);
}

void Cell::SetComponentsActive(bool state) {
    SetObjectActive(ObjectOf(_button), state);
    SetObjectActive(ObjectOf(_icon), state);
    SetObjectActive(ObjectOf(_mark), state);
    // The badge is only switched off here; whether it comes on depends on the quantity, which
    // Update checks.
    if (!state) SetObjectActive(_badge, false);
}

void Cell::ResizeIcon() {
    auto icon = _icon.Lock();
    if (!icon) return;
    auto rect = icon->gameObject().GetComponent<Platform::RectTransform>();
    if (!rect) return;
    Platform::Vec2 size = rect->Size();
    IconRect r = FitIcon(size.x, size.y, _aspect);
    rect->SetLocalRect(static_cast<float>(r.left), static_cast<float>(r.bottom), static_cast<float>(r.width),
                       static_cast<float>(r.height));
}

void Cell::HideIconFor(float seconds) { _iconHiddenUntil = Time().Time() + seconds; }

bool Cell::IconHidden() const { return _iconHiddenUntil >= 0 && Time().Time() < _iconHiddenUntil; }

void Cell::Update() {
    if (_container.expired() || _cellIndex < 0) return;
    const Backpack::Cell* cell = Shown();
    if (!cell || cell->IsEmpty()) {
        SetComponentsActive(false);
        return;
    }
    // As SetComponentsActive(true), but the mark is switched only by the selection below.
    SetObjectActive(ObjectOf(_button), true);
    SetObjectActive(ObjectOf(_icon), true);
    if (auto icon = _icon.Lock()) {
        icon->SetSprite(cell->Thing()->Icon);
        // Hiding works through alpha alone, so the icon object stays active and keeps its sprite
        // and size up to date.
        icon->SetColor({1, 1, 1, IconHidden() ? 0.0f : 1.0f});
        // The native size has to be restored before ResizeIcon, which fits whatever size the
        // rectangle has at that moment.
        icon->SetNativeSize();
        // A sprite without height would divide by zero, so the previous aspect is kept.
        if (auto& sprite = icon->GetSprite(); sprite && sprite->Size().y > 0)
            _aspect = sprite->Size().x / sprite->Size().y;
        ResizeIcon();
    }
    SetObjectActive(ObjectOf(_mark), cell->Selected);
    const bool several = cell->Quantity() > 1;
    SetObjectActive(_badge, several);
    if (several)
        if (auto count = _count.Lock()) count->SetText(std::to_string(cell->Quantity()));
}

} // namespace Vaultry::Ui
