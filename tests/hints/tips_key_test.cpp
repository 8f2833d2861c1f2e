#include <gtest/gtest.h>
#include "hints/tips/Tips.h"

// The hint of level N (index N - 1) is "Hint"/"Level" with the number in at least two digits.
TEST(TipsTest, HintKeysCarryTheLevelNumberInAtLeastTwoDigits) {
    EXPECT_EQ(Vaultry::Ux::Tips::HintKey(0), "Level01");
    EXPECT_EQ(Vaultry::Ux::Tips::HintKey(3), "Level04");
    EXPECT_EQ(Vaultry::Ux::Tips::HintKey(9), "Level10");
    EXPECT_EQ(Vaultry::Ux::Tips::HintKey(99), "Level100");
}
