// The digit locks through their real controllers, with a pad that records what it is told: the
// keypad pop-up, its signal-fed variant (with the room components that feed it) and the curbstone
// lock built into a room.
#include <gtest/gtest.h>
#include <stdexcept>
#include "lock_fixture.h"
#include "locks/codelock/CodeLockController.h"
#include "locks/codelock/CodeLockControllerOther.h"
#include "locks/codelock/CurbstoneLock.h"
#include "locks/codelock/CurbstoneLockController.h"
#include "locks/framework/CodelockBase.h"
#include "locks/framework/LockTrigger.h"
#include "locks/widgets/EventCounter.h"
#include "platform/scene/GameObject.h"

using namespace LockTest;
using Vaultry::Components::LockTrigger;
using Vaultry::Signals::QuestSignal;
using Events = std::vector<std::string>;

namespace {

// Stands in for the pad's view: what the controller tells it goes into events, and the callbacks
// the controller hands over stay public so that a test can press keys through them. Sounds and
// texts share one list, which is what lets a test require the click before the new text.
class RecordingPad : public Vaultry::Ui::CodelockBase {
public:
    void Listen(std::function<void(const std::string&)> onNum, std::function<void()> onReset,
                std::function<void()> onBack) override {
        num = std::move(onNum);
        reset = std::move(onReset);
        back = std::move(onBack);
    }
    // A call to an empty std::function throws std::bad_function_call, so after this Type would
    // throw rather than do nothing.
    void Unlisten() override { num = nullptr, reset = back = nullptr; }
    void Reset() override {
        display.clear();
        events.push_back("clear");
    }
    void SetQueue(const std::string& text) override {
        display = text;
        events.push_back("show " + text);
    }
    void PlaySound(int n) override { events.push_back(n == 0 ? "click" : n == 1 ? "error" : "success"); }
    // Keys in order, each through the bound digit callback; "C" is the reset key.
    void Type(const std::string& keys) {
        for (char k : keys) {
            if (k == 'C') reset();
            else num(std::string(1, k));
        }
    }
    // Leaves the list empty, so each check sees only what came after the last one; display is not
    // touched.
    Events Take() { return std::exchange(events, {}); }

    std::function<void(const std::string&)> num;
    std::function<void()> reset, back;
    std::string display;
    Events events;
};

struct PadStage : LockStage {
    std::shared_ptr<Platform::GameObject> padObject = scene.CreateObject("Pad");
    std::shared_ptr<RecordingPad> pad = padObject->AddComponent<RecordingPad>();
    // Chosen by payload, not by event name: any analytics event whose JSON contains Input_password
    // counts, in the order recorded.
    std::vector<std::string> ErrorEvents() const {
        std::vector<std::string> out;
        for (auto& [name, json] : analytics->events)
            if (json.find("Input_password") != std::string::npos) out.push_back(json);
        return out;
    }
};

const std::string kWrongLine = R"({"Level_number":{"003":{"000":{"Input_password":"Error"}}}})";

} // namespace

TEST(CodeLock, AWrongFullCodeIsReportedShownAsErrorAndClearedTheRightOneUnlocks) {
    PadStage s;
    auto& room = s.Room({Trigger("Safe", "safe", "CodeLockController", "4096"), Shown("SafeOpen")});
    Vaultry::Ux::CodeLockController keypad(s.pad, s.container.Signals());
    keypad.Show();
    ASSERT_NE(keypad.Trigger(), nullptr);
    s.pad->Take(); // the reset of taking the trigger

    s.pad->Type("409");
    EXPECT_EQ(s.pad->Take(), (Events{"click", "show 4", "click", "show 40", "click", "show 409"}));
    s.pad->Type("5");
    // The fourth digit fills the length of 4096, so 4095 is judged at once. Error takes the place
    // of the code on the display: no "show 4095" comes first.
    EXPECT_EQ(s.pad->Take(), (Events{"click", "show Error", "error"}));
    // The stored code is emptied while Error still stands on the display; that is why the 7 below
    // starts a new code instead of making 40957.
    EXPECT_EQ(keypad.CurrentCode(), "");
    EXPECT_EQ(s.ErrorEvents(), (Events{kWrongLine}));
    EXPECT_EQ(s.LogTexts().back(), R"({"Level_number":{"003":{"000":{"Input_password": "Error"}}}})");
    s.pad->Type("7");
    EXPECT_EQ(s.pad->Take(), (Events{"click", "show 7"}));
    s.pad->Type("C");
    EXPECT_EQ(s.pad->Take(), (Events{"click", "clear"}));

    s.pad->Type("4096");
    EXPECT_EQ(s.pad->Take(), (Events{"click", "show 4", "click", "show 40", "click", "show 409", "click", "show 4096",
                                     "success", "show Unlocked"}));
    EXPECT_TRUE(keypad.Trigger()->Solved);
    EXPECT_TRUE(room.Find("SafeOpen")->ActiveSelf());
    EXPECT_EQ(s.backs, 0); // the window stays open
    // Solved: digits and the reset key do nothing, not even a click.
    s.pad->Type("12C");
    EXPECT_EQ(s.pad->Take(), Events{});
    EXPECT_EQ(s.ErrorEvents().size(), 1u);
    s.pad->back();
    EXPECT_EQ(s.backs, 1);
}

