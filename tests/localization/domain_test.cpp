/*
 * Builds small trees of domains and keys in memory and checks how they are searched and extended.
 * Lookups start at the domain they are called on and go down, and a missing name gives null or
 * empty text while an ambiguous one throws. Additions are checked against the same tree, so a name
 * already used below is refused. Nodes are shared pointers, so most expectations compare identity:
 * the very node that was put in has to come back, not an equal copy.
 */
#include <gtest/gtest.h>
#include <memory>
#include "localization/Domain.h"

using namespace Kestrel::Localization;
using Kestrel::Localization::Enums::Language;

namespace {

std::shared_ptr<Key> MakeKey(const std::string& name, const std::string& id) {
    auto k = std::make_shared<Key>();
    k->Name = name;
    k->Id = id;
    return k;
}

// The children are shared and not cloned, so a test can keep a pointer to a key or sub-domain and
// compare it with what a lookup returns.
std::shared_ptr<Domain> MakeDomain(const std::string& name, std::vector<std::shared_ptr<Domain>> subs = {},
                                   std::vector<std::shared_ptr<Key>> keys = {}) {
    auto d = std::make_shared<Domain>(name);
    d->Domains = std::move(subs);
    d->Keys = std::move(keys);
    return d;
}

} // namespace

TEST(KeyTest, GetSetAndExistsPerLanguage) {
    Key k{"Play", "id", {{Language::English, "Play"}, {Language::German, "Spielen"}}};
    EXPECT_EQ(k.Get(Language::German), "Spielen");
    EXPECT_EQ(k.Get(Language::Russian), "") << "no value is not an error";
    EXPECT_TRUE(k.Exists(Language::English));
    EXPECT_FALSE(k.Exists(Language::Russian));

    k.Set(Language::German, "Los");
    // Setting a language that already has a value replaces it in place, so the count stays at two;
    // a new language, as with Russian below, is appended at the end.
    ASSERT_EQ(k.Values.size(), 2u);
    EXPECT_EQ(k.Values[1], (Value{Language::German, "Los"}));

    k.Set(Language::Russian, "Играть");
    ASSERT_EQ(k.Values.size(), 3u);
    EXPECT_EQ(k.Values[2], (Value{Language::Russian, "Играть"}));
    EXPECT_EQ(k.Get(Language::Russian), "Играть");

    // Two values for one language are tolerated until that language is read or written: Exists
    // still answers, Get and Set throw, and other languages are unaffected.
    Key twice{"Twice", "t", {{Language::English, "a"}, {Language::English, "b"}}};
    EXPECT_TRUE(twice.Exists(Language::English));
    EXPECT_THROW(twice.Get(Language::English), std::runtime_error);
    EXPECT_THROW(twice.Set(Language::English, "c"), std::runtime_error);
    EXPECT_EQ(twice.Get(Language::German), "");
}

TEST(DomainTest, FindLooksAtOwnKeysFirstThenTheSingleAnsweringSubDomain) {
    auto own = MakeKey("Play", "own");
    auto deep = MakeKey("Play", "deep");
    auto onlyBelow = MakeKey("Back", "back");
    // "Play" sits both on the root and two levels down. The root's own key wins without counting
    // as a second match, while a search started at "Buttons" has no own "Play" and goes down to
    // the deep one.
    auto root = MakeDomain("Menu", {MakeDomain("Buttons", {MakeDomain("Deep", {}, {deep})}, {onlyBelow})}, {own});

    EXPECT_EQ(root->Find("Play"), own);
    EXPECT_EQ(root->Find("Back"), onlyBelow);
    EXPECT_EQ(root->Domains[0]->Find("Play"), deep);
    EXPECT_EQ(root->Find("Missing"), nullptr);
    EXPECT_EQ(root->FindById("deep"), deep);
    EXPECT_EQ(root->FindById("back"), onlyBelow);
    EXPECT_EQ(root->FindById("nope"), nullptr);
    EXPECT_TRUE(root->Exists("Play"));
    EXPECT_TRUE(root->Exists("Back"));
    EXPECT_FALSE(root->Domains[0]->Exists("Missing"));
}

