// Analytics: payload text, the Android transport, the run counter and step reports.
#include <gtest/gtest.h>
#include "platform/prefs/Prefs.h"
#include "services/analytics/ActionList.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsSingle.h"
#include "services/analytics/AnalyticsStepAction.h"
#include "services/analytics/AndroidProvider.h"
#include "services/analytics/IOSProvider.h"
#include "tests/services/AdWorld.h"

using namespace ServicesTest;
using namespace Analytics;

namespace {

// The payload is compared as text, not as parsed JSON, because key order and the quoting of
// integers are part of what is sent: 60 must leave as "60".
TEST(PayloadJsonTest, TextIsExactlyAsSent) {
    struct Case {
        const char* name;
        Node node;
        const char* json;
    };
    const Case cases[] = {
        {"level start", Node{{"Level_number", "001"}}, R"({"Level_number":"001"})"},
        {"level completion, integer quoted", Node{{"Level_number", Node{{"001", 60}}}}, R"({"Level_number":{"001":"60"}})"},
        {"group", Node{{"User Group", 1}}, R"({"User Group":"1"})"},
        {"wrong code",
         Node{{"Level_number", Node{{"003", Node{{"000", Node{{"Input_password", "Error"}}}}}}}},
         R"({"Level_number":{"003":{"000":{"Input_password":"Error"}}}})"},
        {"several entries keep their order", Node{{"b", "1"}, {"a", 2}, {"c", Node{}}}, R"({"b":"1","a":"2","c":{}})"},
        {"quotes are not escaped", Node{{"say \"hi\"", "a\"b"}}, R"({"say "hi"":"a"b"})"},
        {"negative and wide integers", Node{{"n", -5}, {"w", 9000000000LL}}, R"({"n":"-5","w":"9000000000"})"},
        {"empty", Node{}, "{}"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.node.ToJson(), c.json) << c.name;
}

TEST(PayloadJsonTest, AddingAKeyAgainReplacesItInPlace) {
    Node n{{"a", "1"}, {"b", "2"}};
    // The key keeps its first position and takes the new value, so a stays ahead of b. A plain
    // append would give a duplicate key.
    n.Add("a", 3);
    EXPECT_EQ(n.ToJson(), R"({"a":"3","b":"2"})");
}

TEST(PayloadJsonTest, AnAbsentValueFailsTheConversion) {
    const char* missing = nullptr;
    // The absent value sits two levels down. The error names the key that holds it, '001', not the
    // outer 'Level_number', which points to the faulty entry.
    Node n{{"Level_number", Node{{"001", missing}}}};
    try {
        n.ToJson();
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Analytics payload value of '001' is absent");
    }
    EXPECT_THROW((Node{{"x", nullptr}}.ToJson()), std::invalid_argument);
}

// The Android provider over the desktop host: what reaches analytics.jsonl and native.jsonl.
class AnalyticsHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The controller and the action list are process-wide, so whatever an earlier test left in
        // them is dropped before the first run starts.
        AnalyticsSingle::Reset();
        ActionList::Discard();
        StartRun();
    }
    void TearDown() override {
        AnalyticsSingle::Reset();
        // Takes the store away from the statics, so the next test cannot count on this one's
        // preferences.
        AnalyticsSingle::Configure(nullptr);
        ActionList::Discard();
    }
    // A new process over the same data folder and store.
    void StartRun() {
        // Order matters: the controller goes first, while the runtime it was made under still
        // stands, then the runtime, then the world. The new host is given the same data folder,
        // and prefs is not recreated, so files and counter carry over as they would between real
        // launches.
        AnalyticsSingle::Reset();
        runtime.reset();
        world = std::make_unique<AdWorld>();
        world->host = Platform::Native::Desktop::SdkHost::Create({}, data.Path(), data.Path(), world->clock, world->queue);
        runtime = std::make_unique<RuntimeGuard>(world->host);
        AnalyticsSingle::Configure(prefs);
    }
    std::vector<std::string> AnalyticsLines() const { return ReadRawLines(world->host->AnalyticsPath()); }
    // Counts over the whole file, which all runs of a test share, so the result is a running total
    // and not a figure for the current run.
    int Conversions() const {
        int n = 0;
        for (const auto& l : AnalyticsLines())
            if (l == R"({"method":"sendConversion"})") ++n;
        return n;
    }

    TestHelpers::TempDir data{"vaultry-analytics"};
    std::shared_ptr<Platform::MemoryPrefs> prefs = std::make_shared<Platform::MemoryPrefs>();
    std::unique_ptr<RuntimeGuard> runtime;
    std::unique_ptr<AdWorld> world;
};

