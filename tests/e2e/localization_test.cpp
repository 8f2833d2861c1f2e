// The game in the player's language and the hints pop-up, played headless through the real
// composition root: the locale, --lang, the Options row, restarts, and the rewarded video.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <nlohmann/json.hpp>
#include "app/Game.h"
#include "hints/tips/Tips.h"
#include "locks/framework/CodelockBase.h"
#include "localization/LocalizationFile.h"
#include "localization/TextLocalization.h"
#include "platform/core/JsonText.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRoot.h"
#include "shell/levelend/LevelEnd.h"
#include "tests/platform/helpers/TempDir.h"

using namespace Vaultry::App;
using Kestrel::Localization::Enums::Language;
namespace fs = std::filesystem;

namespace {

const std::string kLocalizationAssets = VAULTRY_SOURCE_DIR "/assets";
// 72000 frames, or 20 minutes at 60 frames a second: a script that never ends fails its test
// instead of hanging the run.
constexpr long kLocalizationMaxFrames = 60L * 60 * 20;

// The locale variables as a test sets them, put back afterwards.
class Locale {
public:
    // Saves and clears all three variables before setting LANG, because LC_ALL and LC_MESSAGES
    // take precedence over it and would hide the test's choice. With a null argument no locale
    // variable is left set. The environment belongs to the whole process, so create this before
    // the game is opened.
    explicit Locale(const char* lang) {
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* old = getenv(v)) _saved.emplace_back(v, std::string(old));
            else _saved.emplace_back(v, std::nullopt);
            unsetenv(v);
        }
        if (lang) setenv("LANG", lang, 1);
    }
    // A variable that was unset is removed again, not set to an empty string. As a local of the
    // test body this runs before TearDown, so a game still open then outlives the test's locale.
    ~Locale() {
        for (auto& [name, value] : _saved)
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
    }

private:
    // The names are string literals, so keeping bare pointers to them is fine.
    std::vector<std::pair<const char*, std::optional<std::string>>> _saved;
};

// Runs one game at a time over a temporary data folder. Closing and opening again with the same
// options acts as a restart, since the folder stays until the test is over.
class Localized : public ::testing::Test {
protected:
    // Declared before the game so that it is destroyed after it: the folder must exist while the
    // game may still write.
    TestHelpers::TempDir dir{"vaultry-loc"};
    std::shared_ptr<Game> game;
    // The source of the expected texts. It is read from the shipped assets, apart from the game,
    // and stays complete even when a test runs the game on a cut-down copy.
    Kestrel::Localization::PlainLocalizationData table =
        Kestrel::Localization::LocalizationFile::LoadPlain(kLocalizationAssets + "/localization/game.json");

