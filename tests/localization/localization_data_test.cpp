/*
 * Builds small trees of domains and keys, checks how names, dotted paths and ids resolve in them,
 * and then puts a cache over such a tree. Points separate the domains of a path, and a colon
 * splits that path from the key name. New keys draw their ids from the random source in
 * StringUtils, which is shared state, so the fixture seeds it before a test and resets it
 * afterwards. Where exact output is compared, the tests overwrite the drawn ids by hand.
 */
#include <gtest/gtest.h>
#include <memory>
#include "localization/LocalizationCache.h"
#include "localization/LocalizationData.h"
#include "localization/StringUtils.h"

using namespace Kestrel::Localization;
using Kestrel::Localization::Enums::Language;
using Kestrel::Utils::StringUtils;

namespace {

// TearDown must take the random source out again, because the id test installs a lambda that
// captures loop locals by reference.
struct TreeFixture : ::testing::Test {
    std::shared_ptr<LocalizationData> data =
        std::make_shared<LocalizationData>(std::vector<Language>{Language::English, Language::German});
    void SetUp() override { StringUtils::Seed(7); }
    void TearDown() override { StringUtils::SetRandom(nullptr); }
};

} // namespace

TEST_F(TreeFixture, AddDomainBuildsMissingChainsAndReusesExistingOnes) {
    auto c = data->AddDomain("A.B.C");
    ASSERT_EQ(data->Domains().size(), 1u);
    auto a = data->Domains()[0];
    EXPECT_EQ(a->Name, "A");
    ASSERT_EQ(a->Domains.size(), 1u);
    auto b = a->Domains[0];
    EXPECT_EQ(b->Name, "B");
    ASSERT_EQ(b->Domains.size(), 1u);
    EXPECT_EQ(b->Domains[0], c);

    // A and B are found and reused, so this adds just D, which lands after C in insertion order.
    auto d = data->AddDomain("A.B.D");
    EXPECT_EQ(data->Domains().size(), 1u);
    EXPECT_EQ(b->Domains.size(), 2u);
    EXPECT_EQ(b->Domains[1], d);

    EXPECT_EQ(data->AddDomain("A"), a) << "an existing top-level domain is not duplicated";
    EXPECT_EQ(data->AddDomain("A.B.C"), c);
    auto top = data->AddDomain("Z");
    EXPECT_EQ(data->Domains().size(), 2u);
    EXPECT_EQ(data->Domains()[1], top);
}

TEST_F(TreeFixture, FindResolvesNamesAndDottedPaths) {
    auto ab = data->AddDomain("A.B");
    auto aa = data->AddDomain("A.A");
    auto a = data->Find("A");
    auto other = data->AddDomain("Other.X");
    EXPECT_EQ(data->Find("A.B"), ab);
    // The domain A.A does exist as aa, yet the path stays on its parent a, so a sub-domain named
    // like its parent is not reached this way.
    EXPECT_EQ(data->Find("A.A"), a) << "a segment naming the current domain stays on it";
    EXPECT_NE(aa, a);
    EXPECT_EQ(data->Find("B"), nullptr) << "without a point only top-level names count";
    EXPECT_EQ(data->Find("X.B"), nullptr);
    EXPECT_EQ(data->Find("X"), nullptr);
    EXPECT_EQ(data->Find("B.B"), ab) << "a first segment naming a sub-domain still resolves";
    EXPECT_EQ(data->Find("Other.X"), other);
}

TEST_F(TreeFixture, FindOfAPathMatchedUnderTwoTopLevelDomainsIsAnError) {
    data->AddDomain("A.Shared");
    data->AddDomain("B.Shared");
    // Both A.Shared and B.Shared match here, and Find throws rather than picking the first.
    EXPECT_THROW(data->Find("Shared.Shared"), std::runtime_error);
    EXPECT_NE(data->Find("A.Shared"), nullptr);
    // The constructor accepts two domains of one name; the clash surfaces in Find.
    LocalizationData twoTops({}, {std::make_shared<Domain>("T"), std::make_shared<Domain>("T")});
    EXPECT_THROW(twoTops.Find("T"), std::runtime_error);
}

