// The lock framework on its own: the GetLock handshake between triggers and controllers, exact
// passwords, triggers that die with their room, the dialog opener's refusals, the wrong-answer
// report, and room files the loader refuses.
#include <gtest/gtest.h>
#include <stdexcept>
#include "lock_fixture.h"
#include "locks/framework/DialogOpener.h"
#include "locks/framework/LockTrigger.h"
#include "locks/framework/WrongAnswer.h"
#include "locks/widgets/EventCounter.h"
#include "shell/installers/VaultrySettings.h"
#include "services/analytics/Node.h"

using namespace LockTest;
using Vaultry::Components::LockTrigger;
using Vaultry::Signals::QuestSignal;

namespace Fake {

// Controllers named as lock kinds, so that triggers of those kinds pair with them; they use the
// framework's shared acceptance rule and count their resets.
class CompassLockController : public Vaultry::Ux::PuzzleController {
public:
    explicit CompassLockController(Platform::SignalBus& bus) : PuzzleController({}, bus) {}
    void Listen() override { AskForLock(); }
    void ResetPuzzle() override {
        ++resets;
        if (auto t = Trigger()) t->Solved = false;
    }
    void SetLock(const Platform::Handle<LockTrigger>& trigger) override {
        ++offers;
        if (TakeTrigger(trigger) == Taken::WasEmpty) ResetPuzzle();
    }
    using PuzzleController::ListenLevelStart;
    using PuzzleController::UnlistenLevelStart;
    int resets = 0, offers = 0;
};

class WiresLockController : public CompassLockController {
public:
    using CompassLockController::CompassLockController;
};

} // namespace Fake

TEST(LockFramework, TheLastUnsolvedTriggerOfTheKindAnswersAndASolvedOneIsKeptUntilAnotherAnswers) {
    LockStage s;
    Fake::CompassLockController compass(s.container.Signals());
    // Opening with no trigger of the kind in the room leaves the controller without one.
    compass.Listen();
    EXPECT_EQ(compass.Trigger(), nullptr);

    auto& room = s.Room({Trigger("A", "a", "CompassLockController", "NESW"), Shown("AOpen"),
                         Trigger("B", "b", "CompassLockController", "SSNN"), Shown("BOpen"),
                         Trigger("W", "w", "WiresLockController", ""), Shown("WOpen")});
    compass.Listen();
    // Both answer in subscription order; the first is taken (and reset), the second replaces it
    // without a reset; the wires trigger does not answer a compass controller.
    EXPECT_EQ(compass.offers, 2);
    EXPECT_EQ(compass.resets, 1);
    ASSERT_NE(compass.Trigger(), nullptr);
    EXPECT_EQ(compass.Trigger()->Uid(), "b");

    // Solved, it stays attached; the other unsolved one takes over at the next opening, unreset.
    EXPECT_TRUE(compass.Trigger()->CheckPassword("SSNN"));
    EXPECT_TRUE(room.Find("BOpen")->ActiveSelf());
    compass.Listen();
    EXPECT_EQ(compass.Trigger()->Uid(), "a");
    EXPECT_EQ(compass.resets, 1);
    // Both solved: no trigger answers and the solved one is kept.
    compass.Trigger()->Unlock();
    compass.Listen();
    EXPECT_EQ(compass.Trigger()->Uid(), "a");
    EXPECT_TRUE(compass.Trigger()->Solved);

    // A wires controller only hears the wires trigger.
    Fake::WiresLockController wires(s.container.Signals());
    wires.Listen();
    ASSERT_NE(wires.Trigger(), nullptr);
    EXPECT_EQ(wires.Trigger()->Uid(), "w");
}

