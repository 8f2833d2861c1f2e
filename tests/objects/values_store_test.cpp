/*
 * Tests the map from identifiers to numbers and its JSON form in the prefs. Get returns the stored
 * number or records the value's own, Set overwrites, Save writes the whole map under SaveKey, and
 * Load merges the saved text into what the map already holds. Entries keep the order in which they
 * were first added, so the tests compare them as ordered lists. A document that fails to load must
 * change nothing.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include "objects/values/Entries.h"
#include "objects/values/TesselDataBase.h"
#include "platform/core/JsonText.h"
#include "platform/prefs/Prefs.h"

using Tessel::TesselDataBase;

namespace {
// The smallest value the store accepts. Its number is public, so a test can change it without the
// store noticing.
struct Number : Tessel::IValue {
    // Written with its namespace because the method Guid below hides the type's name inside this
    // struct.
    Tessel::Guid id;
    double value;
    Number(const std::string& g, double v) : id(g), value(v) {}
    const Tessel::Guid& Guid() const override { return id; }
    double Value() const override { return value; }
    void SetValue(double v) override { value = v; }
};

using Map = std::vector<std::pair<std::string, double>>;

// prefs comes first because db is constructed from it; other stores opened on the same prefs see
// what db saved.
struct Store : ::testing::Test {
    std::shared_ptr<Platform::MemoryPrefs> prefs = std::make_shared<Platform::MemoryPrefs>();
    TesselDataBase db{prefs};
};
} // namespace

TEST_F(Store, GetRecordsTheCurrentNumberFirstTime) {
    Number door("door", 1), again("door", 0);
    EXPECT_EQ(db.Get(door), 1);
    EXPECT_EQ(db.Get(again), 1); // same identifier, one number
    // The store learns of the 5 only through Set; afterwards door reads 5 as well, since numbers
    // belong to the identifier and not to the object.
    again.value = 5;
    db.Set(again);
    EXPECT_EQ(db.Get(door), 5);
    EXPECT_EQ(db.Entries(), (Map{{"door", 5}}));
}

TEST_F(Store, SaveWritesInsertionOrderAndLoadsBackEqual) {
    // "a" is set twice: the later 2 replaces 0.1 but keeps the second place, leaving three entries
    // in the order z, a, m.
    for (auto [g, v] : Map{{"z", 1}, {"a", 0.1}, {"m", -3.5e300}, {"a", 2}}) db.Set(Number(g, v));
    db.Save();
    EXPECT_EQ(prefs->Flushes(), 1);
    const std::string text = prefs->GetString(TesselDataBase::SaveKey);
    EXPECT_NE(text.find("\n"), std::string::npos);
    // Parsed with member order kept: plain nlohmann::json sorts keys, so "Guid" would come before
    // "Value" however the text was written.
    auto doc = Platform::ParseOrderedJson(text);
    ASSERT_EQ(doc["Values"].size(), 3u);
    EXPECT_EQ(doc["Values"][0].begin().key(), "Guid");
    EXPECT_EQ(doc["Values"][1]["Guid"], "a");

    TesselDataBase other(prefs);
    // Loading merges: "kept" is not in the document and stays, "a" goes from 9 to 2 in its old
    // place, and z and m are appended in document order.
    other.Set(Number("kept", 7));
    other.Set(Number("a", 9));
    other.Load();
    EXPECT_EQ(other.Entries(), (Map{{"kept", 7}, {"a", 2}, {"z", 1}, {"m", -3.5e300}}));

    TesselDataBase copy(prefs);
    copy.Load();
    EXPECT_EQ(copy.Entries(), db.Entries());
}

TEST_F(Store, DocumentsThatLoadNothing) {
    for (const char* text : {"", "{}", " {} ", R"({"Other": 1})", "{\"Values\": []}"}) {
        SCOPED_TRACE(text);
        if (*text) prefs->SetString(TesselDataBase::SaveKey, text);
        TesselDataBase fresh(prefs);
        fresh.Load();
        EXPECT_TRUE(fresh.Entries().empty());
    }
    // db has been given no values in this test, so this replaces the last text with a document
    // that still has its "Values" member.
    db.Save(); // an empty map writes an empty "Values" array
    EXPECT_EQ(Platform::ParseJson(prefs->GetString(TesselDataBase::SaveKey))["Values"], nlohmann::json::array());
}

TEST_F(Store, LaterDuplicateInTheDocumentWins) {
    // "a" comes back as 3 but stays ahead of "b", because a repeated identifier overwrites the
    // number and not the position.
    prefs->SetString(TesselDataBase::SaveKey, R"({"Values":[{"Guid":"a","Value":1},{"Guid":"b","Value":2},{"Guid":"a","Value":3}]})");
    db.Load();
    EXPECT_EQ(db.Entries(), (Map{{"a", 3}, {"b", 2}}));
}

TEST_F(Store, BadDocumentsRaiseAndLeaveTheMapAlone) {
    struct Case { const char* text; bool parseError; const char* member; };
    const Case cases[] = {
        {"{\"Values\": [", true, ""},
        {R"({"Values": {}})", false, "\"Values\" must be an array"},
        {R"({"Values": [{"Guid": "a", "Value": 1}, {"Value": 2}]})", false, "\"Values[1].Guid\" is missing"},
        {R"({"Values": [{"Guid": "a", "Value": "1"}]})", false, "\"Values[0].Value\" must be a number"},
        {R"([])", false, "must be an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        prefs->SetString(TesselDataBase::SaveKey, c.text);
        TesselDataBase store(prefs);
        // Must be the only entry afterwards. In the row whose second entry lacks a Guid, the valid
        // first entry "a" must not slip in either, so the whole document has to be checked before
        // the map changes.
        store.Set(Number("x", 4));
        // The parser's own exception does not derive from std::runtime_error, so the two kinds of
        // failure need separate checks.
        if (c.parseError) {
            EXPECT_THROW(store.Load(), nlohmann::json::parse_error);
        } else {
            try {
                store.Load();
                ADD_FAILURE() << "loaded";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("TesselDataBase.Data"), std::string::npos);
            }
        }
        EXPECT_EQ(store.Entries(), (Map{{"x", 4}}));
    }
}

TEST_F(Store, NumbersJsonCannotHoldDoNotSpoilTheDocument) {
    // JSON has no NaN. This entry may get lost on the way, but it must neither make Load throw nor
    // take "ok" with it.
    db.Set(Number("nan", std::numeric_limits<double>::quiet_NaN()));
    db.Set(Number("ok", 1));
    db.Save();
    TesselDataBase back(prefs);
    back.Load();
    EXPECT_EQ(back.Entries(), (Map{{"ok", 1}}));
}

TEST(Entries, SizedConstructionHoldsEmptySlots) {
    // Entries is a plain list: three equal empty slots survive the round trip as three, where the
    // store's map would merge them into one.
    Tessel::Entries e(3);
    ASSERT_EQ(e.Values.size(), 3u);
    EXPECT_EQ(e.Values[2], Tessel::ValueEntry{});
    EXPECT_EQ(Tessel::Entries::FromJson(e.ToJson(), "t").Values, e.Values);
}
