/*
 * Feeds small view trees, built as JSON in memory, to CheckViewTexts and checks the list of
 * messages that comes back. Each view has one child object named Label, and the table holds a
 * single key, so Menu.Play with id-play is the one pair that agrees with it. The first test
 * expects an empty list; the second walks a table of broken views and compares each message with
 * the start it must have.
 */
#include <gtest/gtest.h>
#include "localization/ViewTextCheck.h"

using namespace Kestrel::Localization;
using Enums::Language;
using nlohmann::json;

namespace {
PlainLocalizationData ViewTextTable() {
    return PlainLocalizationData({Language::English},
                                 {std::make_shared<Key>(Key{"Menu.Play", "id-play", {{Language::English, "Play"}}})});
}
json Label(json components) {
    json c = json::array({{{"type", "RectTransform"}}});
    for (auto& x : components) c.push_back(x);
    return {{"name", "View"}, {"children", {{{"name", "Label"}, {"components", c}}}}};
}
const json kLabel = {{"type", "UiLabel"}, {"_fontSize", 60}};
const json kBinder = {{"type", "UiLabelLocalization"}};
json Text(std::string key, std::string id) { return {{"type", "TextLocalization"}, {"_key", key}, {"_id", id}}; }
} // namespace

TEST(ViewTextCheckTest, ALocalizedLabelAndALabelLeftToCodePass) {
    EXPECT_TRUE(
        CheckViewTexts(Label({kLabel, Text("Menu.Play", "id-play"), kBinder}), "v.json", ViewTextTable()).empty());
    EXPECT_TRUE(CheckViewTexts(Label({kLabel}), "v.json", ViewTextTable()).empty()); // its text comes from code
}

TEST(ViewTextCheckTest, EachProblemIsOneMessageNamingTheFileAndTheObject) {
    struct Case {
        json view;
        std::string expected;
    };
    // A copy, because kLabel is shared by the other cases and holds no _text.
    json literal = kLabel;
    literal["_text"] = "Play";
    std::vector<Case> cases = {
        {Label({literal}), "v.json: object 'Label': label text \"Play\" is written into the view"},
        {Label({kLabel, Text("Menu.Levels", "id-play"), kBinder}),
         "v.json: object 'Label': TextLocalization \"_key\" \"Menu.Levels\" disagrees with the table: \"id-play\" is the id of \"Menu.Play\""},
        {Label({kLabel, Text("Menu.Play", "id-old"), kBinder}),
         "v.json: object 'Label': TextLocalization \"_id\" \"id-old\" names no key of the table (the key \"Menu.Play\" has the id \"id-play\")"},
        {Label({kLabel, Text("", "id-play"), kBinder}), "v.json: object 'Label': TextLocalization needs both"},
        {Label({kLabel, Text("Menu.Play", "id-play")}), "v.json: object 'Label': a TextLocalization on a label needs a UiLabelLocalization"},
        {Label({Text("Menu.Play", "id-play"), kBinder}), "v.json: object 'Label': a UiLabelLocalization needs a UiLabel"},
    };
    for (auto& c : cases) {
        auto problems = CheckViewTexts(c.view, "v.json", ViewTextTable());
        ASSERT_EQ(problems.size(), 1u) << c.expected;
        // rfind with position 0 can match only at the start, so this is a prefix test: an expected
        // text may stop early, as "needs both" does, and leave the rest of the message free.
        EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u) << problems[0];
    }
}
