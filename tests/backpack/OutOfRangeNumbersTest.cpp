// A number too large for any type (found by fuzzing the catalogue) is bad JSON like any other: the
// reader's own error naming the source, never the JSON library's exception.
#include <gtest/gtest.h>
#include "backpack/things/Items.h"
#include "backpack/things/ThingsJson.h"

TEST(OutOfRangeNumbers, ACatalogueWithAnOverflowingNumberIsADataErrorNamingTheSource) {
    for (const char* text : {R"({"List": 6666666666666666666666666666e6666666666})", R"({"List": [], "Recipes": -1e400})"}) {
        SCOPED_TRACE(text);
        try {
            Backpack::Items::Parse(text, "catalogue/Items.json");
            ADD_FAILURE() << "parsed";
        } catch (const Backpack::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("catalogue/Items.json: not valid JSON"), std::string::npos) << e.what();
        }
    }
}
