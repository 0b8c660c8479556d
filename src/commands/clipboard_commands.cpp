#include "commands/dispatcher.hpp"
#include "commands/pending.hpp"
#include "models/form_options.hpp"

namespace corvanta::commands {

void add_clipboard_commands(std::vector<CommandEntry>& table, Services& services)
{
    const Form sync = Form::Sync, async = Form::Async;
    using Text = Arg<std::string>;
    table.insert(table.end(), {
        pending("copy_paste", sync, Text { "text" }, Arg<int32_t> { "delay" }),
        pending("copy_text", sync, Text { "text" }),
        pending("copy_history_item", sync, Text { "historyId" }),
        pending("copy_paste_history_item", sync, Text { "historyId" }, Arg<int32_t> { "delay" }),
        pending("run_template_fill", sync, Arg<OptText> { "templateValue" }, Arg<std::vector<models::TemplateOption>> { "templateOptions" }, Arg<OptBool> { "isPreview" }),
        pending("copy_clip_item", async, Text { "itemId" }, Arg<bool> { "copyFromMenu" }),
        pending("copy_paste_clip_item", async, Text { "itemId" }, Arg<int32_t> { "delay" }, Arg<bool> { "isCopyOnly" }),
        pending("run_form_fill", async, Arg<models::FormOptions> { "formOptions" }),
        pending("save_to_file_clip_item", async, Text { "itemId" }, Arg<OptBool> { "asImage" }, Arg<OptBool> { "asMp3" }),
    });
}

}