TEST(LockFramework, ATriggerDiesWithItsRoomAndTheNextRoomsTriggerIsAskedFor) {
    LockStage s;
    Fake::CompassLockController compass(s.container.Signals());
    auto& first = s.Room({Trigger("A", "same", "CompassLockController", "N"), Shown("AOpen")});
    compass.Listen();
    ASSERT_NE(compass.Trigger(), nullptr);
    s.Unload(first);
    EXPECT_EQ(compass.Trigger(), nullptr);
    EXPECT_EQ(s.container.Signals().NumSubscribers<QuestSignal::GetLock>(), 0);

    // The next room's trigger, even with the same identifier, is a new unsolved one.
    auto& second = s.Room({Trigger("A", "same", "CompassLockController", "S"), Shown("AOpen")});
    compass.Listen();
    ASSERT_NE(compass.Trigger(), nullptr);
    EXPECT_EQ(compass.Trigger()->Password(), "S");
    EXPECT_EQ(compass.resets, 2);
    EXPECT_EQ(compass.Trigger().get(), s.Get<LockTrigger>(second, "A").get());
}

TEST(LockFramework, ALevelStartResetsOnlyWhileTheControllerListensForIt) {
    LockStage s;
    Fake::CompassLockController compass(s.container.Signals());
    compass.ListenLevelStart();
    compass.ListenLevelStart(); // once only
    s.container.Signals().Fire<QuestSignal::LevelStart>();
    EXPECT_EQ(compass.resets, 1);
    compass.UnlistenLevelStart();
    s.container.Signals().Fire<QuestSignal::LevelStart>();
    EXPECT_EQ(compass.resets, 1);
}

TEST(LockFramework, PasswordsCompareExactly) {
    LockStage s;
    auto& room = s.Room({Trigger("Safe", "safe", "CodeLockController", "0427"), Shown("SafeOpen"),
                         Trigger("Word", "word", "CodeLockController", "Door"), Shown("WordOpen")});
    auto safe = s.Get<LockTrigger>(room, "Safe");
    auto word = s.Get<LockTrigger>(room, "Word");
    for (const char* wrong : {"427", "00427", "0427 ", " 0427", "", "0428"}) {
        EXPECT_FALSE(safe->CheckPassword(wrong)) << wrong;
        EXPECT_FALSE(safe->Solved);
    }
    for (const char* wrong : {"door", "DOOR", "Door\n"}) EXPECT_FALSE(word->CheckPassword(wrong)) << wrong;
    EXPECT_FALSE(room.Find("SafeOpen")->ActiveSelf());

    EXPECT_TRUE(safe->CheckPassword("0427"));
    EXPECT_TRUE(safe->Solved);
    EXPECT_TRUE(room.Find("SafeOpen")->ActiveSelf());
    safe->Reset();
    EXPECT_FALSE(safe->Solved);
    EXPECT_TRUE(word->CheckPassword("Door"));
}

TEST(LockFramework, TriggerOperationsRunFromSceneEvents) {
    LockStage s;
    auto& room = s.Room({Trigger("Safe", "safe", "CodeLockController", "12"), Shown("SafeOpen"),
                         {{"name", "Cheat"},
                          {"components",
                           {{{"type", "EventCounter"},
                             {"_targetEventCount", 1},
                             {"_event",
                              {{{"target", "Safe"}, {"call", "LockTrigger.CheckPassword"}, {"args", {"12"}}},
                               {{"target", "Safe"}, {"call", "LockTrigger.Reset"}}}}}}}}});
    auto safe = s.Get<LockTrigger>(room, "Safe");
    s.Get<Vaultry::Widgets::EventCounter>(room, "Cheat")->IncrementCounter();
    EXPECT_TRUE(room.Find("SafeOpen")->ActiveSelf());
    EXPECT_FALSE(safe->Solved);
}

TEST(LockFramework, TheDialogOpenerRefusesValuesWithoutAWindow) {
    LockStage s;
    auto& room = s.Room({{{"name", "Curb"}, {"components", {{{"type", "DialogOpener"}, {"_dialogs", "CurbstoneLock"}}}}},
                         {{"name", "Far"}, {"components", {{{"type", "DialogOpener"}, {"_dialogs", 12}}}}},
                         {{"name", "Below"}, {"components", {{{"type", "DialogOpener"}, {"_dialogs", -1}}}}},
                         {{"name", "Ring"}, {"components", {{{"type", "DialogOpener"}, {"_dialogs", 4}}}}}});
    using Vaultry::Helpers::DialogOpener;
    EXPECT_THROW(s.Get<DialogOpener>(room, "Curb")->OpenDialog(), std::out_of_range);
    EXPECT_THROW(s.Get<DialogOpener>(room, "Far")->OpenDialog(), std::out_of_range);
    EXPECT_THROW(s.Get<DialogOpener>(room, "Below")->OpenDialog(), std::out_of_range);
    try {
        s.Get<DialogOpener>(room, "Curb")->OpenDialog();
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("CurbstoneLock"), std::string::npos) << e.what();
    }
    // A value with a window but no container record: a clear error rather than a silent nothing.
    EXPECT_THROW(s.Get<DialogOpener>(room, "Ring")->OpenDialog(), std::logic_error);
}