TEST(CodeLock, PasswordsOfOtherLengthsOrCharactersNeverMatchAndNeverBreak) {
    PadStage s;
    s.Room({Trigger("Word", "w", "CodeLockController", "12a4"), Shown("WordOpen"),
            Trigger("Empty", "e", "CodeLockController", ""), Shown("EmptyOpen")});
    Vaultry::Ux::CodeLockController keypad(s.pad, s.container.Signals());
    keypad.Show(); // the last to answer, the empty password, is the one taken
    EXPECT_EQ(keypad.Trigger()->Uid(), "e");
    // The first digit already makes the code longer than the empty password, so the lengths never
    // meet: nothing is judged, and all ten digits are kept.
    s.pad->Type("0123456789");
    EXPECT_FALSE(keypad.Trigger()->Solved);
    EXPECT_EQ(keypad.CurrentCode(), "0123456789");
    // Swapping in another trigger must drop the ten digits typed for the old one, or the four
    // typed next would be added to them.
    keypad.SetLock(s.Get<LockTrigger>(*s.scene.Roots().back(), "Word"));
    EXPECT_EQ(keypad.CurrentCode(), "");
    s.pad->Type("1234");
    EXPECT_FALSE(keypad.Trigger()->Solved);
    // The one report comes from 1234, which has the length of 12a4 but not its text; the empty
    // password caused none.
    EXPECT_EQ(s.ErrorEvents().size(), 1u);
}

TEST(CodeLock, ItAsksOnlyWithoutATriggerResetsOnLevelStartWhileOpenAndRebindsAfterALevelChange) {
    PadStage s;
    Vaultry::Ux::CodeLockController keypad(s.pad, s.container.Signals());
    // No trigger in the room: the keys do nothing at all.
    keypad.Show();
    EXPECT_EQ(keypad.Trigger(), nullptr);
    s.pad->Type("12C");
    EXPECT_EQ(s.pad->Take(), Events{});
    keypad.Hide();

    auto& first = s.Room({Trigger("Safe", "a", "CodeLockController", "11"), Shown("SafeOpen")});
    keypad.Show();
    s.pad->Type("11");
    ASSERT_TRUE(keypad.Trigger()->Solved);
    keypad.Hide();
    // Reopening keeps the solved trigger and its display.
    keypad.Show();
    EXPECT_EQ(keypad.Trigger()->Uid(), "a");
    EXPECT_EQ(s.pad->display, "Unlocked");
    // A level start while the window is open resets it, trigger included.
    s.container.Signals().Fire<QuestSignal::LevelStart>();
    EXPECT_FALSE(keypad.Trigger()->Solved);
    EXPECT_EQ(s.pad->display, "");
    // One digit of 11 leaves an unfinished code, which shows below whether a level start reaches a
    // closed window.
    s.pad->Type("1");
    keypad.Hide();
    s.container.Signals().Fire<QuestSignal::LevelStart>();
    EXPECT_EQ(keypad.CurrentCode(), "1"); // closed: no reset

    // The next level's room: the old trigger is gone and the new one is asked for.
    s.Unload(first);
    // The controller doesn't keep the trigger alive: unloading the room is enough for Trigger() to
    // give null, with no call on the controller.
    EXPECT_EQ(keypad.Trigger(), nullptr);
    s.Room({Trigger("Safe", "b", "CodeLockController", "22"), Shown("SafeOpen")});
    keypad.Show();
    ASSERT_NE(keypad.Trigger(), nullptr);
    EXPECT_EQ(keypad.Trigger()->Uid(), "b");
    // The 1 left from the old room is dropped when the new trigger is taken. Were it kept, typing
    // 2 would give 12, a full wrong code for the password 22.
    EXPECT_EQ(keypad.CurrentCode(), "");
}

