// The answers written by hand must be what their records' tables say, or the
// pages' map types them wrongly: each hand-written answer equals the one the
// generic writer makes from the table (keys, order, value types).
#include "commands/answer_records.hpp"
#include "commands/command.hpp"
#include "services/backup/backup_json.hpp"

#include <gtest/gtest.h>

using namespace corvanta;
using Ordered = nlohmann::ordered_json;

namespace {

template<typename T>
void expect_table_form(const std::string& by_hand, const T& value)
{
    EXPECT_EQ(Ordered::parse(by_hand).dump(), Ordered::parse(commands::to_json_text(value)).dump());
}

}

TEST(AnswerRecords, HandWrittenAnswersFollowTheirTables)
{
    backup::BackupInfo info { "b.zip", "/d/b.zip", "March 05, 2024 at 09:30 AM", 2048, "2 KB" };
    backup::BackupList list { { info, info }, 4096, "4 KB" };
    expect_table_form(backup::to_json(list).dump(), list);
    backup::DataPaths paths { "/d", "/d/db", "/d/clips", "/d/history" };
    expect_table_form(backup::to_json(paths).dump(), paths);

    link_metadata::AudioValidation audio { true, "Song", std::nullopt, "/a.mp3", "Album", "2024", "Artist" };
    expect_table_form(link_metadata::audio_validation_json(audio), audio);

    requests::WebRequestResponse request { "body", "filtered", 200, true, "text/plain" };
    expect_table_form(requests::to_json(request).dump(), request);
    requests::WebScrapingResponse scraping { "body", "found", 200, 3, std::nullopt };
    expect_table_form(requests::to_json(scraping).dump(), scraping);

    std::vector<hotkeys::HotkeyInfo> infos { { hotkeys::HotkeyAction::ToggleWindows, "Ctrl+Shift+A", std::nullopt },
        { hotkeys::HotkeyAction::QuickPaste, std::nullopt, hotkeys::HotkeyProblem::UsedByOtherHotkey } };
    expect_table_form(hotkeys::hotkey_infos_json(infos), infos);
}