TEST(DomainTest, MoreThanOneMatchIsAnError) {
    auto twoOwn = MakeDomain("A", {}, {MakeKey("K", "1"), MakeKey("K", "2")});
    EXPECT_THROW(twoOwn->Find("K"), std::runtime_error);
    auto sameId = MakeDomain("A", {}, {MakeKey("K1", "x"), MakeKey("K2", "x")});
    EXPECT_THROW(sameId->FindById("x"), std::runtime_error);
    // Neither sub-domain is ambiguous by itself. The error arises only at the parent, where two
    // branches answer, so searching the second branch directly succeeds.
    auto twoSubs = MakeDomain("A", {MakeDomain("B", {}, {MakeKey("K", "1")}), MakeDomain("C", {}, {MakeKey("K", "2")})});
    EXPECT_THROW(twoSubs->Find("K"), std::runtime_error);
    EXPECT_NO_THROW(twoSubs->Domains[1]->Find("K"));
}

TEST(DomainTest, AddRefusesANameThatExistsAnywhereBelow) {
    auto root = MakeDomain("Menu", {MakeDomain("Buttons", {}, {MakeKey("Play", "p")})});
    auto added = root->Add("Back", "b", {Language::English, Language::German});
    ASSERT_EQ(root->Keys.size(), 1u);
    EXPECT_EQ(root->Keys[0], added);
    // The new key gets one empty value per requested language, in the order given.
    EXPECT_EQ(*added, (Key{"Back", "b", {{Language::English, ""}, {Language::German, ""}}}));

    try {
        root->Add("Play", "q", {Language::English});
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Key \"Play\" already exists");
    }
    EXPECT_EQ(root->Keys.size(), 1u);
    // The name is refused even with no languages to add and an unused id.
    EXPECT_THROW(root->Add("Back", "c", {}), std::invalid_argument);
}

TEST(DomainTest, PathStaysOnASegmentNamingTheCurrentDomain) {
    auto innerA = MakeDomain("A");
    auto b = MakeDomain("B", {MakeDomain("C")});
    // The tree is A with children A and B, and B holds C. The inner A shares its parent's name, so
    // it shows whether a repeated segment stays or descends.
    auto a = MakeDomain("A", {innerA, b});
    struct Case { std::vector<std::string> path; std::shared_ptr<Domain> expected; };
    const Case cases[] = {
        {{"A"}, a},
        {{"A", "A"}, a},            // the second A stays on the top-level A
        {{"A", "B"}, b},
        {{"B"}, b},                 // a first segment naming a sub-domain still resolves
        {{"A", "B", "C"}, b->Domains[0]},
        {{"A", "B", "B"}, b},
        {{"A", "X"}, nullptr},
        {{"X"}, nullptr},
        {{}, nullptr},
    };
    // A segment equal to the current domain's name stays there and any other must name a direct
    // child. {"A", "B", "C"} stays on A, then goes to B and C; {"A", "X"} finds no child and gives
    // null, as does an empty path.
    for (const auto& c : cases) EXPECT_EQ(a->Path(c.path), c.expected) << ::testing::PrintToString(c.path);
}

TEST(DomainTest, AddPathCreatesOnlyMissingSubDomains) {
    auto root = MakeDomain("A", {MakeDomain("B")});
    auto b = root->Domains[0];
    // "B" exists and is reused, so only "C" is created, inside it. Repeating the same path returns
    // that same node.
    auto c = root->AddPath({"B", "C"});
    EXPECT_EQ(root->Domains.size(), 1u);
    ASSERT_EQ(b->Domains.size(), 1u);
    EXPECT_EQ(b->Domains[0], c);
    EXPECT_EQ(c->Name, "C");
    EXPECT_EQ(root->AddPath({"B", "C"}), c);
    EXPECT_EQ(root->AddPath({"B"}), b);
    // An empty path throws here, whereas Path returns null for one.
    EXPECT_THROW(root->AddPath({}), std::invalid_argument);
}
