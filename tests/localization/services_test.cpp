/*
 * Follows the choice of a language and the texts that depend on it through the whole service
 * chain. A locale name becomes a system language, LanguageGroups turns that into one the table
 * offers, and LanguageDetector holds the result and fires a signal when it changes. Providers look
 * up texts in the detector's current language, the manager and the label components sit on top of
 * them, and the installer binds everything in a container. The end covers the choice stored in the
 * preferences.
 */
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include "../platform/helpers/LogCapture.h"
#include "localization/LanguageDetector.h"
#include "localization/LanguagePreference.h"
#include "localization/LocalizationCache.h"
#include "localization/LocalizationInstaller.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationProvider.h"
#include "localization/PlainLocalizationProvider.h"
#include "localization/TextLocalization.h"
#include "localization/UiLabelLocalization.h"
#include "platform/di/Container.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "services/data/MockDataService.h"

using namespace Kestrel::Localization;
using Enums::Language;
using Platform::SystemLanguage;

namespace {

// The signal type is declared on the bus before anything is built on it or listens. The listener
// captures this, so an object of this type must stay where it was built. The connection is the
// last member and is therefore destroyed first, while the bus still exists.
struct Signal {
    Platform::SignalBus bus;
    std::shared_ptr<LanguageChangedSignal> signal;
    int fired = 0;
    Platform::ScopedConnection counting;
    Signal() {
        bus.DeclareSignal<LocalizationSignal::OnLanguageChanged>();
        signal = std::make_shared<LanguageChangedSignal>(bus);
        counting = signal->Listen([this] { ++fired; });
    }
};

// Each call builds new data, so no test sees another's changes. Hint.Level04 has an English text
// alone, which gives the tests a key that exists but has nothing to show in German.
std::shared_ptr<PlainLocalizationData> Table() {
    auto key = [](std::string name, std::string id, std::vector<Value> values) {
        return std::make_shared<Key>(Key{std::move(name), std::move(id), std::move(values)});
    };
    return std::make_shared<PlainLocalizationData>(
        std::vector<Language>{Language::English, Language::Russian, Language::German},
        std::vector<std::shared_ptr<Key>>{
            key("Tips.Get", "id-get", {{Language::English, "Watch"}, {Language::Russian, "Смотреть"}, {Language::German, "Ansehen"}}),
            key("Menu.Play", "id-play", {{Language::English, "Play"}, {Language::Russian, "Играть"}, {Language::German, "Spielen"}}),
            key("Hint.Level04", "id-hint4", {{Language::English, "Gears"}}),
        });
}

} // namespace

