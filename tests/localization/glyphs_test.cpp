#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include "localization/LocalizationFile.h"
#include "platform/ui/Fonts.h"

using namespace Kestrel::Localization;

// Every text of the shipped table, and of the test table with Japanese and Thai, is drawn by the
// font chain the game uses (the fonts tools/setup.sh installs): no character falls through to a
// missing glyph, in regular or bold.
TEST(GlyphsTest, TheFontChainDrawsEveryTextOfTheTables) {
    Platform::Fonts fonts;
    ASSERT_TRUE(fonts.Ready());
    for (const char* file : {"assets/localization/game.json", "tests/e2e/localization/game_ja_th.json"}) {
        auto table = LocalizationFile::LoadPlain(std::filesystem::path(VAULTRY_SOURCE_DIR) / file);
        for (const auto& key : table.Keys())
            for (const auto& value : key->Values)
                for (auto weight : {Platform::FontWeight::Regular, Platform::FontWeight::Bold})
                    for (char32_t c : fonts.Missing(value.Text, weight)) {
                        char code[16];
                        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
                        ADD_FAILURE() << file << ": " << key->Name << " (" << Enums::ToString(value.Language)
                                      << ") has " << code << ", which no font draws";
                    }
    }
}

TEST(GlyphsTest, MissingNamesTheCharactersNoFontHas) {
    Platform::Fonts fonts(Platform::Fonts::kDejaVuRegular, Platform::Fonts::kDejaVuBold, {});
    ASSERT_TRUE(fonts.Ready());
    EXPECT_TRUE(fonts.Missing("Zurück Ελληνικά Привет Tiếng Việt").empty());
    EXPECT_EQ(fonts.Missing("ab\xE0\xB8\x81" "c\xE0\xB8\x81"), std::vector<char32_t>{0x0E01}); // Thai ko kai, once
}

// A sample of every script the languages of the enumeration need.
TEST(GlyphsTest, TheFontChainCoversEveryScriptOfTheLanguages) {
    Platform::Fonts fonts;
    ASSERT_TRUE(fonts.Ready());
    const char* samples[] = {
        "Žluťoučký kůň úpěl ďábelské ódy; Zażółć gęślą jaźń; Ľúbostný; Šķērslis; Õun; Ćevapi đak", // Central European
        "Tiếng Việt: Chữ Quốc ngữ, đường, nước, người",                                   // Vietnamese
        "Ελληνικά: Γειά σου κόσμε",                                                          // Greek
        "Русский, Українська: ґанок, їжак; Беларуская: ўсё; Български",                      // Cyrillic
        "简体中文：设置、提示、关卡",                                                         // Chinese, simplified
        "繁體中文：設定、提示、關卡",                                                         // Chinese, traditional
        "日本語：ひらがな、カタカナ、漢字",                                                   // Japanese
        "한국어: 설정, 힌트, 레벨",                                                           // Korean
        "ภาษาไทย: คำใบ้ ตั้งค่า",                                                            // Thai
    };
    for (const char* text : samples)
        for (auto weight : {Platform::FontWeight::Regular, Platform::FontWeight::Bold})
            EXPECT_TRUE(fonts.Missing(text, weight).empty()) << text;
}