TEST(LockFramework, WrongAnswerReportCarriesLevelLastStepAndTheLocksKeyAndValue) {
    LockStage s;
    using Vaultry::Gameplay::WrongAnswer;
    // Before any step the step is "000"; the log line has a blank after the innermost colon only.
    WrongAnswer::Send("Input_password", "Error", false);
    Analytics::ActionList::Instance()._listTrueAction.push_back("004");
    WrongAnswer::Send("WiresLock_input_password", "Error_color", true);

    ASSERT_EQ(s.analytics->events.size(), 2u);
    EXPECT_EQ(s.analytics->events[0].first, "GAME.level.error.action");
    EXPECT_EQ(s.analytics->events[0].second, R"({"Level_number":{"003":{"000":{"Input_password":"Error"}}}})");
    EXPECT_EQ(s.analytics->events[1].second,
              R"({"Level_number":{"003":{"004":{"WiresLock_input_password":"Error_color"}}}})");
    std::vector<std::string> expected = {R"({"Level_number":{"003":{"000":{"Input_password": "Error"}}}})",
                                         "passwordFalse",
                                         R"({"Level_number":{"003":{"004":{"WiresLock_input_password": "Error_color"}}}})"};
    EXPECT_EQ(s.LogTexts(), expected);
}

TEST(LockFramework, RoomFilesWithUnknownLockKindsOrWindowsAreRefusedWithFileObjectAndField) {
    LockStage s;
    struct Bad {
        nlohmann::json component;
        std::string message;
    };
    std::vector<Bad> cases = {
        {{{"type", "LockTrigger"}, {"_dialog", "SafeLockController"}},
         "bad.json: object 'Lock', field 'LockTrigger._dialog': unknown value \"SafeLockController\""},
        {{{"type", "LockTrigger"}, {"_dialog", 7}}, "bad.json: object 'Lock', field 'LockTrigger._dialog': value 7 is out of range"},
        {{{"type", "LockTrigger"}, {"_password", 1234}}, "bad.json: object 'Lock', field 'LockTrigger._password': expected a string"},
        {{{"type", "DialogOpener"}, {"_dialogs", "CodeLock"}},
         "bad.json: object 'Lock', field 'DialogOpener._dialogs': unknown window \"CodeLock\""},
        {{{"type", "DialogOpener"}, {"_dialogs", 2.5}}, "bad.json: object 'Lock', field 'DialogOpener._dialogs': expected a window name"},
        {{{"type", "SafeLockTrigger"}}, "bad.json: object 'Lock'"},
    };
    for (auto& c : cases) {
        std::string problem = s.LoadProblem({{{"name", "Lock"}, {"components", {c.component}}}});
        EXPECT_EQ(problem.rfind(c.message, 0), 0u) << problem;
    }
    // Kinds and windows load by name or by number.
    EXPECT_EQ(s.LoadProblem({{{"name", "Lock"},
                              {"components",
                               {{{"type", "LockTrigger"}, {"_dialog", 6}},
                                {{"type", "DialogOpener"}, {"_dialogs", "BarleyBreakLock"}}}}}}),
              "");
}

TEST(LockFramework, TheInstallerRefusesSettingsWithoutTheKeypadsView) {
    LockStage s;
    Vaultry::Windows none;
    auto loader = std::shared_ptr<const Platform::SceneLoader>(&s.loader, [](const Platform::SceneLoader*) {});
    try {
        Vaultry::Installers::BindLockViews(s.container, {}, loader, none);
        ADD_FAILURE() << "bound without a view";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "The settings name no view for the window \"CodelockView\"");
    }
}