TEST(SystemLanguageTest, LocaleNamesMapToTheirLanguages) {
    // The codeset after the point and the modifier after @ do not count, and a hyphen separates as
    // well as an underscore. For Chinese the region or script decides: CN, SG and Hans are
    // simplified, TW, HK and Hant traditional, and a bare zh stays undecided. Serbian, Croatian
    // and Bosnian share one value, as do the Norwegian forms nb, nn and no.
    const std::map<std::string, SystemLanguage> cases = {
        {"uk_UA.UTF-8", SystemLanguage::Ukrainian},   {"de_DE@euro", SystemLanguage::German},
        {"en", SystemLanguage::English},               {"pt_BR.utf8", SystemLanguage::Portuguese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_Hans", SystemLanguage::ChineseSimplified}, {"zh-Hans-CN", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional}, {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_Hant_TW", SystemLanguage::ChineseTraditional}, {"zh", SystemLanguage::Chinese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},   {"nn_NO", SystemLanguage::Norwegian},
        {"no", SystemLanguage::Norwegian},            {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"hr_HR", SystemLanguage::SerboCroatian},     {"bs_BA", SystemLanguage::SerboCroatian},
        {"hu_HU", SystemLanguage::Hungarian},         {"th_TH.UTF-8", SystemLanguage::Thai},
        {"C", SystemLanguage::Unknown},               {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},           {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (auto& [locale, language] : cases) EXPECT_EQ(Platform::SystemLanguageFromLocale(locale), language) << locale;
}

TEST(SystemLanguageTest, TheFirstSetVariableOfLcAllLcMessagesAndLangDecides) {
    auto with = [](std::map<std::string, std::string> env) {
        // The inner lambda stands in for getenv and returns null for an unset name. It owns a copy
        // of the map, so the returned character pointers stay valid as long as the lambda does.
        return Platform::CurrentSystemLanguage([env](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        });
    };
    EXPECT_EQ(with({{"LANG", "de_DE.UTF-8"}}), SystemLanguage::German);
    EXPECT_EQ(with({{"LC_MESSAGES", "ru_RU"}, {"LANG", "de_DE"}}), SystemLanguage::Russian);
    EXPECT_EQ(with({{"LC_ALL", "ja_JP"}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "de_DE"}}), SystemLanguage::Japanese);
    EXPECT_EQ(with({{"LC_ALL", ""}, {"LANG", "fr_FR"}}), SystemLanguage::French); // set but empty: skipped
    EXPECT_EQ(with({}), SystemLanguage::Unknown);
}

TEST(LanguageGroupsTest, ConvertKeepsOurLanguagesAndSendsTheRestToEnglish) {
    EXPECT_EQ(LanguageGroups::Convert(SystemLanguage::Ukrainian), Language::Ukrainian);
    EXPECT_EQ(LanguageGroups::Convert(SystemLanguage::SerboCroatian), Language::SerboCroatian);
    EXPECT_EQ(LanguageGroups::Convert(SystemLanguage::ChineseTraditional), Language::ChineseTraditional);
    // Plain Chinese, with neither script given, ends up in English, although the traditional form
    // above is kept.
    for (auto other : {SystemLanguage::Chinese, SystemLanguage::Hungarian, SystemLanguage::Arabic,
                       SystemLanguage::Lithuanian, SystemLanguage::Unknown})
        EXPECT_EQ(LanguageGroups::Convert(other), Language::English);
}

TEST(LanguageGroupsTest, SubstitutionFollowsTheDefaultGroupsForAtMostTenSteps) {
    LanguageGroups groups;
    ASSERT_EQ(groups.Groups().size(), 2u);
    // Ukrainian is not on offer, so its group sends it to Russian. Portuguese in the next line
    // goes to English even though German is available.
    EXPECT_EQ(groups.FindSubstitution({Language::English, Language::Russian}, Language::Ukrainian), Language::Russian);
    EXPECT_EQ(groups.FindSubstitution({Language::English, Language::German}, Language::Portuguese), Language::English);
    // Danish -> German -> English -> English ...: never available, English all the same.
    EXPECT_EQ(groups.FindSubstitution({Language::Russian}, Language::Danish), Language::English);
    // A cycle of groups ends after ten steps.
    LanguageGroups cycle({{{Language::French}, Language::Italian}, {{Language::Italian}, Language::French}});
    // The result is English although only Russian is offered, so callers must not assume that the
    // returned language is in the list they passed.
    EXPECT_EQ(cycle.FindSubstitution({Language::Russian}, Language::French), Language::English);
    EXPECT_EQ(cycle.FindSubstitution({Language::Italian}, Language::French), Language::Italian);
}

TEST(LanguageGroupsTest, TheShippedAssetHoldsTheDefaultGroupsAndBrokenOnesNameTheMember) {
    // The asset and the groups built into the default constructor have to agree, so a change to
    // one needs the same change in the other.
    auto shipped = LanguageGroups::LoadFile(std::filesystem::path(VAULTRY_SOURCE_DIR) / "assets/localization/groups.json");
    EXPECT_EQ(shipped.Groups(), LanguageGroups().Groups());
    try {
        LanguageGroups::Parse(R"({"_groups": [{"Desire": ["Klingon"], "Substitution": "English"}]})", "g.json");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "g.json: member \"_groups[0].Desire[0]\" names no language: \"Klingon\"");
    }
    // This group has no Substitution, and a missing member is an error and not a default.
    EXPECT_THROW(LanguageGroups::Parse(R"({"_groups": [{"Desire": []}]})", "g.json"), std::runtime_error);
    EXPECT_THROW(LanguageGroups::LoadFile("/nonexistent/groups.json"), std::runtime_error);
}

TEST(LanguageDetectorTest, ChoosesAtConstructionAndStepsRoundTheAvailableLanguages) {
    Signal s;
    auto groups = std::make_shared<LanguageGroups>();
    // The system language passes through the groups at construction: Ukrainian is not available
    // and becomes Russian. This first choice already fires the signal once.
    LanguageDetector detector({Language::English, Language::Russian, Language::German}, groups, s.signal,
                              SystemLanguage::Ukrainian);
    EXPECT_EQ(detector.CurrentLanguage(), Language::Russian);
    EXPECT_EQ(s.fired, 1);
    detector.NextLanguage();
    EXPECT_EQ(detector.CurrentLanguage(), Language::German);
    detector.NextLanguage(); // the last wraps to the first
    EXPECT_EQ(detector.CurrentLanguage(), Language::English);
    detector.PreviousLanguage(); // the first wraps to the last
    EXPECT_EQ(detector.CurrentLanguage(), Language::German);
    // One signal from construction and one from each of the three steps.
    EXPECT_EQ(s.fired, 4);

    detector.SetCurrentLanguage(Language::Thai); // not available
    // From a language outside the list, stepping forward starts at the first entry and stepping
    // back at the last.
    detector.NextLanguage();
    EXPECT_EQ(detector.CurrentLanguage(), Language::English);
    detector.SetCurrentLanguage(Language::Thai);
    detector.PreviousLanguage();
    EXPECT_EQ(detector.CurrentLanguage(), Language::German);
}

