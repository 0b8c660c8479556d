#pragma once
// The copy and paste commands' bodies: texts, history entries and saved clips
// put on the clipboard and, when asked, pasted into the focused application,
// and the tray's counterpart for a clip chosen from its menu. The commands
// answer every failure as its text.
#include <cstdint>
#include <optional>
#include <string>

#include "models/clipboard_history.hpp"
#include "services/actions/item_runner.hpp"

namespace corvanta::actions {

// The history entries a copy reads; the program's are the database's.
class HistoryEntries {
public:
    virtual ~HistoryEntries() = default;
    virtual std::optional<models::ClipboardHistory> find(const std::string& history_id) = 0;
};

struct CopyHost {
    RunnerHost runner;
    HistoryEntries& history;
};

Status copy_text(const CopyHost& host, const std::string& text);
Status copy_paste(const CopyHost& host, const std::string& text, std::int32_t delay);
Status copy_history_item(const CopyHost& host, const std::string& history_id);
Status copy_paste_history_item(const CopyHost& host, const std::string& history_id, std::int32_t delay);
Result<RunOutcome> copy_clip_item(const CopyHost& host, const std::string& item_id, bool copy_from_menu);
Result<RunOutcome> copy_paste_clip_item(const CopyHost& host, const std::string& item_id, std::int32_t delay, bool is_copy_only);

// A clip chosen in the tray menu: opened or copied, then pasted unless copy-only.
void run_menu_item_action(const CopyHost& host, const std::string& item_id, bool copy_only, std::int32_t delay);

}