TEST_F(AnalyticsHostTest, EventsReachTheAnalyticsClass) {
    auto& analytics = AnalyticsSingle::Controller();
    analytics.SendEvent(AnalyticsEvents::GroupAdv, Node{{"User Group", 1}});
    analytics.SendEvent(AnalyticsEvents::StartLevel);
    // The payload travels as a string inside the JSON line, which is why its quotes appear escaped
    // here. An event sent without a payload has no json field at all.
    EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{
                                    R"({"method":"sendEventJson","event":"GAME.adv","json":"{\"User Group\":\"1\"}"})",
                                    R"({"method":"sendEvent","event":"GAME.level.start"})"}));
    auto journal = ReadJsonLines(world->host->JournalPath());
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0]["target"], "sdk.Analytics");
    // The journal shows the call as the phone side got it: event name first, then the payload
    // text, both strings.
    EXPECT_EQ(journal[0]["args"], (nlohmann::json{"GAME.adv", "{\"User Group\":\"1\"}"}));
}

TEST_F(AnalyticsHostTest, AnAbsentValueSendsNothing) {
    auto& analytics = AnalyticsSingle::Controller();
    // The payload is turned into text before anything is handed over, so a bad value stops the
    // event completely and the file stays empty.
    EXPECT_THROW((analytics.SendEvent(AnalyticsEvents::ErrorAction, Node{{"Level_number", nullptr}})),
                 std::invalid_argument);
    EXPECT_TRUE(AnalyticsLines().empty());
}

