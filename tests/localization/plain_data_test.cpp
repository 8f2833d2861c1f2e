/*
 * Checks the flat key table, where a key's full dotted name is a single string and there are no
 * domains to walk. Keys are added by name, with a drawn id and empty values, or ready-made with
 * their own id. Lookups by name or id then have to find one key at most. The fixture seeds the
 * shared random source and resets it after each test.
 */
#include <gtest/gtest.h>
#include <memory>
#include "localization/PlainLocalizationData.h"
#include "localization/StringUtils.h"

using namespace Kestrel::Localization;
using Kestrel::Localization::Enums::Language;
using Kestrel::Utils::StringUtils;

namespace {

struct PlainFixture : ::testing::Test {
    PlainLocalizationData data{{Language::English, Language::Russian}};
    void SetUp() override { StringUtils::Seed(11); }
    void TearDown() override { StringUtils::SetRandom(nullptr); }
};

// Catches std::exception because a refused Add throws invalid_argument, which does not derive from
// runtime_error.
std::string PlainErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST_F(PlainFixture, AddByNameGivesAFreshIdAndOneEmptyValuePerLanguage) {
    auto get = data.Add("Tips.Get");
    EXPECT_EQ(get->Name, "Tips.Get");
    EXPECT_EQ(get->Id.size(), 24u);
    EXPECT_EQ(get->Values, (std::vector<Value>{{Language::English, ""}, {Language::Russian, ""}}));
    auto load = data.Add("Tips.Load");
    EXPECT_NE(load->Id, get->Id);
    ASSERT_EQ(data.Keys().size(), 2u);
    EXPECT_EQ(data.Keys()[1], load);
    EXPECT_EQ(PlainErrorOf([&] { data.Add("Tips.Get"); }), "Key \"Tips.Get\" already exists");
    // The refused Add left no half-added key behind.
    EXPECT_EQ(data.Keys().size(), 2u);
}

TEST_F(PlainFixture, AddOfAReadyKeyRefusesTakenNamesThenTakenIds) {
    data.Add(Key{"Menu.Play", "id1", {{Language::English, "Play"}}});
    struct Case { Key key; const char* message; };
    // The second case has both its name and its id taken, and the message names the name, so that
    // check runs first.
    const Case cases[] = {
        {{"Menu.Play", "id2", {}}, "Key wit name \"Menu.Play\" is exists"},
        {{"Menu.Play", "id1", {}}, "Key wit name \"Menu.Play\" is exists"},
        {{"Menu.Back", "id1", {}}, "Key with id \"id1\" is exists"},
    };
    // Each key is offered twice and has to fail both times with the table unchanged.
    for (const auto& c : cases) {
        EXPECT_THROW(data.Add(c.key), std::invalid_argument);
        EXPECT_EQ(PlainErrorOf([&] { data.Add(c.key); }), c.message);
    }
    EXPECT_EQ(data.Keys().size(), 1u);
    auto back = data.Add(Key{"Menu.Back", "id2", {}});
    EXPECT_EQ(data.Find("Menu.Back"), back);
}

TEST_F(PlainFixture, LookupsFindExactlyOneOrFail) {
    auto play = data.Add(Key{"Menu.Play", "p", {{Language::English, "Play"}}});
    EXPECT_EQ(data.Get("p"), play);
    EXPECT_EQ(data.FindById("p"), play);
    EXPECT_EQ(data.Find("Menu.Play"), play);
    EXPECT_EQ(data.Find("menu.play"), nullptr) << "names compare exactly";
    EXPECT_EQ(data.FindById("P"), nullptr);
    EXPECT_THROW(data.Get("missing"), std::out_of_range);

    // The constructor that takes ready keys lets duplicates in, so the lookups have to detect
    // them.
    PlainLocalizationData broken({Language::English},
                                 {std::make_shared<Key>(Key{"A", "same", {}}), std::make_shared<Key>(Key{"A", "same", {}})});
    EXPECT_THROW(broken.Get("same"), std::runtime_error);
    EXPECT_THROW(broken.FindById("same"), std::runtime_error);
    EXPECT_THROW(broken.Find("A"), std::runtime_error);
}

TEST_F(PlainFixture, GenerateIdSkipsIdsTheTableHolds) {
    data.Add(Key{"A", std::string(24, StringUtils::Alphabet[0]), {}});
    int draws = 0;
    // The first 72 draws spell the taken id three times; the fourth attempt uses draws 73 to 96
    // and is free. The total of 96 also shows one draw per character.
    StringUtils::SetRandom([&](int) { return draws++ < 24 * 3 ? 0 : 2; });
    EXPECT_EQ(data.GenerateId(), std::string(24, StringUtils::Alphabet[2]));
    EXPECT_EQ(draws, 24 * 4);
}