    Options Headless() {
        Options o;
        o.assetDir = kLocalizationAssets;
        o.dataDir = dir.Path().string();
        o.headless = true;
        o.simTime = true;
        o.seed = 1;
        // Together 2.5 simulated seconds for a rewarded video, which the hint test's wait of 4
        // covers.
        o.adDelay = 0.5f;
        o.adLength = 2.0f;
        return o;
    }
    // The store callback runs between construction and Start, so the values it writes are in place
    // when the game starts. The assertion inside only leaves this helper, which is why callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    void Open(Options o, std::function<void(Platform::IPrefs&)> store = nullptr) {
        game = std::make_shared<Game>(o);
        if (store) store(game->GetEngine().Prefs());
        game->Start();
        ASSERT_EQ(Play("wait 1\nexpect-window Ux.Menu\n"), "");
    }
    // Flushes the preferences before letting the game go, so that the next Open on the same folder
    // finds them. A second call does nothing, which lets TearDown call it after a test has closed
    // the game itself.
    void Close() {
        if (!game) return;
        game->GetEngine().Prefs().Flush();
        game.reset();
    }
    void TearDown() override { Close(); }

    // "" when the script ran to its end, else why it stopped.
    std::string Play(const std::string& text) { return Play(ParseScript(text, "test")); }
    // Steps the script, then runs one frame, until the script stops. No frame follows the
    // finishing step, so scripts end with a wait or some frames when the checks after them need
    // the game to have reacted. The game is kept between calls, and so is its state.
    std::string Play(std::vector<ScriptCommand> commands) {
        ScriptRunner runner(std::move(commands), *game);
        for (long frame = 0; frame < kLocalizationMaxFrames; ++frame) {
            if (runner.Step() != ScriptRunner::Status::Running)
                return runner.CurrentStatus() == ScriptRunner::Status::Finished ? "" : runner.FailureMessage();
            game->Frame();
        }
        return "the script did not end";
    }

    // Every localized label on screen reads its key's text in that language; returns how many.
    int ExpectScreenIn(Language language) {
        auto root = game->GetUiRoot().Lock();
        if (!root) {
            // The function returns a value, so a fatal assertion cannot be used here; the failure
            // is recorded and a count of 0 returned.
            ADD_FAILURE() << "no user interface";
            return 0;
        }
        int checked = 0;
        root->gameObject().Visit([&](const Platform::GameObject& g) {
            // Inactive objects are left out. Their descendants are inactive in the hierarchy as
            // well, so no visible label is missed.
            if (!g.ActiveInHierarchy()) return false;
            auto text = g.GetComponent<Kestrel::Localization::TextLocalization>().Lock();
            auto label = g.GetComponent<Platform::UiLabel>().Lock();
            if (text && label) {
                // Looked up by id, not by key name.
                auto key = table.FindById(text->_id);
                EXPECT_TRUE(key) << g.Path();
                if (key) {
                    // Without this check an empty label would match an empty translation and pass.
                    EXPECT_FALSE(key->Get(language).empty()) << key->Name;
                    EXPECT_EQ(label->Text(), key->Get(language)) << g.Path() << " (" << key->Name << ")";
                }
                // Counted even when its key is missing. Callers compare the count, so a screen
                // without localized labels cannot pass unnoticed.
                ++checked;
            }
            return true;
        });
        return checked;
    }
    // The name must exist in the table, as the result of Find is used unchecked.
    std::string Text(const std::string& name, Language language) { return table.Find(name)->Get(language); }

    // A copy of the assets whose table lacks one language; returns its folder.
    std::string CopyAssetsWithout(Language language) {
        // The copy has no overwrite option and throws if the files are already there, so call this
        // once per test.
        auto copy = dir / "assets";
        fs::copy(kLocalizationAssets, copy, fs::copy_options::recursive);
        auto path = copy / "localization" / "game.json";
        std::ifstream in(path);
        nlohmann::json root = Platform::ParseJson(in);
        std::string name = ToString(language);
        auto& languages = root["_languages"];
        // The language has to go from both places, the list here and each key's values below;
        // otherwise the list and the values would disagree.
        languages.erase(std::remove(languages.begin(), languages.end(), name), languages.end());
        for (auto& key : root["_keys"]) {
            auto& values = key["Values"];
            values.erase(std::remove_if(values.begin(), values.end(), [&](const nlohmann::json& v) { return v["Language"] == name; }),
                         values.end());
        }
        std::ofstream(path) << Platform::JsonText(root, 1);
        return copy.string();
    }

    // Every localized label of the screens built so far (shown or not) fits its box with the text
    // of each language of each table; so does the hint label with every hint. Returns how many
    // texts were measured.
    int ExpectTextsFit(const std::vector<const Kestrel::Localization::PlainLocalizationData*>& tables) {
        auto root = game->GetUiRoot().Lock();
        Platform::Fonts* fonts = root->GetFonts();
        EXPECT_TRUE(fonts && fonts->Ready());
        if (!fonts) return 0;
        int measured = 0;
        // Puts the text into the label, measures it and puts the old text back, so the screen is
        // unchanged for the next measurement. A label without a RectTransform has no box to
        // compare with and is neither checked nor counted.
        auto fits = [&](Platform::UiLabel& label, const std::string& text, const std::string& what) {
            auto rect = label.gameObject().GetComponent<Platform::RectTransform>().Lock();
            if (!rect) return;
            std::string before = label.Text();
            label.SetText(text);
            Platform::Vec2 size = label.PreferredSize();
            label.SetText(before);
            EXPECT_GT(size.x, 0) << what;
            // Half a unit of slack, so that rounding in the measurement does not fail a text that
            // fills its box.
            EXPECT_LE(size.x, rect->Size().x + 0.5f) << what << " is too wide for " << label.gameObject().Path();
            EXPECT_LE(size.y, rect->Size().y + 0.5f) << what << " is too tall for " << label.gameObject().Path();
            // Glyphs are looked up in the weight the label draws with, since a character may be
            // present in one weight and absent in the other.
            auto weight = label.Bold() ? Platform::FontWeight::Bold : Platform::FontWeight::Regular;
            // Control characters draw nothing, yet fonts report a glyph for them.
            for (unsigned char c : text)
                if (c < 0x20 && c != '\n') ADD_FAILURE() << what << " holds control character " << int(c);
            for (char32_t c : fonts->Missing(text, weight))
                ADD_FAILURE() << what << " draws U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(c)
                              << std::dec << " with no font of the chain, in " << label.gameObject().Path();
            ++measured;
        };
        // Unlike ExpectScreenIn this does not stop at inactive objects, so hidden panels and
        // closed windows are measured too.
        root->gameObject().Visit([&](const Platform::GameObject& g) {
            auto text = g.GetComponent<Kestrel::Localization::TextLocalization>().Lock();
            auto label = g.GetComponent<Platform::UiLabel>().Lock();
            if (!text || !label) return true;
            // A table that lacks the id is skipped, so a smaller table can be passed along with
            // the full one.
            for (auto* t : tables)
                if (auto key = t->FindById(text->_id))
                    for (auto& v : key->Values) fits(*label, v.Text, key->Name + " in " + ToString(v.Language));
            return true;
        });
        // These two labels get their texts while the game runs, so they are fetched from the view
        // and measured with every matching key. TryResolve lets this be skipped if there is no
        // such view.
        auto tips = game->GetContainer()->TryResolve<Vaultry::Ui::Tips>();
        auto hint = tips ? tips->_tipText.Lock() : nullptr;
        auto caption = tips ? tips->_getTipText.Lock() : nullptr;
        for (auto* t : tables)
            for (auto& key : t->Keys())
                for (auto& v : key->Values) {
                    std::string what = key->Name + " in " + ToString(v.Language);
                    // A starts-with test: rfind limited to position 0 matches only a name
                    // beginning with "Hint.".
                    if (hint && key->Name.rfind("Hint.", 0) == 0) fits(*hint, v.Text, what);
                    if (caption && key->Name == "Tips.Get") fits(*caption, v.Text, what);
                }
        return measured;
    }

    std::shared_ptr<Vaultry::Ui::Tips> TipsView() { return game->GetContainer()->Resolve<Vaultry::Ui::Tips>(); }
    // The marker tells a missing label from one whose text is empty, which is what an unrevealed
    // hint looks like.
    std::string TipText() {
        auto label = TipsView()->_tipText.Lock();
        return label ? label->Text() : "<none>";
    }
};

} // namespace