TEST(CodeLock, AViewThatOutlivesItsControllerCallsNothing) {
    PadStage s;
    s.Room({Trigger("Safe", "safe", "CodeLockController", "12"), Shown("SafeOpen")});
    auto keypad = std::make_unique<Vaultry::Ux::CodeLockController>(s.pad, s.container.Signals());
    keypad->Show();
    s.pad->Take();
    keypad.reset();
    // The pad's callbacks must still be set here, yet do nothing now that the controller is
    // destroyed. Emptying them through Unlisten in the controller's destructor would make this
    // line throw.
    s.pad->Type("12C");
    s.pad->back();
    EXPECT_EQ(s.pad->Take(), Events{});
    EXPECT_EQ(s.backs, 0);
    EXPECT_EQ(s.container.Signals().NumSubscribers<QuestSignal::LevelStart>(), 0);
}

TEST(CodeLockOther, ItAsksForItsPasswordOpensByTheRoomsEventAndSendsNoReport) {
    PadStage s;
    // No LockTrigger here: one object supplies the password 314, another answers the solved lock
    // by calling SetActive on Hatch. The controller is handed neither of them, only the bus.
    auto& room = s.Room({{{"name", "Source"}, {"components", {{{"type", "CodeOtherPassword"}, {"_password", "314"}}}}},
                         {{"name", "Listener"},
                          {"components",
                           {{{"type", "OpenLockEvent"},
                             {"_event", {{{"target", "Hatch"}, {"call", "SetActive"}, {"args", {true}}}}}}}}},
                         Shown("Hatch")});
    Vaultry::Ux::CodeLockControllerOther keypad(s.pad, s.container.Signals());
    std::vector<std::string> asked;
    // Subscribed before Show, since the request is sent while the window opens and would otherwise
    // be missed. The connection is declared after asked, which its callback writes to, so it is
    // dropped first at the end of the test.
    Platform::ScopedConnection ask = s.container.Signals().Subscribe<QuestSignal::LockInitialization>(
        [&](const QuestSignal::LockInitialization& a) { asked.push_back(a.LockName); });
    keypad.Show();
    EXPECT_EQ(asked, (Events{"CodeOther"}));
    s.pad->Type("31");
    s.pad->Type("5");
    EXPECT_EQ(s.pad->display, "Error");
    EXPECT_EQ(keypad.CurrentCode(), "");
    s.pad->Type("314");
    EXPECT_TRUE(keypad.Solved());
    EXPECT_EQ(s.pad->display, "Unlocked");
    EXPECT_TRUE(room.Find("Hatch")->ActiveSelf());
    EXPECT_TRUE(s.analytics->events.empty());
    // Solved: digits are ignored, and a reopening asks for nothing, until a new password arrives.
    s.pad->Type("9C");
    EXPECT_EQ(s.pad->display, "Unlocked");
    keypad.Hide();
    keypad.Show();
    EXPECT_EQ(asked.size(), 1u);
    keypad.SetPassword("77");
    EXPECT_FALSE(keypad.Solved());
    EXPECT_EQ(s.pad->display, "");
    s.pad->Type("77");
    EXPECT_TRUE(keypad.Solved());

    EXPECT_THROW(keypad.SetLock({}), std::logic_error);
}

TEST(CodeLockOther, DigitsBeforeAnyPasswordDoNothingAndTheFirstLevelStartResetsItOnce) {
    PadStage s;
    Vaultry::Ux::CodeLockControllerOther keypad(s.pad, s.container.Signals());
    keypad.Show(); // nobody answers
    s.pad->Type("123");
    // Digits typed without a password are dropped, not stored for the time one arrives.
    EXPECT_EQ(keypad.CurrentCode(), "");
    s.container.Signals().Fire(QuestSignal::SetPassword{{}, "5"});
    s.pad->Type("5");
    ASSERT_TRUE(keypad.Solved());
    // One password by signal is enough: the controller has given up this subscription by now, so a
    // later SetPassword signal would not reach it.
    EXPECT_EQ(s.container.Signals().NumSubscribers<QuestSignal::SetPassword>(), 0);
    s.container.Signals().Fire<QuestSignal::LevelStart>();
    EXPECT_FALSE(keypad.Solved());
    // The first level start resets the lock and ends this subscription, so later ones change
    // nothing.
    EXPECT_EQ(s.container.Signals().NumSubscribers<QuestSignal::LevelStart>(), 0);
}