TEST_F(TreeFixture, AddKeyAndLookupsByNameSearchAndId) {
    auto play = data->AddKey("Menu.Buttons", "Play");
    auto tip = data->AddKey("Tips", "Get");
    EXPECT_EQ(play->Values, (std::vector<Value>{{Language::English, ""}, {Language::German, ""}}));
    EXPECT_EQ(play->Id.size(), 24u);
    EXPECT_NE(play->Id, tip->Id);

    EXPECT_EQ(data->Get("Menu.Buttons", "Play"), play);
    EXPECT_EQ(data->Get("Menu.Buttons:Play"), play);
    // The lookup descends: Menu has no key of its own here, and Play comes from Menu.Buttons.
    EXPECT_EQ(data->Get("Menu", "Play"), play);
    EXPECT_EQ(data->Get("Tips:Get"), tip);
    EXPECT_EQ(data->Get("Tips", "Play"), nullptr);
    EXPECT_EQ(data->Get("Nowhere:Play"), nullptr);
    EXPECT_THROW(data->Get("Tips.Get"), std::invalid_argument);

    EXPECT_EQ(data->FindKeyById(play->Id), play);
    // The answer is the top-level domain above the key, not Menu.Buttons, which holds it.
    EXPECT_EQ(data->FindById(play->Id), data->Find("Menu"));
    EXPECT_EQ(data->FindById(tip->Id), data->Find("Tips"));
    EXPECT_EQ(data->FindKeyById("none"), nullptr);
    EXPECT_EQ(data->FindById("none"), nullptr);

    try {
        // Play sits in Menu.Buttons, but the name counts as taken for Menu too, in line with
        // Get("Menu", "Play") finding it.
        data->AddKey("Menu", "Play");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Key \"Play\" already exists");
    }
}

TEST_F(TreeFixture, GenerateIdRedrawsTakenIdsAndLengthensAfterAHundredAttempts) {
    auto taken = data->AddKey("D", "K");
    const std::string zeros24(24, StringUtils::Alphabet[0]);
    taken->Id = zeros24;

    // An id takes 24 draws. After 99 collisions the hundredth attempt still gives 24 characters;
    // after 100 the length becomes 32. With 150 the source still returns 0 at that point, but 32
    // equal characters differ from the 24 that are taken.
    struct Case { int collisions; std::size_t length; };
    for (auto c : {Case{0, 24}, Case{1, 24}, Case{99, 24}, Case{100, 32}, Case{150, 32}}) {
        int draws = 0;
        // The first `collisions` ids all come out as the taken one; after that a free id follows.
        StringUtils::SetRandom([&](int) { return draws++ < c.collisions * 24 ? 0 : 1; });
        std::string id = data->GenerateId();
        EXPECT_EQ(id.size(), c.length) << c.collisions;
        EXPECT_NE(id, zeros24);
    }
}

TEST_F(TreeFixture, ExportListsSubDomainsBeforeOwnKeysWithAllTexts) {
    EXPECT_EQ(data->Deserialize(), "");
    auto own = data->AddKey("Menu", "Title");
    auto play = data->AddKey("Menu.Buttons", "Play");
    auto deep = data->AddKey("Menu.Buttons.Small", "X");
    data->AddDomain("Empty.Inner");
    auto tip = data->AddKey("Tips", "Get");
    own->Id = "T";
    play->Id = "X";
    deep->Id = "S";
    tip->Id = "G";
    play->Set(Language::English, "Play");
    play->Set(Language::German, "Spielen");
    tip->Set(Language::English, "a;b[c]\nd");
    // Small comes before the Play key of Buttons, and both come before Menu's own Title.
    // Empty.Inner has no keys and leaves no line. Texts go out unescaped, each closed by a
    // semicolon, so an empty text shows as a bare one.
    EXPECT_EQ(data->Deserialize(),
              "Menu.Buttons.Small.X[S];;;\n"
              "Menu.Buttons.Play[X];Play;Spielen;\n"
              "Menu.Title[T];;;\n"
              "Tips.Get[G];a;b[c]\nd;;\n");
}

TEST_F(TreeFixture, CacheRemembersHitsAndMisses) {
    auto play = data->AddKey("Menu.Buttons", "Play");
    LocalizationCache cache(data);

    // These calls fill the memos with two misses and one hit before the tree changes.
    EXPECT_EQ(cache.FindDomain("Tips"), nullptr);
    EXPECT_EQ(cache.FindById("later"), nullptr);
    EXPECT_EQ(cache.Find("Menu.Buttons", "Play"), play);

    // The tree changes behind the cache's back: remembered answers win.
    auto tip = data->AddKey("Tips", "Get");
    tip->Id = "later";
    EXPECT_EQ(cache.FindDomain("Tips"), nullptr) << "a remembered miss stays a miss";
    EXPECT_EQ(cache.Find("Tips", "Get"), nullptr);
    EXPECT_EQ(cache.FindById("later"), nullptr);
    EXPECT_EQ(cache.FindById(play->Id), play);

    // Find(search) reads the key memo that Find(domain, key) filled.
    auto buttons = data->Find("Menu.Buttons");
    buttons->Keys.clear();
    EXPECT_EQ(cache.Find("Menu.Buttons:Play"), play);
    EXPECT_EQ(cache.Find("Menu.Buttons", "Play"), nullptr) << "the two-part form walks the domain again";
    EXPECT_THROW(cache.Find("Menu.Buttons.Play"), std::invalid_argument);
    EXPECT_EQ(LocalizationCache::Concat("Menu.Buttons", "Play"), "Menu.Buttons.Play");

    // A new cache starts without memos and therefore sees the key added since.
    LocalizationCache fresh(data);
    EXPECT_EQ(fresh.Find("Tips:Get"), tip);
    EXPECT_EQ(fresh.FindById("later"), tip);
}
