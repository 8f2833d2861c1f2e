#include <gtest/gtest.h>
#include <regex>
#include <set>
#include "objects/values/Guid.h"

TEST(Guid, GenerateGivesDistinctLowercaseVersion4Uuids) {
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string g = Tessel::Guid::Generate();
        ASSERT_EQ(g.size(), 36u);
        EXPECT_TRUE(std::regex_match(g, form)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(Guid, ComparesExactly) {
    EXPECT_EQ(Tessel::Guid("a1").Value(), "a1");
    EXPECT_EQ(Tessel::Guid("a1"), Tessel::Guid("a1"));
    EXPECT_NE(Tessel::Guid("a1"), Tessel::Guid("A1"));
}
