/*
 * Checks the language enumeration, the table of names and codes, and the random string generator.
 * The numeric values are pinned because both the enumeration and the table depend on their order,
 * and names have to survive a round trip through text. The generator draws its indexes from a
 * replaceable source shared by the whole process, so tests either install their own source or seed
 * the built-in one, and the fixture removes a custom source afterwards.
 */
#include <gtest/gtest.h>
#include <set>
#include <vector>
#include "localization/Language.h"
#include "localization/LanguageName.h"
#include "localization/StringUtils.h"

using Kestrel::Localization::LanguageName;
using Kestrel::Localization::Enums::Language;
using Kestrel::Utils::StringUtils;

TEST(LanguageTest, ValuesAndNamesFollowTheFixedOrder) {
    struct Case { Language language; int value; const char* name; };
    const Case cases[] = {
        {Language::Belarusian, 0, "Belarusian"},       {Language::ChineseSimplified, 4, "ChineseSimplified"},
        {Language::ChineseTraditional, 5, "ChineseTraditional"}, {Language::English, 8, "English"},
        {Language::German, 12, "German"},              {Language::Norwegian, 18, "Norwegian"},
        {Language::Russian, 21, "Russian"},            {Language::SerboCroatian, 22, "SerboCroatian"},
        {Language::Ukrainian, 29, "Ukrainian"},        {Language::Vietnamese, 30, "Vietnamese"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.language), c.value) << c.name;
        EXPECT_EQ(ToString(c.language), c.name);
        EXPECT_EQ(Kestrel::Localization::Enums::ParseLanguage(c.name), c.language);
    }
    // The cases above pin chosen values; this loop covers the whole range, so a language whose
    // name does not parse back to itself fails here.
    for (int i = 0; i < Kestrel::Localization::Enums::LanguageCount; ++i) {
        auto l = static_cast<Language>(i);
        EXPECT_EQ(Kestrel::Localization::Enums::ParseLanguage(ToString(l)), l) << i;
    }
    // Parsing is case-sensitive, and unknown or empty text gives no value instead of an error.
    EXPECT_EQ(Kestrel::Localization::Enums::ParseLanguage("english"), std::nullopt);
    EXPECT_EQ(Kestrel::Localization::Enums::ParseLanguage(""), std::nullopt);
    // 31 is one past the last language, Vietnamese at 30, and a value without a name prints as its
    // number.
    EXPECT_EQ(ToString(static_cast<Language>(31)), "31");
}

TEST(LanguageNameTest, TableHoldsEveryLanguageButChineseInOrder) {
    ASSERT_EQ(LanguageName::All.size(), 29u);
    std::set<int> ids;
    int previous = -1;
    for (const auto& e : LanguageName::All) {
        int id = static_cast<int>(e.Id);
        // Strictly rising ids rule out duplicates as well as disorder. With 29 entries running
        // from 0 to 30 and neither 4 nor 5 among them, every other language must be present
        // exactly once.
        EXPECT_GT(id, previous) << e.Name;
        previous = id;
        ids.insert(id);
        EXPECT_EQ(e.Code.size(), 2u) << e.Name;
    }
    EXPECT_EQ(ids.count(4) + ids.count(5), 0u);
    EXPECT_EQ(LanguageName::All.front(), (LanguageName{Language::Belarusian, "Belarusian", "be"}));
    EXPECT_EQ(LanguageName::All.back(), (LanguageName{Language::Vietnamese, "Vietnamese", "vi"}));
}

TEST(LanguageNameTest, FindsByIdCodeAndName) {
    EXPECT_FALSE(LanguageName::FindById(Language::ChineseSimplified).has_value());
    EXPECT_FALSE(LanguageName::FindById(Language::ChineseTraditional).has_value());
    EXPECT_EQ(LanguageName::FindByCode("nb")->Id, Language::Norwegian);
    // The table's name can differ from the enumerator's: this entry is found as "Serbian" and not
    // as "SerboCroatian".
    EXPECT_EQ(LanguageName::FindByName("Serbian")->Id, Language::SerboCroatian);
    EXPECT_FALSE(LanguageName::FindByName("SerboCroatian").has_value());
    EXPECT_EQ(LanguageName::FindById(Language::German)->Code, "de");
    EXPECT_EQ(LanguageName::FindById(Language::Greek)->Code, "el");
    EXPECT_EQ(LanguageName::FindByCode("uk")->Name, "Ukrainian");
    EXPECT_FALSE(LanguageName::FindByCode("EN").has_value()) << "codes compare exactly";
    EXPECT_FALSE(LanguageName::FindByCode("zh").has_value());
}

namespace {
struct RandomFixture : ::testing::Test {
    // The source installed by a test captures that test's local variables, so it must be removed
    // before another test can call it.
    void TearDown() override { StringUtils::SetRandom(nullptr); }
};
} // namespace

TEST_F(RandomFixture, DrawsLengthCharactersOfTheAlphabetButNeverItsLast) {
    EXPECT_EQ(StringUtils::Alphabet.size(), 59u);
    EXPECT_EQ(std::set<char>(StringUtils::Alphabet.begin(), StringUtils::Alphabet.end()).size(), 59u);
    for (char c : StringUtils::Alphabet) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;

    std::vector<int> bounds;
    int next = 0;
    // Counts upward and wraps at the bound, which makes the expected text predictable, and records
    // each bound it was asked for.
    StringUtils::SetRandom([&](int bound) {
        bounds.push_back(bound);
        return next++ % bound;
    });
    std::string s = StringUtils::Random(60);
    ASSERT_EQ(s.size(), 60u);
    // With a bound of 58, sixty draws give the indexes 0 to 57 and then 0 and 1: the first 58
    // characters followed by the first two again. The 59th character is never reached.
    EXPECT_EQ(s.substr(0, 58), std::string(StringUtils::Alphabet.substr(0, 58)));
    EXPECT_EQ(s.substr(58), std::string(StringUtils::Alphabet.substr(0, 2)));
    for (int b : bounds) EXPECT_EQ(b, 58);

    EXPECT_EQ(StringUtils::Random(0), "");
    EXPECT_EQ(StringUtils::Random(-3), "");
    // 58 is a valid index into the 59 characters but equals the bound, so a source returning it is
    // rejected.
    StringUtils::SetRandom([](int) { return 58; });
    EXPECT_THROW(StringUtils::Random(1), std::out_of_range);
}

TEST_F(RandomFixture, SeededEngineRepeatsAndStaysInsideTheDrawnRange) {
    StringUtils::Seed(1234);
    std::string a = StringUtils::Random(2000);
    // Seeding again restarts the sequence; without it the second string would continue from where
    // the first stopped.
    StringUtils::Seed(1234);
    EXPECT_EQ(StringUtils::Random(2000), a);
    StringUtils::Seed(99);
    EXPECT_NE(StringUtils::Random(2000), a);

    std::set<char> seen(a.begin(), a.end());
    EXPECT_EQ(seen.count(StringUtils::Alphabet.back()), 0u);
    // Each of the 58 characters is expected about 34 times in 2000 draws, and the fixed seed keeps
    // the outcome the same on every run.
    EXPECT_EQ(seen.size(), 58u) << "2000 draws reach every drawable character";
}
