/*
 * Checks how a Threshold judges a number, first on objects built in code, then as JSON in a room
 * file. In reads the number through the curve and tests the result against a band with both ends
 * included; a false third argument turns the answer round, and Out is the opposite of In. The
 * authored cases run through a whole room: a ValueCache holds the number, a StateActivator judges
 * it, and the Lamp's active flag shows the verdict.
 */
#include <gtest/gtest.h>
#include "objects/state/StateActivator.h"
#include "objects/state/Threshold.h"
#include "state_fixture.h"

using Platform::AnimationCurve;
using Platform::Keyframe;
using Tessel::Threshold;

namespace {

struct Case {
    const char* name;
    Threshold threshold;
    double value;
    bool in;
};

// Maps 0 to 1 and 1 to 0.
AnimationCurve Inverse() { return AnimationCurve::Linear(0, 1, 1, 0); }

} // namespace

TEST(Threshold, InTestsTheCurvesReadingAgainstTheBand) {
    // The threshold arguments are from, to, including and curve. The lower-end rows need care:
    // 0.99 as a double is slightly less than 0.99f (about 0.9900000095), so a plain comparison in
    // double would put it outside the band.
    const Case cases[] = {
        {"default, lower end", {}, 0.99, true},
        {"default, upper end", {}, 1.0, true},
        {"default, just below", {}, 0.98, false},
        {"default, just above", {}, 1.01, false},
        {"default, off", {}, 0.0, false},
        {"outside, lower end", {0.99f, 1, false}, 0.99, false},
        {"outside, just below", {0.99f, 1, false}, 0.98, true},
        {"outside, just above", {0.99f, 1, false}, 1.01, true},
        {"curve maps 0 to 1", {0.99f, 1, true, Inverse()}, 0.0, true},
        {"curve maps 1 to 0", {0.99f, 1, true, Inverse()}, 1.0, false},
        {"wide band, middle", {0.25f, 0.75f}, 0.5, true},
        // An authored curve holds its end value past its last key.
        {"authored line, beyond its keys", {0.99f, 1, true, AnimationCurve::Linear(0, 0, 1, 1)}, 3.0, true},
        {"not a number", {}, std::nan(""), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.threshold.In(c.value), c.in) << c.name;
        // Holds for NaN too: In is false there, so Out must be true. Writing Out as its own pair
        // of comparisons (below from or above to) would give false for both.
        EXPECT_EQ(c.threshold.Out(c.value), !c.in) << c.name;
    }
}

TEST(Threshold, BetweenIgnoresCurveAndIncludingAndEpsilonMeasuresTheBand) {
    // Both extras would show if they were applied: 0.6 would read 0.4 through the curve, fall
    // inside the band and be turned into false.
    Threshold t(0.2f, 0.6f, false, Inverse());
    EXPECT_TRUE(t.Between(0.2));
    EXPECT_TRUE(t.Between(0.6));
    EXPECT_FALSE(t.Between(0.61));
    EXPECT_FALSE(t.Between(0.0)) << "the curve would have mapped 0 into nothing; Between reads the raw value";
    // Epsilon compares with the width of the band, 0.6 - 0.2 = 0.4, not with its ends: 0.41 lies
    // between 0.2 and 0.6 and still fails.
    EXPECT_TRUE(t.Epsilon(0.39));
    EXPECT_FALSE(t.Epsilon(0.41));
}

namespace {

// A lamp shown while the switch value passes the authored threshold.
std::string Lamp(const std::string& threshold) {
    // The threshold text is spliced in unquoted, so it has to be valid JSON but may be of any
    // type, which lets the bad cases pass a bare number.
    return R"([{"name": "Switch", "components": [{"type": "ValueCache", "_guid": "switch"}]},
              {"name": "Lamp"},
              {"name": "Wire", "components": [{"type": "StateActivator", "_provider": "Switch",
                                               "_target": "Lamp", "_threshold": )" +
           threshold + "}]}]";
}

} // namespace

TEST(Threshold, AuthoredInRoomFilesWithDefaultsForWhatIsLeftOut) {
    struct Authored {
        const char* threshold;
        double value;
        bool lit;
    };
    // List keys read time, value, in tangent, out tangent. The row with object keys gives time 1
    // before time 0 and must still read 1 at 0, so the order in the file does not matter. In the
    // step row any slope between the keys would lift 0.9 above 0 and out of the band 0..0.
    const Authored cases[] = {
        {"{}", 1, true},
        {"{}", 0.5, false},
        {R"({"_from": 0.25, "_to": 0.75})", 0.5, true},
        {R"({"_including": false})", 0.5, true},
        {R"({"_curve": [[0, 1, 0, 0], [1, 0, 0, 0]]})", 0, true},
        {R"({"_curve": [{"time": 1, "value": 0}, {"time": 0, "value": 1}]})", 0, true},
        // A step: holds 0 until the key at 1.
        {R"({"_from": 0, "_to": 0, "_curve": [[0, 0, 0, "Infinity"], [1, 1, 0, 0]]})", 0.9, true},
    };
    for (const auto& c : cases) {
        // A new room for each row, so no lamp state carries over from the row before.
        StateTest::Room room;
        room.Load(Lamp(c.threshold));
        room.Value("Switch").SetValue(c.value);
        room.Frame();
        EXPECT_EQ(room.Object("Lamp").ActiveSelf(), c.lit) << c.threshold << " at " << c.value;
    }
}

TEST(Threshold, BadAuthoringStopsTheLoadNamingTheField) {
    struct Bad {
        const char* threshold;
        const char* message;
    };
    // Keys are counted from 0: in [[0, 1], [1, "x"]] the faulty one is key 1.
    const Bad cases[] = {
        {R"({"_from": 1.5})", "0..1"},
        {R"({"_to": -0.1})", "0..1"},
        {R"({"_from": "high"})", "expected a number"},
        {R"({"_band": 1})", "unknown member \"_band\""},
        {R"(0.99)", "expected a threshold"},
        {R"({"_curve": [[0]]})", "key 0"},
        {R"({"_curve": [[0, 1], [1, "x"]]})", "key 1 value"},
        {R"({"_curve": [{"time": 0}]})", "needs \"time\" and \"value\""},
        {R"({"_curve": [[0, 1, "up", 0]]})", "inTangent"},
        {R"({"_curve": {"keys": []}})", "expected a list of curve keys"},
    };
    for (const auto& c : cases) {
        StateTest::Room room;
        try {
            room.Load(Lamp(c.threshold));
            ADD_FAILURE() << c.threshold << " loaded";
        } catch (const Platform::LoadError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            // Besides the reason, the message has to name the field and the object that holds it,
            // so an author can find the place in a large room file.
            EXPECT_NE(what.find("_threshold"), std::string::npos) << what;
            EXPECT_NE(what.find("Wire"), std::string::npos) << what;
        }
    }
}