TEST(PlainLocalizationProviderTest, LooksUpByNameAndIdInTheCurrentLanguage) {
    Signal s;
    auto detector = std::make_shared<LanguageDetector>(std::vector<Language>{Language::English, Language::Russian, Language::German},
                                                       std::make_shared<LanguageGroups>(), s.signal, Language::German);
    PlainLocalizationProvider provider(Table(), detector, s.signal);
    EXPECT_EQ(provider.Get("Menu", "Play"), "Spielen");
    EXPECT_EQ(provider.GetById("id-get"), "Ansehen");
    EXPECT_EQ(provider.Id("Tips", "Get"), "id-get");
    // Two kinds of absence are kept apart: a key without a text in the current language gives an
    // empty string, while a name or id that no key has throws out_of_range.
    EXPECT_EQ(provider.Get("Hint", "Level04"), ""); // no German text: empty, not an error
    EXPECT_THROW(provider.Get("Menu", "Quit"), std::out_of_range);
    EXPECT_THROW(provider.Id("Menu", "Quit"), std::out_of_range);
    EXPECT_THROW(provider.GetById("nobody"), std::out_of_range);
    // The same provider answers in Russian straight away, so it asks the detector at each lookup
    // and holds no language of its own.
    detector->SetCurrentLanguage(Language::Russian);
    EXPECT_EQ(provider.Get("Menu", "Play"), "Играть");
}

TEST(LocalizationProviderTest, ReadsTheDomainTreeThroughItsCache) {
    Signal s;
    auto tree = std::make_shared<LocalizationData>(std::vector<Language>{Language::English, Language::German});
    auto key = tree->AddKey("Menu.Buttons", "Play");
    key->Set(Language::English, "Play");
    key->Set(Language::German, "Spielen");
    // The detector gets its languages from the tree, so the choice and the texts rest on one list.
    // Dutch is not in it and is replaced by German.
    auto detector = std::make_shared<LanguageDetector>(tree->Languages(), std::make_shared<LanguageGroups>(), s.signal,
                                                       SystemLanguage::Dutch); // Dutch -> German
    LocalizationProvider provider(std::make_shared<LocalizationCache>(tree), detector, s.signal);
    EXPECT_EQ(provider.Get("Menu.Buttons", "Play"), "Spielen");
    EXPECT_EQ(provider.GetById(key->Id), "Spielen");
    EXPECT_EQ(provider.Id("Menu.Buttons", "Play"), key->Id);
    // The cache below answers a missing key with null; the provider turns that into an exception.
    EXPECT_THROW(provider.Get("Menu", "Quit"), std::out_of_range);
}

TEST(LocalizationManagerTest, DomainKeyFormAndListening) {
    Signal s;
    auto detector = std::make_shared<LanguageDetector>(std::vector<Language>{Language::English, Language::German},
                                                       std::make_shared<LanguageGroups>(), s.signal, Language::English);
    LocalizationManager manager(std::make_shared<PlainLocalizationProvider>(Table(), detector, s.signal));
    // The colon form is split into domain and key and has to give the same text as the call with
    // two arguments.
    EXPECT_EQ(manager.Get("Tips:Get"), manager.Get("Tips", "Get"));
    EXPECT_EQ(manager.Get("Tips:Get"), "Watch");
    try {
        // Without a colon nothing tells where the domain ends, so the call is refused as malformed
        // and not treated as an unknown key.
        manager.Get("Tips.Get");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Key need to contain a Domain and Key value name, like \"Domain.Subdomain:Key\"!");
    }
    int calls = 0;
    // The returned connection has to be kept, since Unlisten needs it to end the subscription.
    auto listening = manager.Listen([&] { ++calls; });
    detector->NextLanguage();
    EXPECT_EQ(calls, 1);
    manager.Unlisten(listening);
    // The language does change again here, from German to English, so the unchanged count shows
    // that the listener is gone.
    detector->NextLanguage();
    EXPECT_EQ(calls, 1);
}