TEST_F(Localized, AUkrainianLocaleGetsEveryScreenInUkrainianAndInRussianWhenTheTableLacksIt) {
    Locale locale("uk_UA.UTF-8");
    ASSERT_NO_FATAL_FAILURE(Open(Headless()));
    // The title and three buttons. The exact number also catches a label that has lost its
    // localization component.
    EXPECT_EQ(ExpectScreenIn(Language::Ukrainian), 4);
    Close();

    // A table without Ukrainian: its group's substitution, on every screen.
    Options o = Headless();
    o.assetDir = CopyAssetsWithout(Language::Ukrainian);
    // A fresh data folder, so nothing left from the first run can influence the language of the
    // second.
    o.dataDir = (dir / "data-ru").string();
    ASSERT_NO_FATAL_FAILURE(Open(o));
    EXPECT_EQ(ExpectScreenIn(Language::Russian), 4); // title and three buttons
    EXPECT_EQ(Play("tap-ui Ui.Menu._settings\nwait 0.5\nexpect-window Ux.Options\n"), "");
    EXPECT_GE(ExpectScreenIn(Language::Russian), 6);
    EXPECT_EQ(Play("tap-ui Ui.Options._back\nwait 0.5\ntap-ui Ui.Menu._levels\nwait 0.5\nexpect-window Ux.Levels\n"), "");
    EXPECT_GE(ExpectScreenIn(Language::Russian), 1);
    EXPECT_EQ(Play("back\nframes 2\ntap-ui Ui.Menu._play\nwait 2\ntap-ui Ui.Game._pause\nwait 0.5\nexpect-window Ux.Pause\n"), "");
    EXPECT_GE(ExpectScreenIn(Language::Russian), 5);
    EXPECT_EQ(Play("back\nframes 2\ntap-ui Ui.Game._tips\nwait 0.5\nexpect-window Ux.Tips\n"), "");
    EXPECT_GE(ExpectScreenIn(Language::Russian), 2);
    auto caption = TipsView()->_getTipText.Lock();
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->Text(), Text("Tips.Get", Language::Russian));
    // Nothing was stored: the locale decided.
    EXPECT_EQ(game->Pref("language"), std::nullopt);
}

