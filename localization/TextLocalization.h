#pragma once
#include <functional>
#include <memory>
#include <string>
#include "localization/Interfaces.h"
#include "platform/scene/Component.h"

namespace Kestrel::Localization {

// Keeps one text of a scene object in the current language: the key's id picks the text, the
// key's name marks the component as set up. The text goes to the listener each time the component
// is enabled, at its first frame and after every change of language. Without an id, a name, a
// listener or a provider it does nothing.
class TextLocalization : public Platform::Component {
public:
    // Called by injection: takes the provider and follows its language changes.
    void Construct(std::shared_ptr<ILocalizationInternal> localization);
    void Listen(std::function<void(const std::string&)> listener) { _listener = std::move(listener); }
    // Points the component at domain.key and refreshes; a name the table lacks throws to the caller.
    void Set(const std::string& domain, const std::string& key);
    bool IsOk() const { return !_id.empty() && !_key.empty(); }
    // Stops following language changes.
    void Dispose();
    // Hands the text to the listener. A lookup that fails throws to the caller.
    void Refresh();

    void Inject(Platform::Container& container) override;
    void OnEnable() override { Refresh(); }
    void Start() override { Refresh(); }
    void OnDestroy() override { Dispose(); }

    std::string _key; // the key's name (Menu.Play)
    std::string _id;  // the key's id, used for the lookup

private:
    // A change of language comes from whoever switched it: a failed lookup is logged as an
    // exception of this component instead of reaching them.
    void RefreshFromSignal();

    std::function<void(const std::string&)> _listener;
    std::shared_ptr<ILocalizationInternal> _localization;
    Platform::Connection _onLanguageChanged;
};

} // namespace Kestrel::Localization
