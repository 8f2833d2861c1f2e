#pragma once
#include <string>
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiLabel.h"

namespace Kestrel::Localization {

// Puts the text of the TextLocalization on its object into the UiLabel on the same object, from
// the first frame on and after every change of language.
class UiLabelLocalization : public Platform::Component {
public:
    void OnEnable() override;
    void Refresh(const std::string& value);

private:
    Platform::Handle<Platform::UiLabel> _label;
};

} // namespace Kestrel::Localization