// The three sources name three different languages: Ukrainian from the locale, English from the
// preferences, German from the switch. Whichever text appears shows which source won.
TEST_F(Localized, TheLangSwitchWinsOverTheLocaleAndTheStoredChoice) {
    Locale locale("uk_UA.UTF-8");
    Options o = Headless();
    o.language = Language::German;
    ASSERT_NO_FATAL_FAILURE(Open(o, [](Platform::IPrefs& p) { p.SetString("language", "English"); }));
    EXPECT_EQ(ExpectScreenIn(Language::German), 4);
    EXPECT_EQ(game->Pref("language"), "English"); // for this run only
}

TEST_F(Localized, ChoosingALanguageInOptionsSwitchesAtOnceAndSurvivesARestart) {
    {
        Locale locale("en_GB.UTF-8");
        ASSERT_NO_FATAL_FAILURE(Open(Headless()));
        EXPECT_EQ(Play("tap-ui Ui.Menu._settings\nwait 0.5\n"), "");
        ExpectScreenIn(Language::English);
        // English, Russian, then back round the table to its last language.
        EXPECT_EQ(Play("tap-ui Ui.Options._nextLanguage\nframes 1\nexpect-pref language Russian\n"), "");
        EXPECT_GE(ExpectScreenIn(Language::Russian), 6);
        // Two steps back from Russian pass English and wrap round to the end of the table, so this
        // expects English to be its first entry.
        Language last = table.Languages().back();
        // With only English and Russian in the table, two steps back would land on Russian again
        // and the wrap would prove nothing.
        ASSERT_NE(last, Language::Russian);
        EXPECT_EQ(Play("tap-ui Ui.Options._previousLanguage\nframes 1\ntap-ui Ui.Options._previousLanguage\nframes 1\n"
                       "expect-pref language " + ToString(last) + "\n"),
                  "");
        EXPECT_GE(ExpectScreenIn(last), 6);
        // German, three steps on from English.
        EXPECT_EQ(Play("tap-ui Ui.Options._nextLanguage\nframes 1\ntap-ui Ui.Options._nextLanguage\nframes 1\n"
                       "tap-ui Ui.Options._nextLanguage\nframes 1\nexpect-pref language German\n"),
                  "");
        // Counted from the table's last entry, the three taps pass English and Russian and land on
        // German.
        EXPECT_GE(ExpectScreenIn(Language::German), 6);
        // The menu beneath followed too.
        EXPECT_EQ(Play("tap-ui Ui.Options._back\nwait 0.5\nexpect-window Ux.Menu\n"), "");
        EXPECT_EQ(ExpectScreenIn(Language::German), 4);
        // Writes the choice to the data folder before the block ends. The block also restores the
        // first locale before the next one saves the variables.
        Close();
    }
    // A third language, neither the stored one nor that of the first run, so a German screen can
    // only come from the stored choice.
    Locale locale("ru_RU.UTF-8");
    ASSERT_NO_FATAL_FAILURE(Open(Headless()));
    EXPECT_EQ(ExpectScreenIn(Language::German), 4); // the stored choice wins over the locale
}

