#include "commands/dispatcher.hpp"
#include "commands/pending.hpp"
#include "models/form_options.hpp"

namespace corvanta::commands {

void add_clipboard_commands(std::vector<CommandEntry>& table)
{
    const Form sync = Form::Sync, async = Form::Async;
    const InjectApp app {};
    using Text = Arg<std::string>;
    table.insert(table.end(), {
        pending("copy_paste", sync, app, Text { "text" }, Arg<int32_t> { "delay" }),
        pending("copy_text", sync, app, Text { "text" }),
        pending("copy_history_item", sync, app, Text { "historyId" }),
        pending("copy_paste_history_item", sync, app, Text { "historyId" }, Arg<int32_t> { "delay" }),
        pending("run_template_fill", sync, app, Arg<OptText> { "templateValue" }, Arg<std::vector<models::TemplateOption>> { "templateOptions" }, Arg<OptBool> { "isPreview" }),
        pending("copy_clip_item", async, app, Text { "itemId" }, Arg<bool> { "copyFromMenu" }),
        pending("copy_paste_clip_item", async, app, Text { "itemId" }, Arg<int32_t> { "delay" }, Arg<bool> { "isCopyOnly" }),
        pending("run_form_fill", async, app, Arg<models::FormOptions> { "formOptions" }),
        pending("save_to_file_clip_item", async, app, Text { "itemId" }, Arg<OptBool> { "asImage" }, Arg<OptBool> { "asMp3" }),
    });
}

}