TEST_F(AnalyticsHostTest, EveryThirdReportingRunSendsOneConversion) {
    // The counter goes up by one per run, not per event: both events of run 1 leave it at 1. The
    // third run brings it back to 0 and sends the conversion, so runs 3 and 6 raise the total to 1
    // and then 2.
    std::vector<int> counter, sent;
    for (int run = 1; run <= 7; ++run) {
        if (run > 1) StartRun();
        AnalyticsSingle::Controller().SendEvent(AnalyticsEvents::ErrorAction, Node{{"Level_number", "001"}});
        AnalyticsSingle::Controller().SendEvent(AnalyticsEvents::ErrorAction, Node{{"Level_number", "002"}});
        counter.push_back(AnalyticsController::Conversions());
        sent.push_back(Conversions());
    }
    EXPECT_EQ(counter, (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
    EXPECT_EQ(sent, (std::vector<int>{0, 0, 1, 1, 1, 2, 2}));
    // Run 7 starts the third round, so the stored value is 1 again.
    EXPECT_EQ(prefs->GetInt("conversions"), 1);
    EXPECT_GT(prefs->Flushes(), 0) << "the counter is stored at once";
}

TEST_F(AnalyticsHostTest, ARunThatReportsNothingLeavesTheCounter) {
    // Creating the controller is what counts a run, even if no event is sent. The two runs that
    // create it give 1 and 2, and the run between them adds nothing.
    AnalyticsSingle::Controller();
    StartRun();
    StartRun(); // nothing used in this run
    EXPECT_EQ(AnalyticsController::Conversions(), 1);
    EXPECT_FALSE(AnalyticsSingle::Created());
    AnalyticsSingle::Controller();
    EXPECT_EQ(AnalyticsController::Conversions(), 2);
    EXPECT_EQ(Conversions(), 0);
}

TEST_F(AnalyticsHostTest, ActionListBeforeAnyLevel) {
    auto& list = ActionList::Instance();
    EXPECT_TRUE(list._listTrueAction.empty());
    EXPECT_EQ(list._numberlevel, "");
    // Takes a zero-based index: 2 becomes "003", one higher and padded to three digits. The list
    // restarts with "000", so LastAction has an answer before any step is done.
    list.ResetForLevel(2);
    EXPECT_EQ(list._numberlevel, "003");
    EXPECT_EQ(list._listTrueAction, std::vector<std::string>{"000"});
    EXPECT_EQ(list.LastAction(), "000");
    EXPECT_EQ(ActionList::LevelNumber(29), "030");
    EXPECT_EQ(&ActionList::Instance(), &list);
}

TEST_F(AnalyticsHostTest, AStepIsReportedOncePerLevel) {
    auto room = world->scene.CreateObject("Room");
    auto step = room->AddComponent<AnalyticsStepAction>();
    // Sent exactly as typed into the component. The payload says "Level_4", while the action
    // list's own text for index 3 would be "004".
    step->_numbelLevel = "Level_4";
    step->_numbelStep = "002";
    step->_nameStep = "Drawer";
    ActionList::Instance().ResetForLevel(3);
    step->SendAction();
    // The step id is already in the action list, so the second call neither adds nor sends
    // anything.
    step->SendAction();
    EXPECT_EQ(ActionList::Instance()._listTrueAction, (std::vector<std::string>{"000", "002"}));
    // Starting the level again clears the list, even for the same index, so the step is new once
    // more and a second identical payload goes out.
    ActionList::Instance().ResetForLevel(3);
    step->SendAction();

    const std::string payload = R"({"method":"sendEventJson","event":"GAME.level.error.action","json":"{\"Level_number\":{\"Level_4\":{\"Drawer\":\"002\"}}}"})";
    EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{payload, payload}));
    int logLines = 0;
    for (const auto& l : world->log.Lines())
        if (l.Text == R"({"Level_number":{"Level_4":{"002":"Drawer"}}})") ++logLines;
    // The sent payload has the name as key, "Drawer":"002", while the log line has them the other
    // way round. Both forms are kept on purpose by these checks.
    EXPECT_EQ(logLines, 2) << "the log line pairs the step id with its name";
}

TEST(IOSProviderTest, ReportsStraightThroughItsSdk) {
    struct Sdk : IAnalyticsSdk {
        std::vector<std::string> seen;
        void ReportEvent(const std::string& name) override { seen.push_back(name); }
        void ReportEvent(const std::string& name, const Node& p) override { seen.push_back(name + " " + p.ToJson()); }
    };
    auto sdk = std::make_shared<Sdk>();
    IOSProvider provider(sdk);
    // There is no run counter at this level: the provider reports a plain event named "conversion"
    // each time it is asked.
    provider.SendConversion();
    provider.SendEvent("GAME.level.start");
    provider.SendEventJson("GAME.adv", Node{{"User Group", 2}});
    EXPECT_EQ(sdk->seen, (std::vector<std::string>{"conversion", "GAME.level.start", R"(GAME.adv {"User Group":"2"})"}));
}

} // namespace

// The store belongs to whoever made it: the analytics statics never keep it past its owner, so it
// is closed (and its last save logged) while the log and everything else still stand.
TEST_F(AnalyticsHostTest, TheStoreDiesWithItsOwnerNotAtStaticDestruction) {
    // Creating the controller first makes the statics actually use the store, otherwise the expiry
    // check below would prove little.
    AnalyticsSingle::Controller();
    std::weak_ptr<Platform::MemoryPrefs> watch = prefs;
    prefs.reset();
    // The fixture's pointer was the last strong one, so the analytics code must be holding the
    // store weakly.
    EXPECT_TRUE(watch.expired());
    AnalyticsController::SetConversions(5); // with its store gone, the counter only lives in memory
    EXPECT_EQ(AnalyticsController::Conversions(), 5);
    prefs = std::make_shared<Platform::MemoryPrefs>();
}
