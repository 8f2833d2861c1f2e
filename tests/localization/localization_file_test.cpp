/*
 * Checks the JSON form of localization data, both as a flat key table and as a domain tree. Data
 * is written, parsed and compared with its source, first in memory and then through files on disk.
 * Two lists of broken documents pin the exact error texts, which start with the file name and give
 * the path to the offending member. The last test loads the table in the source tree and checks
 * its languages, texts and required keys.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include "localization/LocalizationFile.h"
#include "localization/StringUtils.h"

using namespace Kestrel::Localization;
using Kestrel::Localization::Enums::Language;

namespace {

// Only runtime_error is turned into text; an exception of another type escapes and fails the test.
// The fixed "no error" makes a call that wrongly succeeds show up in the comparison.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

// The three keys cover different shapes: a text for each language, values in another order than
// the language list with Russian left out and an empty id, and no values at all. The odd name and
// text carry quotes, a newline, a tab, a backslash and a non-ASCII letter, which the writer has to
// bring through unchanged.
PlainLocalizationData SamplePlain() {
    PlainLocalizationData data({Language::English, Language::Russian, Language::German});
    data.Add(Key{"Menu.Play", "abcDEF123", {{Language::English, "Play"}, {Language::Russian, "Играть"},
                                             {Language::German, "Spielen"}}});
    data.Add(Key{"Odd \"name\"", "", {{Language::German, "a;b[c]\n\t\\ \u00e9"}, {Language::English, ""}}});
    data.Add(Key{"Empty", "e", {}});
    return data;
}

// A correct document used as a control: if the parser rejected everything, the broken cases alone
// could not show it.
const char* const ValidPlain = R"({"_languages": ["English"], "_keys": [
  {"Name": "Menu.Play", "Id": "p", "Values": [{"Language": "English", "Text": "Play"}]}]})";

} // namespace

TEST(LocalizationFileTest, WrittenDocumentsReadBackEqual) {
    auto plain = SamplePlain();
    auto text = LocalizationFile::WritePlain(plain);
    EXPECT_EQ(LocalizationFile::ParsePlain(text, "mem"), plain);
    // Writing the parsed data again must give the same bytes, so the output depends on the content
    // alone.
    EXPECT_EQ(LocalizationFile::WritePlain(LocalizationFile::ParsePlain(text, "mem")), text);
    // Pins the layout of a value, on one line with these spaces, and that Cyrillic text is written
    // as it is and not as escape sequences.
    EXPECT_NE(text.find("{\"Language\": \"Russian\", \"Text\": \"Играть\"}"), std::string::npos) << text;

    PlainLocalizationData empty;
    EXPECT_EQ(LocalizationFile::ParsePlain(LocalizationFile::WritePlain(empty), "mem"), empty);

    // AddKey draws random ids, so the seed keeps the tree the same from run to run.
    Kestrel::Utils::StringUtils::Seed(3);
    LocalizationData tree({Language::English, Language::German});
    tree.AddKey("Menu.Buttons", "Play")->Set(Language::German, "Spielen");
    tree.AddKey("Menu", "Title")->Set(Language::English, std::string(150, 'x'));
    tree.AddDomain("Empty.Inner.Deeper");
    tree.AddKey("Tips", "Get");
    auto treeText = LocalizationFile::WriteTree(tree);
    auto back = LocalizationFile::ParseTree(treeText, "mem");
    EXPECT_EQ(back, tree);
    // The exported text lists keys and skips domains without any, so it could not show the loss of
    // Empty.Inner.Deeper.
    EXPECT_EQ(back.Deserialize(), tree.Deserialize());
    EXPECT_EQ(LocalizationFile::ParseTree(LocalizationFile::WriteTree(LocalizationData{}), "mem"), LocalizationData{});
}

TEST(LocalizationFileTest, SavedFilesLoadBackEqual) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("vaultry_loc_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto plain = SamplePlain();
    LocalizationFile::SavePlain(plain, dir / "plain.json");
    EXPECT_EQ(LocalizationFile::LoadPlain(dir / "plain.json"), plain);

    LocalizationData tree({Language::Russian}, {std::make_shared<Domain>("Solo")});
    LocalizationFile::SaveTree(tree, dir / "tree.json");
    EXPECT_EQ(LocalizationFile::LoadTree(dir / "tree.json"), tree);

    // Kept as a string because the expected message begins with exactly this path.
    auto missing = (dir / "absent.json").string();
    EXPECT_EQ(ErrorOf([&] { LocalizationFile::LoadPlain(missing); }), missing + ": cannot be opened");
    std::filesystem::remove_all(dir);
}

TEST(LocalizationFileTest, BrokenFlatTablesNameTheFileAndTheMember) {
    struct Case { const char* text; const char* message; };
    // Indexes in the member paths count from 0. Unexpected members are reported before missing
    // ones: the value with Txt also lacks Text, yet the message names Txt. Names and ids of keys
    // must each be unique, and a language may occur once in the list and once in the values of a
    // key.
    const Case cases[] = {
        {R"({"_keys": []})", "member \"_languages\" is missing"},
        {R"({"_languages": []})", "member \"_keys\" is missing"},
        {R"({"_languages": "English", "_keys": []})", "member \"_languages\" must be an array, not string"},
        {R"({"_languages": ["English", 8], "_keys": []})", "member \"_languages[1]\" must be a language name, not number"},
        {R"({"_languages": ["Englsh"], "_keys": []})", "member \"_languages[0]\" names no language: \"Englsh\""},
        {R"({"_languages": ["English", "English"], "_keys": []})", "member \"_languages[1]\" repeats the language English"},
        {R"({"_languages": [], "_keys": [], "_extra": 1})", "member \"_extra\" is not expected"},
        {R"({"_languages": [], "_keys": [5]})", "member \"_keys[0]\" must be an object, not number"},
        {R"({"_languages": [], "_keys": [{"Id": "a", "Values": []}]})", "member \"_keys[0].Name\" is missing"},
        {R"({"_languages": [], "_keys": [{"Name": 1, "Id": "a", "Values": []}]})",
         "member \"_keys[0].Name\" must be a string, not number"},
        {R"({"_languages": [], "_keys": [{"Name": "n", "Id": null, "Values": []}]})",
         "member \"_keys[0].Id\" must be a string, not null"},
        {R"({"_languages": [], "_keys": [{"Name": "n", "Id": "a", "Values": {}}]})",
         "member \"_keys[0].Values\" must be an array, not object"},
        {R"({"_languages": [], "_keys": [{"Name": "n", "Id": "a", "Values": [{"Language": "English"}]}]})",
         "member \"_keys[0].Values[0].Text\" is missing"},
        {R"({"_languages": [], "_keys": [{"Name": "n", "Id": "a", "Values": [{"Language": "English", "Txt": "x"}]}]})",
         "member \"_keys[0].Values[0].Txt\" is not expected"},
        {R"({"_languages": [], "_keys": [{"Name": "n", "Id": "a", "Values": [{"Language": "Klingon", "Text": "x"}]}]})",
         "member \"_keys[0].Values[0].Language\" names no language: \"Klingon\""},
        {R"({"_languages": [], "_keys": [{"Name": "n", "Id": "a", "Values": [
            {"Language": "English", "Text": "x"}, {"Language": "English", "Text": "y"}]}]})",
         "member \"_keys[0].Values[1].Language\" repeats the language English"},
        {R"({"_languages": [], "_keys": [{"Name": "n", "Id": "a", "Values": []}, {"Name": "n", "Id": "b", "Values": []}]})",
         "member \"_keys[1].Name\" repeats the key name \"n\""},
        {R"({"_languages": [], "_keys": [{"Name": "n", "Id": "a", "Values": []}, {"Name": "m", "Id": "a", "Values": []}]})",
         "member \"_keys[1].Id\" repeats the key id \"a\""},
    };
    // The second argument of ParsePlain opens no file here; it just labels the message.
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] { LocalizationFile::ParsePlain(c.text, "table.json"); }),
                  std::string("table.json: ") + c.message)
            << c.text;
    }
    EXPECT_EQ(ErrorOf([&] { LocalizationFile::ParsePlain("[]", "table.json"); }),
              "table.json: the document must be a JSON object, not array");
    // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
    // test. The rest of the message, inside the parenthesis, is left open.
    EXPECT_EQ(ErrorOf([&] { LocalizationFile::ParsePlain("{\"_languages\": [", "table.json"); })
                  .rfind("table.json: not valid JSON (", 0),
              0u);
    EXPECT_NO_THROW(LocalizationFile::ParsePlain(ValidPlain, "table.json"));
}

TEST(LocalizationFileTest, BrokenTreesNameTheMemberAlongTheirPath) {
    struct Case { const char* text; const char* message; };
    // The first case lacks _domains as well, but the unexpected member is reported first. Nested
    // domains extend the path step by step, as in _domains[0].Domains[0].Keys[0].Id. Key ids must
    // be unique across the whole tree: "x" under A blocks "x" under B. Parsing also refuses a
    // second top-level domain A, whereas the LocalizationData constructor accepts such a pair.
    const Case cases[] = {
        {R"({"_languages": [], "_keys": []})", "member \"_keys\" is not expected"},
        {R"({"_languages": [], "_domains": [{"Name": "A", "Domains": []}]})", "member \"_domains[0].Keys\" is missing"},
        {R"({"_languages": [], "_domains": [{"Name": "A", "Domains": [{"Name": "B", "Domains": [], "Keys": [
            {"Name": "K", "Id": 3, "Values": []}]}], "Keys": []}]})",
         "member \"_domains[0].Domains[0].Keys[0].Id\" must be a string, not number"},
        {R"({"_languages": [], "_domains": [{"Name": "A", "Domains": [], "Keys": [{"Name": "K", "Id": "x", "Values": []}]},
            {"Name": "B", "Domains": [], "Keys": [{"Name": "L", "Id": "x", "Values": []}]}]})",
         "member \"_domains[1].Keys[0].Id\" repeats the key id \"x\""},
        {R"({"_languages": [], "_domains": [{"Name": "A", "Domains": [], "Keys": []}, {"Name": "A", "Domains": [], "Keys": []}]})",
         "member \"_domains[1].Name\" repeats the top-level domain name \"A\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { LocalizationFile::ParseTree(c.text, "tree.json"); }), std::string("tree.json: ") + c.message)
            << c.text;
}

// The table the game ships: every key has a text in every language of the table, and the keys that
// code asks for are present.
TEST(ShippedTableTest, GameTableIsCompleteForItsLanguages) {
    // The path is built from the source directory fixed at compile time, so the test does not
    // depend on where it is started.
    const auto file = std::filesystem::path(VAULTRY_SOURCE_DIR) / "assets/localization/game.json";
    auto data = LocalizationFile::LoadPlain(file);
    const auto& languages = data.Languages();
    // An assertion that stops the test, because front() below needs a list that is not empty.
    ASSERT_GE(languages.size(), 3u);
    EXPECT_EQ(languages.front(), Language::English);
    EXPECT_NE(std::find(languages.begin(), languages.end(), Language::Russian), languages.end());
    EXPECT_NE(std::find(languages.begin(), languages.end(), Language::German), languages.end());

    // The two checks on values work together: a text for each language rules out gaps, and the
    // equal count rules out values for languages outside the list.
    for (const auto& key : data.Keys()) {
        EXPECT_EQ(key->Id.size(), 24u) << key->Name;
        EXPECT_EQ(key->Values.size(), languages.size()) << key->Name;
        for (auto l : languages) EXPECT_FALSE(key->Get(l).empty()) << key->Name << " " << ToString(l);
    }

    std::vector<std::string> required = {"Tips.Get",     "Tips.Load",     "Tips.Title",   "Tips.NoConnection",
                                         "Menu.Play",    "Menu.Levels",   "Menu.Settings", "Options.Sound",
                                         "Options.Music", "Options.Menu", "Options.Back", "Options.Continue",
                                         "Game.Level",   "Lock.Error"};
    // Levels are padded to two digits, so 4 gives Hint.Level04 and 30 gives Hint.Level30. Raising
    // the number of levels here demands a hint for each new one.
    for (int level = 1; level <= 30; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "Hint.Level%02d", level);
        required.push_back(name);
    }
    for (const auto& name : required) EXPECT_NE(data.Find(name), nullptr) << name;
    // These two texts are compared literally, so rewording them in the asset means changing them
    // here.
    EXPECT_EQ(data.Find("Menu.Play")->Get(Language::English), "Play");
    EXPECT_EQ(data.Find("Tips.Get")->Get(Language::English), "Watch a video to see the hint");

    // The real table goes through the writer and the parser too, beyond the small samples above.
    EXPECT_EQ(LocalizationFile::ParsePlain(LocalizationFile::WritePlain(data), "again"), data);
}