TEST(CurbstoneLock, OnlyTheLastDigitsCountEveryFullWrongWindowIsReportedAndTheRoomStartsUnsolved) {
    PadStage s;
    // The code is a window over the last three digits, judged anew at each digit once it is full.
    // The test sends 9, 1, 1, 1, 2, 3: the windows 911, 111 and 112 are wrong and make three
    // reports, then 123 opens the lock. Unlike the keypad, a wrong code is not emptied but slides
    // on with the next digit.
    auto& room = s.Room(
        {Trigger("Lock", "curb", "CurbstoneLockController", "123"), Shown("LockOpen"),
         {{"name", "Curb"},
          {"components", {{{"type", "CurbstoneLock"}, {"_highlight", "Glow"}, {"_marks", {"M1", "M2", "M3"}}}}}},
         Shown("Glow"), Shown("M1"), Shown("M2"), Shown("M3"),
         {{"name", "Two"},
          {"components",
           {{{"type", "EventCounter"},
             {"_targetEventCount", 1},
             {"_event", {{{"target", "Curb"}, {"call", "CurbstoneLock.SendNumber"}, {"args", {"2"}}}}}}}}}});
    auto curb = s.Get<Vaultry::Components::CurbstoneLock>(room, "Curb");
    auto controller = curb->Controller();
    ASSERT_NE(controller->Trigger(), nullptr); // asked at its start
    auto marks = [&] {
        return std::string() + (room.Find("M1")->ActiveSelf() ? "1" : "0") + (room.Find("M2")->ActiveSelf() ? "1" : "0") +
               (room.Find("M3")->ActiveSelf() ? "1" : "0");
    };
    EXPECT_EQ(marks(), "000");
    curb->SendNumber("9");
    EXPECT_EQ(marks(), "100"); // one mark per digit kept
    for (const char* d : {"1", "1"}) curb->SendNumber(d);
    EXPECT_EQ(controller->CurrentCode(), "911");
    EXPECT_EQ(marks(), "111");
    EXPECT_EQ(s.ErrorEvents(), (Events{kWrongLine}));
    curb->SendNumber("1");
    EXPECT_EQ(s.ErrorEvents().size(), 2u);
    // "passwordFalse" comes before each report line.
    auto log = s.LogTexts();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "passwordFalse");
    s.Get<Vaultry::Widgets::EventCounter>(room, "Two")->IncrementCounter(); // a room object sends "2"
    EXPECT_EQ(controller->CurrentCode(), "112");
    EXPECT_EQ(s.ErrorEvents().size(), 3u);
    curb->SendNumber("3");
    EXPECT_TRUE(controller->Trigger()->Solved);
    EXPECT_TRUE(room.Find("LockOpen")->ActiveSelf());
    EXPECT_TRUE(room.Find("Glow")->ActiveSelf()); // the success highlight
    EXPECT_EQ(s.ErrorEvents().size(), 3u);
    curb->SendNumber("4");
    // Once solved the window stands still: the 4 doesn't turn 123 into 234.
    EXPECT_EQ(controller->CurrentCode(), "123");
    EXPECT_EQ(s.backs, 0);

    // A new instance of the room starts unsolved.
    s.Unload(room);
    // The trigger has the same identifier as the solved one, so a solved state remembered by
    // identifier would show up here. This curbstone also names no highlight and no marks, and must
    // still load.
    auto& again = s.Room({Trigger("Lock", "curb", "CurbstoneLockController", "123"), Shown("LockOpen"),
                          {{"name", "Curb"}, {"components", {{{"type", "CurbstoneLock"}}}}}});
    auto fresh = s.Get<Vaultry::Components::CurbstoneLock>(again, "Curb");
    EXPECT_FALSE(fresh->Controller()->Trigger()->Solved);
    EXPECT_EQ(fresh->Controller()->CurrentCode(), "");
}

TEST(CurbstoneLock, TwoCurbstonesInARoomEachTakeATriggerOfTheirOwn) {
    PadStage s;
    // Each curbstone asks at its start; the unsolved triggers both answer, and a curbstone keeps
    // the last that differs from the one it holds.
    auto& room = s.Room({Trigger("A", "a", "CurbstoneLockController", "1"), Shown("AOpen"),
                         Trigger("B", "b", "CurbstoneLockController", "2"), Shown("BOpen"),
                         {{"name", "Curb"}, {"components", {{{"type", "CurbstoneLock"}}}}}});
    auto curb = s.Get<Vaultry::Components::CurbstoneLock>(room, "Curb");
    EXPECT_EQ(curb->Controller()->Trigger()->Uid(), "b");
    // 1 is the password of A, but the curbstone holds B: the digit is judged against 2 and leaves
    // A closed.
    curb->SendNumber("1");
    EXPECT_FALSE(room.Find("AOpen")->ActiveSelf());
    curb->SendNumber("2");
    EXPECT_TRUE(room.Find("BOpen")->ActiveSelf());
}