namespace {
// A label localized the way views do it, in a scene with the provider injected.
struct LabelWorld {
    // The order of the members matters. The scene is built on the clock, and the detector and
    // provider on the signal, so those come first. Destruction runs in reverse, so the scene goes
    // before the clock and the signal.
    Signal s;
    Platform::Clock clock;
    Platform::Scene scene{clock};
    std::shared_ptr<LanguageDetector> detector = std::make_shared<LanguageDetector>(
        std::vector<Language>{Language::English, Language::Russian, Language::German}, std::make_shared<LanguageGroups>(),
        s.signal, Language::English);
    std::shared_ptr<PlainLocalizationProvider> provider = std::make_shared<PlainLocalizationProvider>(Table(), detector, s.signal);

    std::shared_ptr<Platform::UiLabel> Label(const std::string& key, const std::string& id) {
        auto object = scene.CreateObject("Label");
        // The object stays inactive until its components, key, id and provider are in place,
        // because activation starts the component lifecycle, which already needs them. The text
        // "unchanged" marks a label that localization has not touched. The update at the end runs
        // the first frame.
        object->SetActive(false);
        auto label = object->AddComponent<Platform::UiLabel>();
        label->SetText("unchanged");
        auto text = object->AddComponent<TextLocalization>();
        text->_key = key;
        text->_id = id;
        object->AddComponent<UiLabelLocalization>();
        text->Construct(provider);
        object->SetActive(true);
        scene.Update();
        return label;
    }
};
} // namespace

TEST(TextLocalizationTest, ALabelShowsItsTextFromTheFirstFrameAndFollowsEveryLanguageChange) {
    LabelWorld w;
    auto label = w.Label("Menu.Play", "id-play");
    EXPECT_EQ(label->Text(), "Play");
    w.detector->NextLanguage();
    EXPECT_EQ(label->Text(), "Играть");
    w.detector->SetCurrentLanguage(Language::German);
    EXPECT_EQ(label->Text(), "Spielen");

    // Set points it at another key by domain and name.
    auto text = label->gameObject().GetComponent<TextLocalization>().Lock();
    // The domain and name are used to look up the id. Afterwards _key holds the bare name "Get"
    // and not the dotted path, while _id identifies the key.
    text->Set("Tips", "Get");
    EXPECT_EQ(text->_id, "id-get");
    EXPECT_EQ(text->_key, "Get");
    EXPECT_EQ(label->Text(), "Ansehen");
    // Set throws to its caller, unlike a failure during the lifecycle or a language switch, which
    // ends up in the log.
    EXPECT_THROW(text->Set("Tips", "Nothing"), std::out_of_range);
    EXPECT_EQ(text->_id, "id-get"); // a failed Set changes nothing

    // Destroyed, it stops listening.
    int before = w.s.signal->NumListeners();
    w.scene.DestroyImmediate(label->gameObject());
    // Exactly one subscription ends with the label; the fixture's own counter stays connected. The
    // drop is visible at once, without another scene update.
    EXPECT_EQ(w.s.signal->NumListeners(), before - 1);
    // Switching once more would reach the destroyed label if its listener were still connected.
    w.detector->NextLanguage();
}

TEST(TextLocalizationTest, AnEmptyKeyOrIdLeavesTheLabelAndAMissingIdIsLoggedNotThrown) {
    LabelWorld w;
    // The key and the id must both be filled in before the label is written, even though the text
    // could be found from the id.
    auto noKey = w.Label("", "id-play"); // a valid id is not enough
    auto noId = w.Label("Menu.Play", "");
    EXPECT_EQ(noKey->Text(), "unchanged");
    EXPECT_EQ(noId->Text(), "unchanged");
    w.detector->NextLanguage();
    EXPECT_EQ(noKey->Text(), "unchanged");

    // The capture starts before the broken label is created, because the first problem is logged
    // during its activation.
    TestHelpers::LogCapture log;
    auto broken = w.Label("Menu.Gone", "id-gone"); // the id of no key: the lifecycle logs it
    EXPECT_FALSE(log.Problems().empty());
    // Dropping the startup entries lets the next count cover the language switch alone. It must be
    // exactly one, so the two labels with an empty key or id log nothing.
    log.Clear();
    EXPECT_NO_THROW(w.detector->NextLanguage()); // nor does the language switch fail
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_EQ(log.Problems()[0].Type, Platform::LogType::Exception);
    EXPECT_NE(log.Problems()[0].Text.find("id-gone"), std::string::npos);
    EXPECT_EQ(broken->Text(), "unchanged");
}