TEST_F(Localized, AStoredValueThatIsNoLanguageOfTheTableIsIgnoredAndKept) {
    Locale locale("de_AT.UTF-8");
    ASSERT_NO_FATAL_FAILURE(Open(Headless(), [](Platform::IPrefs& p) { p.SetString("language", "Romanian"); }));
    // The unusable value falls through to the locale, whose language part gives German although
    // its region is Austria.
    EXPECT_EQ(ExpectScreenIn(Language::German), 4);
    // Passing through Options without choosing anything must not overwrite the stored value.
    EXPECT_EQ(Play("tap-ui Ui.Menu._settings\nwait 0.5\ntap-ui Ui.Options._back\nwait 0.5\n"), "");
    EXPECT_EQ(game->Pref("language"), "Romanian");
}

TEST_F(Localized, TheHintOfLevel4IsRevealedAfterTheVideoAndStaysForThatLevelOnly) {
    Locale locale("en_US.UTF-8");
    // Levels are counted from 0 here: 3 opens the list as far as level 4, which is _levels[3] and
    // is reported as level 3 by the script.
    ASSERT_NO_FATAL_FAILURE(Open(Headless(), [](Platform::IPrefs& p) { p.SetInt("maxOpenedLevel", 3); }));
    ASSERT_EQ(Play("tap-ui Ui.Menu._levels\nwait 0.5\ntap-ui Ui.Levels._levels[3]\nwait 2\nexpect-level 3\n"
                   "tap-ui Ui.Game._tips\nwait 0.5\nexpect-window Ux.Tips\n"),
              "");
    // The same view object is used for the whole test, across closing, reopening and the change of
    // level.
    auto view = TipsView();
    EXPECT_FALSE(view->TipShown());
    EXPECT_FALSE(view->WarningShown());
    // Asking shows the warning; No takes it away again, and nothing is revealed.
    ASSERT_EQ(Play("tap-ui Ui.Tips._getTip\nframes 2\n"), "");
    EXPECT_TRUE(view->WarningShown());
    ASSERT_EQ(Play("tap-ui Ui.Tips._noButton\nframes 2\n"), "");
    EXPECT_FALSE(view->WarningShown());
    EXPECT_FALSE(view->TipShown());
    // Yes plays the video on the simulated clock; the hint shows once it has played through.
    ASSERT_EQ(Play("tap-ui Ui.Tips._getTip\nframes 2\ntap-ui Ui.Tips._yesButton\nframes 2\n"), "");
    // This is the window's logic in Ux, beside the Ui view above; it knows whether a video is
    // still awaited.
    auto tips = game->GetContainer()->Resolve<Vaultry::Ux::Tips>();
    EXPECT_TRUE(tips->Waiting());
    EXPECT_FALSE(view->TipShown());
    // A second Yes while the video plays asks for no second one (which would be refused as "no video").
    ASSERT_EQ(Play("tap-ui Ui.Tips._yesButton\nframes 2\n"), "");
    EXPECT_FALSE(view->NoInetShown());
    // The delay and the length from Headless add up to 2.5 seconds, so the video is over well
    // within this wait.
    ASSERT_EQ(Play("wait 4\n"), "");
    EXPECT_FALSE(tips->Waiting());
    EXPECT_TRUE(view->TipShown());
    EXPECT_FALSE(view->WarningShown());
    EXPECT_EQ(TipText(), Text("Hint.Level04", Language::English));
    // Closed and reopened in level 4: still revealed, no video.
    ASSERT_EQ(Play("tap-ui Ui.Tips._closeButton\nframes 2\nexpect-window Ux.Game\ntap-ui Ui.Game._tips\nwait 0.5\n"
                   "expect-window Ux.Tips\n"),
              "");
    EXPECT_TRUE(view->TipShown());
    EXPECT_EQ(TipText(), Text("Hint.Level04", Language::English));
    // Level 5: the offer again.
    auto walk = ReadScript(kLocalizationAssets + "/rooms/04.walk");
    // The pop-up has to be closed before the walkthrough starts, because its taps are meant for
    // the room.
    ASSERT_EQ(Play("tap-ui Ui.Tips._closeButton\nframes 2\n"), "");
    ASSERT_EQ(Play(walk), "");
    ASSERT_EQ(Play("wait 2\nexpect-level 4\ntap-ui Ui.Game._tips\nwait 0.5\nexpect-window Ux.Tips\n"), "");
    // The reveal belonged to level 4: the view is the same, yet the hint is hidden again and its
    // label emptied.
    EXPECT_FALSE(view->TipShown());
    EXPECT_EQ(TipText(), "");
}

