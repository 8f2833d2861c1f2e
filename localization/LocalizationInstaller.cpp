/*
 * Connects the text table, the language choice and the services around them in a dependency
 * container. The table and the groups are handed over as ready objects, while the services are
 * described by methods that resolve what they need from the container. Text requests then run from
 * the facade to the provider, which gets its language from the detector, and both provider and
 * detector share one language signal.
 */
#include "localization/LocalizationInstaller.h"
#include <stdexcept>
#include "localization/LanguageDetector.h"
#include "localization/LanguagePreference.h"
#include "localization/LocalizationFile.h"
#include "localization/LocalizationManager.h"
#include "localization/PlainLocalizationProvider.h"
#include "platform/di/Container.h"
#include "platform/prefs/Prefs.h"
#include "services/data/MockDataService.h"

namespace Kestrel::Localization {

using Cloud::DataService::IDataService;
using Cloud::DataService::MockDataService;
using Enums::Language;
using Platform::Container;

LocalizationInstaller::LocalizationInstaller(std::shared_ptr<PlainLocalizationData> data,
                                             std::shared_ptr<LanguageGroups> groups, Settings settings)
    : _data(std::move(data)), _groups(std::move(groups)), _settings(settings) {
    // The members are tested, not the parameters, which are empty after the moves. InstallBindings
    // dereferences the table without a further check.
    if (!_data || !_groups) throw std::invalid_argument("LocalizationInstaller needs a table and language groups");
}

// Both files are read here, so a bad asset folder fails before anything has been bound.
LocalizationInstaller LocalizationInstaller::Load(const std::filesystem::path& assetDir, Settings settings) {
    auto data = std::make_shared<PlainLocalizationData>(LocalizationFile::LoadPlain(assetDir / TableFile));
    auto groups = std::make_shared<LanguageGroups>(LanguageGroups::LoadFile(assetDir / GroupsFile));
    return LocalizationInstaller(std::move(data), std::move(groups), settings);
}

void LocalizationInstaller::InstallBindings(Container& c) const {
    // The signal is declared before the wrapper is made, as the wrapper expects a bus that knows
    // it. The wrapper points at this container's bus and must not be used after the container is
    // gone.
    c.Signals().DeclareSignal<LocalizationSignal::OnLanguageChanged>();
    c.Bind<LanguageChangedSignal>().FromInstance(std::make_shared<LanguageChangedSignal>(c.Signals()));
    c.Bind<PlainLocalizationData>().FromInstance(_data);
    c.Bind<std::vector<Language>>().FromInstance(std::make_shared<std::vector<Language>>(_data->Languages()));
    c.Bind<LanguageGroups>().FromInstance(_groups);
    c.Bind<MockDataService>()
        .FromMethod([](Container& c) { return std::make_shared<MockDataService>(c.Resolve<Platform::IPrefs>()); })
        .As<IDataService>();

    c.Bind<PlainLocalizationProvider>()
        .FromMethod([](Container& c) {
            // LanguageDetector is bound further down, so this method can only work once all the
            // bindings have been made.
            return std::make_shared<PlainLocalizationProvider>(c.Resolve<PlainLocalizationData>(),
                                                               c.Resolve<LanguageDetector>(),
                                                               c.Resolve<LanguageChangedSignal>());
        })
        .As<ILocalizationInternal>();
    // The method below captures a copy instead of this, so it does not depend on the installer
    // still existing when it runs.
    Settings settings = _settings;
    c.Bind<LanguageDetector>()
        .FromMethod([settings](Container& c) {
            auto available = *c.Resolve<std::vector<Language>>();
            // The system's language is the fallback, replaced by the first source that has one.
            // With an override of German and a stored French, German wins and the stored choice is
            // not even read.
            Language desire = LanguageGroups::Convert(settings.system);
            if (settings.language) desire = *settings.language;
            else if (auto stored = LanguagePreference::Read(*c.Resolve<IDataService>(), available)) desire = *stored;
            return std::make_shared<LanguageDetector>(available, c.Resolve<LanguageGroups>(),
                                                      c.Resolve<LanguageChangedSignal>(), desire);
        })
        .As<ILocalizationLanguage>();
    c.Bind<LocalizationManager>()
        .FromMethod([](Container& c) { return std::make_shared<LocalizationManager>(c.Resolve<ILocalizationInternal>()); })
        .As<ILocalization>();
}

} // namespace Kestrel::Localization
