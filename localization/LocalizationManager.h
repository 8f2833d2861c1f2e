#pragma once
#include <memory>
#include <string>
#include "localization/Interfaces.h"

namespace Kestrel::Localization {

// The one way game code reaches texts.
class LocalizationManager : public ILocalization {
public:
    explicit LocalizationManager(std::shared_ptr<ILocalizationInternal> localizationInternal);

    // "Tips:Get" reads Get("Tips", "Get"); without ':' it throws std::invalid_argument.
    std::string Get(const std::string& domainKey) override;
    std::string Get(const std::string& domain, const std::string& key);
    Platform::Connection Listen(std::function<void()> listener) override;
    void Unlisten(Platform::Connection& listening) override;

private:
    std::shared_ptr<ILocalizationInternal> _localizationInternal;
};

} // namespace Kestrel::Localization