// Uses the real path for the missing video, then feeds the other results in by hand, because one
// setting of the ads option cannot produce them all.
TEST_F(Localized, WithoutFillTheNoVideoPanelShowsAndOtherFailuresLeaveTheWarningOpen) {
    Locale locale("en_US.UTF-8");
    Options o = Headless();
    o.ads = "nofill";
    ASSERT_NO_FATAL_FAILURE(Open(o));
    ASSERT_EQ(Play("tap-ui Ui.Menu._play\nwait 2\ntap-ui Ui.Game._tips\nwait 0.5\ntap-ui Ui.Tips._getTip\nframes 2\n"
                   "tap-ui Ui.Tips._yesButton\nframes 2\n"),
              "");
    auto view = TipsView();
    EXPECT_TRUE(view->NoInetShown());
    EXPECT_FALSE(view->WarningShown());
    EXPECT_FALSE(view->TipShown());
    ASSERT_EQ(Play("tap-ui Ui.Tips._noInetButton\nframes 2\n"), "");
    EXPECT_FALSE(view->NoInetShown());

    // No connection, a failed video or a broken advertising service: the warning stays for another try.
    auto tips = game->GetContainer()->Resolve<Vaultry::Ux::Tips>();
    using Advertising::Enums::Result;
    // Each round opens the warning, delivers one result and closes the warning again, so no result
    // is judged on a panel left over from the one before.
    for (Result r : {Result::NoInternet, Result::Fail, Result::GlobalError}) {
        ASSERT_EQ(Play("tap-ui Ui.Tips._getTip\nframes 2\n"), "");
        tips->OnShowResult(r);
        EXPECT_TRUE(view->WarningShown()) << Advertising::Enums::ToString(r);
        EXPECT_FALSE(view->NoInetShown());
        EXPECT_FALSE(view->TipShown());
        ASSERT_EQ(Play("tap-ui Ui.Tips._closeWarning\nframes 2\n"), "");
        EXPECT_FALSE(view->WarningShown());
    }
}

