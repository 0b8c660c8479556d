#include <gtest/gtest.h>

#include "clipboard/capture_rules.hpp"

namespace corvanta::clipboard {
namespace {

TEST(CaptureRules, SettingListsSplitLikeTheSettingsPage)
{
    EXPECT_EQ(setting_text_lines(std::nullopt, { "d" }), std::vector<std::string> { "d" });
    EXPECT_EQ(setting_text_lines("a\r\n\nb\n"), (std::vector<std::string> { "a", "", "b" }));
    settings::SettingsMap map;
    map["historyDetectLanguagesEnabledList"] = { "historyDetectLanguagesEnabledList", "python,,rust,", std::nullopt, std::nullopt };
    map["isAutoMaskWordsListEnabled"] = { "isAutoMaskWordsListEnabled", std::nullopt, true, std::nullopt };
    map["autoMaskWordsList"] = { "autoMaskWordsList", "one\ntwo", std::nullopt, std::nullopt };
    map["historyDetectLanguageMinLines"] = { "historyDetectLanguageMinLines", std::nullopt, std::nullopt, -2 };
    auto settings = capture_settings(map);
    EXPECT_EQ(settings.detect_languages_enabled, (std::vector<std::string> { "python", "", "rust", "" }));
    EXPECT_TRUE(settings.detect_languages_prioritized.empty());
    EXPECT_EQ(settings.masked_words, (std::vector<std::string> { "one", "two" }));
    EXPECT_EQ(settings.detect_min_lines, -2);
    EXPECT_TRUE(settings.is_detect_enabled);

    // The detector's identifier is "regex"; older stored lists say "regxp".
    map["historyDetectLanguagesPrioritizedList"] = { "historyDetectLanguagesPrioritizedList", "regxp,json", std::nullopt, std::nullopt };
    EXPECT_EQ(capture_settings(map).detect_languages_prioritized, (std::vector<std::string> { "regex", "json" }));
}

TEST(CaptureRules, ExclusionListsMatchAsDocumented)
{
    EXPECT_TRUE(text_matches_exclusion_list("first\nsome PASSWORD here", { "password" }));
    EXPECT_FALSE(text_matches_exclusion_list("pass\nword", { "password" }));
    EXPECT_TRUE(text_matches_exclusion_list("anything", { "x", "" }));
    EXPECT_FALSE(text_matches_exclusion_list("anything", {}));
    EXPECT_TRUE(is_app_excluded({ "Editor", "KeePassXC" }, { "keepassxc" }));
    EXPECT_FALSE(is_app_excluded({ "KeePassXC Browser" }, { "keepassxc" }));
    EXPECT_FALSE(is_app_excluded({}, { "x" }));
}

}
}
