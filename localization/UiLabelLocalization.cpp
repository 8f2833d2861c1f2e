#include "localization/UiLabelLocalization.h"
#include <stdexcept>
#include "localization/TextLocalization.h"
#include "platform/scene/GameObject.h"

namespace Kestrel::Localization {

void UiLabelLocalization::OnEnable() {
    _label = GetComponent<Platform::UiLabel>();
    auto text = GetComponent<TextLocalization>().Lock();
    if (!_label || !text)
        throw std::logic_error("UiLabelLocalization needs a UiLabel and a TextLocalization on '" + gameObject().Path() + "'");
    std::weak_ptr<Platform::Component> self = weak_from_this();
    text->Listen([self](const std::string& value) {
        if (auto c = self.lock()) static_cast<UiLabelLocalization&>(*c).Refresh(value);
    });
}

void UiLabelLocalization::Refresh(const std::string& value) {
    if (auto label = _label.Lock()) label->SetText(value);
}

} // namespace Kestrel::Localization