TEST_F(Localized, EveryTextOfEveryLanguageFitsItsLabel) {
    Locale locale("en_US.UTF-8");
    ASSERT_NO_FATAL_FAILURE(Open(Headless()));
    // Every screen once, so that each view is built.
    ASSERT_EQ(Play("tap-ui Ui.Menu._settings\nwait 0.5\ntap-ui Ui.Options._back\nwait 0.5\n"
                   "tap-ui Ui.Menu._levels\nwait 0.5\nback\nframes 2\n"
                   "tap-ui Ui.Menu._play\nwait 2\ntap-ui Ui.Game._pause\nwait 0.5\nback\nframes 2\n"
                   "tap-ui Ui.Game._tips\nwait 0.5\nexpect-window Ux.Tips\n"),
              "");
    // Views built on first use that the tour above does not open: the level end and the keypad.
    ASSERT_TRUE(game->GetContainer()->TryResolve<Vaultry::Ui::LevelEnd>());
    // Only the resolve matters here: it has the view built, so its labels are under the root when
    // the texts are measured.
    ASSERT_TRUE(game->GetContainer()->TryResolve<Vaultry::Ui::CodelockBase>());
    auto jaTh = Kestrel::Localization::LocalizationFile::LoadPlain(VAULTRY_SOURCE_DIR "/tests/e2e/localization/game_ja_th.json");
    // The lower bound guards against a pass with hardly anything measured, for example if views
    // were missing from the tree. The second table is tried on the same labels as the shipped one.
    EXPECT_GT(ExpectTextsFit({&table, &jaTh}), 250);
    // The shipped table holds every language the game knows (its loader fails a key left without one).
    for (int i = 0; i < Kestrel::Localization::Enums::LanguageCount; ++i) {
        // Relies on the enum's values running from 0 to LanguageCount - 1 without gaps.
        auto language = static_cast<Language>(i);
        EXPECT_NE(std::find(table.Languages().begin(), table.Languages().end(), language), table.Languages().end())
            << ToString(language) << " is not in the table";
    }
}