namespace {
// Runs the installer as an application would, on preferences held in memory. The stored choice has
// to be written first and the preferences bound before Build, since the starting language is read
// from them. The member prefs stays open to the tests so they can look at what was written.
struct Installed {
    std::shared_ptr<Platform::MemoryPrefs> prefs = std::make_shared<Platform::MemoryPrefs>();
    Platform::Container c;
    explicit Installed(LocalizationSettings settings, std::function<void(Platform::IPrefs&)> store = nullptr) {
        if (store) store(*prefs);
        c.Bind<Platform::IPrefs>().FromInstance(prefs);
        LocalizationInstaller(Table(), std::make_shared<LanguageGroups>(), settings).InstallBindings(c);
        c.Build();
    }
    Language Current() { return c.Resolve<ILocalizationLanguage>()->CurrentLanguage(); }
};
} // namespace

TEST(LocalizationInstallerTest, BindsEveryServiceOnceUnderItsInterfaces) {
    Installed i({std::nullopt, SystemLanguage::Belarusian});
    EXPECT_EQ(i.Current(), Language::Russian);
    // Comparing addresses shows that the interface and the class lead to one object. With two
    // detectors, a language chosen through one would not reach texts read through the other.
    EXPECT_EQ(i.c.Resolve<ILocalizationLanguage>().get(), i.c.Resolve<LanguageDetector>().get());
    EXPECT_EQ(i.c.Resolve<ILocalizationInternal>().get(), i.c.Resolve<PlainLocalizationProvider>().get());
    EXPECT_EQ(i.c.Resolve<ILocalization>().get(), i.c.Resolve<LocalizationManager>().get());
    EXPECT_NE(std::dynamic_pointer_cast<Kestrel::Cloud::DataService::MockDataService>(
                  i.c.Resolve<Kestrel::Cloud::DataService::IDataService>()),
              nullptr);
    EXPECT_EQ(*i.c.Resolve<std::vector<Language>>(), Table()->Languages());
    EXPECT_EQ(i.c.Resolve<LocalizationManager>()->Get("Menu", "Play"), "Играть");
}

TEST(LocalizationInstallerTest, TheRunsOverrideThenTheStoredChoiceThenTheSystemDecide) {
    // Returns a function that writes the given choice into the preferences. The value is captured
    // by copy because the function runs after this call has returned.
    auto stored = [](std::string value) { return [value](Platform::IPrefs& p) { p.SetString("language", value); }; };
    EXPECT_EQ(Installed({std::nullopt, SystemLanguage::English}, stored("German")).Current(), Language::German);
    EXPECT_EQ(Installed({Language::Russian, SystemLanguage::English}, stored("German")).Current(), Language::Russian);
    // The override goes through the groups too.
    EXPECT_EQ(Installed({Language::Ukrainian, SystemLanguage::English}).Current(), Language::Russian);
    // A stored value that is no language of the table is ignored and left as it is.
    for (std::string bad : {"Japanese", "Klingon", ""}) {
        Installed i({std::nullopt, SystemLanguage::Russian}, stored(bad));
        EXPECT_EQ(i.Current(), Language::Russian) << bad;
        EXPECT_EQ(i.prefs->GetString("language"), bad);
    }
    Installed fresh({std::nullopt, SystemLanguage::German});
    EXPECT_FALSE(fresh.prefs->HasKey("language")); // nothing is written until the player chooses
}

TEST(LanguagePreferenceTest, WritesTheEnumeratorNameAndReadsOnlyTableLanguages) {
    auto prefs = std::make_shared<Platform::MemoryPrefs>();
    Kestrel::Cloud::DataService::MockDataService store(prefs);
    std::vector<Language> table = {Language::English, Language::German};
    EXPECT_EQ(LanguagePreference::Read(store, table), std::nullopt);
    LanguagePreference::Write(store, Language::German);
    EXPECT_EQ(prefs->GetString("language"), "German");
    // Writing also flushes the preferences, so the choice does not wait for a later save.
    EXPECT_GE(prefs->Flushes(), 1);
    EXPECT_EQ(LanguagePreference::Read(store, table), Language::German);
    // German is still stored, but this table offers English alone, so the answer depends on the
    // list passed in.
    EXPECT_EQ(LanguagePreference::Read(store, {Language::English}), std::nullopt);
    // An integer now sits under the same name. Read treats it as no choice and does not throw.
    prefs->SetInt("language", 12); // another kind of entry
    EXPECT_EQ(LanguagePreference::Read(store, table), std::nullopt);
}
