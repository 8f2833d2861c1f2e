#include <gtest/gtest.h>
#include <set>
#include "objects/values/Guid.h"

namespace {

// True when g reads xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx: x a lowercase hexadecimal digit, y one of
// 8, 9, a, b (checked by hand: std::regex costs its batch seconds of compiling).
bool IsLowercaseVersion4Form(const std::string& g) {
    const std::string form = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    if (g.size() != form.size()) return false;
    for (size_t i = 0; i < form.size(); ++i) {
        const char c = g[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (form[i] == 'x' ? !hex : form[i] == 'y' ? (c != '8' && c != '9' && c != 'a' && c != 'b') : c != form[i])
            return false;
    }
    return true;
}

} // namespace

TEST(Guid, GenerateGivesDistinctLowercaseVersion4Uuids) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string g = Tessel::Guid::Generate();
        ASSERT_EQ(g.size(), 36u);
        EXPECT_TRUE(IsLowercaseVersion4Form(g)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(Guid, ComparesExactly) {
    EXPECT_EQ(Tessel::Guid("a1").Value(), "a1");
    EXPECT_EQ(Tessel::Guid("a1"), Tessel::Guid("a1"));
    EXPECT_NE(Tessel::Guid("a1"), Tessel::Guid("A1"));
}