// A missing or broken table or groups file stops the start with one message naming it; the asset
// check names a label with a literal text and a text component whose key and id disagree.
TEST(LocalizedAssets, BrokenTablesStopTheStartAndBadViewTextsFailTheCheck) {
    TestHelpers::TempDir dir{"vaultry-loc-assets"};
    auto copy = dir / "assets";
    fs::copy(kLocalizationAssets, copy, fs::copy_options::recursive);
    Options o;
    o.assetDir = copy.string();
    o.dataDir = (dir / "data").string();
    o.headless = true;
    o.simTime = true;
    // Each file is first cut short and then removed, and is restored before the next one's turn,
    // so that every failure comes from the file being tested.
    for (const char* file : {"localization/groups.json", "localization/game.json"}) {
        auto path = copy / file;
        auto saved = dir / "saved.json";
        // The same backup name serves both files, hence the overwrite.
        fs::copy_file(path, saved, fs::copy_options::overwrite_existing);
        // An array that is opened and never closed, which no JSON parser accepts.
        std::ofstream(path) << "{\"_groups\": [";
        try {
            // Construction and Start are both inside the try, so the test holds whichever of them
            // reads the file.
            auto game = std::make_shared<Game>(o);
            game->Start();
            ADD_FAILURE() << "started with a broken " << file;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
        fs::remove(path);
        try {
            std::make_shared<Game>(o)->Start();
            ADD_FAILURE() << "started without " << file;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
        fs::copy_file(saved, path, fs::copy_options::overwrite_existing);
    }

    auto menu = copy / "views/menu.json";
    std::ifstream in(menu);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // Replaces the first match only. The assertion makes an edit fail loudly once the view file no
    // longer contains the expected text; being inside a lambda, it leaves just the lambda.
    auto replace = [&](const std::string& from, const std::string& to) {
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    // Only the key's name changes. The id still belongs to the old key, and this is the
    // disagreement the check has to report.
    replace("\"_key\": \"Menu.Levels\"", "\"_key\": \"Menu.Settings\"");
    replace("{\"type\": \"UiLabel\", \"_fontSize\": 120,", "{\"type\": \"UiLabel\", \"_text\": \"VAULTRY\", \"_fontSize\": 120,");
    std::ofstream(menu) << text;
    testing::internal::CaptureStderr();
    // Both faults are in the file at once, and both messages are expected from this single run, so
    // the check must not stop at the first.
    EXPECT_EQ(CheckAssets(o), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("menu.json: object 'Title': label text \"VAULTRY\" is written into the view"), std::string::npos) << err;
    EXPECT_NE(err.find("menu.json: object 'Buttons/Levels/Label': TextLocalization \"_key\" \"Menu.Settings\" disagrees"),
              std::string::npos)
        << err;

    // A level without its hint.
    auto tableFile = copy / "localization/game.json";
    auto shipped = Kestrel::Localization::LocalizationFile::LoadPlain(tableFile);
    std::vector<std::shared_ptr<Kestrel::Localization::Key>> keys;
    for (auto& k : shipped.Keys())
        if (k->Name != "Hint.Level07") keys.push_back(k);
    // Saved over the copied table with all its languages and every key but one. The menu is still
    // damaged from above, so the return value of 2 proves little here; the two messages about
    // level 7 are what count.
    Kestrel::Localization::LocalizationFile::SavePlain(Kestrel::Localization::PlainLocalizationData(shipped.Languages(), keys),
                                                       tableFile);
    testing::internal::CaptureStderr();
    EXPECT_EQ(CheckAssets(o), 2);
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("game.json: level 7 has no hint \"Hint.Level07\""), std::string::npos) << err;
    EXPECT_NE(err.find("settings.json: member \"_tipsData.Tips\" names \"Hint.Level07\", which the table lacks"),
              std::string::npos)
        << err;
}

TEST_F(Localized, TheKeypadSaysItsWrongAndRightAnswersInThePlayersLanguage) {
    Options o = Headless();
    // The switch fixes the language, so this test needs no locale of its own.
    o.language = Language::German;
    ASSERT_NO_FATAL_FAILURE(Open(o));
    // Levels 1 and 2 by their walkthroughs, then level 3's chest keypad: a wrong code, then the logbook's.
    std::vector<ScriptCommand> commands = ParseScript("tap-ui Ui.Menu._play\nwait 2\n", "test");
    // The walkthroughs are joined into one script, so a failure in an early level stops the run
    // before the keypad is reached.
    for (const char* walk : {"/rooms/01.walk", "/rooms/02.walk"}) {
        auto level = ReadScript(kLocalizationAssets + walk);
        commands.insert(commands.end(), level.begin(), level.end());
    }
    // Key 1 four times is the wrong code. The wait of a second after the error text comes before
    // the right code, 2745, is entered on the same keypad.
    auto keypad = ParseScript("wait 2\ntap Logbook\ntap Chest\nwait 0.3\n"
                              "tap-ui Ui.CodeLock._nums[1]\ntap-ui Ui.CodeLock._nums[1]\n"
                              "tap-ui Ui.CodeLock._nums[1]\ntap-ui Ui.CodeLock._nums[1]\n"
                              "expect-text Ui.CodeLock._screen " + Text("Lock.Error", Language::German) + "\nwait 1\n"
                              "tap-ui Ui.CodeLock._nums[2]\ntap-ui Ui.CodeLock._nums[7]\n"
                              "tap-ui Ui.CodeLock._nums[4]\ntap-ui Ui.CodeLock._nums[5]\n"
                              "expect-text Ui.CodeLock._screen " + Text("Lock.Unlocked", Language::German) + "\n",
                              "test");
    commands.insert(commands.end(), keypad.begin(), keypad.end());
    // Pins the table's own German word, so the screen check cannot pass on a table that holds some
    // other language's text there.
    EXPECT_EQ(Text("Lock.Error", Language::German), "Fehler");
    EXPECT_EQ(Play(commands), "");
}
