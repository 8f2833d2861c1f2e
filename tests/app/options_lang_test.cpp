/*
 * Checks how --lang is read: an enumerator name and a two-letter code lead to the same language
 * value, and leaving the option out leaves the value empty.
 */
#include <gtest/gtest.h>
#include "app/Options.h"

using namespace Vaultry::App;
using Kestrel::Localization::Enums::Language;

TEST(OptionsLang, TakesAnEnumeratorNameOrATwoLetterCodeAndRefusesAnythingElse) {
    auto parse = [](std::vector<const char*> args) {
        args.insert(args.begin(), "vaultry");
        return ParseOptions(static_cast<int>(args.size()), args.data());
    };
    EXPECT_EQ(parse({}).language, std::nullopt);
    EXPECT_EQ(parse({"--lang", "German"}).language, Language::German);
    EXPECT_EQ(parse({"--lang", "de"}).language, Language::German);
    EXPECT_EQ(parse({"--lang", "ChineseTraditional"}).language, Language::ChineseTraditional);
    EXPECT_EQ(parse({"--lang", "nb"}).language, Language::Norwegian);
    // Matching is case-sensitive: "German" and "de" pass above, "german" and "DE" do not.
    for (const char* bad : {"Klingon", "german", "DE", "zh", ""}) {
        try {
            parse({"--lang", bad});
            ADD_FAILURE() << bad;
        } catch (const UsageError& e) {
            // rfind from position 0 can match only at the very start, so the message must begin
            // with this text but may go on after it.
            EXPECT_EQ(std::string(e.what()).rfind("--lang takes a language name or a two-letter code, got '" +
                                                      std::string(bad) + "'",
                                                  0),
                      0u)
                << e.what();
        }
    }
    EXPECT_THROW(parse({"--lang"}), UsageError);
}
