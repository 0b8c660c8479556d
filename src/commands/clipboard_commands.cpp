#include "commands/actions_host.hpp"
#include "commands/dispatcher.hpp"
#include "commands/pending.hpp"
#include "models/form_options.hpp"
#include "services/items/save_to_file.hpp"

namespace corvanta::commands {

namespace {

Result<std::string> save_clip_to_file(AppHandle* app, const std::string& item_id, OptBool as_image, OptBool as_mp3)
{
    auto dialog = app ? app->state().get<history_service::SaveFileDialog>() : nullptr;
    if (!dialog)
        return fail("No save dialog is available");
    return items_service::save_to_file_clip_item(item_id, as_image.value_or(false), as_mp3.value_or(false), *dialog);
}

// A template filled for the page: the clipboard option reads the clipboard
// through the program's own service.
Result<std::string> fill_template(AppHandle* app, const OptText& value, const std::vector<models::TemplateOption>& options, OptBool preview)
{
    auto host = copy_host_for(app);
    return actions::run_template_fill(host.runner.settings(), value, options, preview.value_or(false), host.runner.read_text);
}

Result<std::string> fill_form(AppHandle* app, const models::FormOptions& form)
{
    return actions::run_form_fill(form, copy_host_for(app).runner.desktop);
}

}

void add_clipboard_commands(std::vector<CommandEntry>& table)
{
    const Form sync = Form::Sync, async = Form::Async;
    const InjectApp app {};
    using Text = Arg<std::string>;
    table.insert(table.end(), {
        { "copy_paste", sync, adapter([](AppHandle* app, const std::string& text, int32_t delay) {
              return actions::copy_paste(copy_host_for(app), text, delay);
          }, app, Text { "text" }, Arg<int32_t> { "delay" }) },
        { "copy_text", sync, adapter([](AppHandle* app, const std::string& text) { return actions::copy_text(copy_host_for(app), text); },
            app, Text { "text" }) },
        { "copy_history_item", sync, adapter([](AppHandle* app, const std::string& id) {
              return actions::copy_history_item(copy_host_for(app), id);
          }, app, Text { "historyId" }) },
        { "copy_paste_history_item", sync, adapter([](AppHandle* app, const std::string& id, int32_t delay) {
              return actions::copy_paste_history_item(copy_host_for(app), id, delay);
          }, app, Text { "historyId" }, Arg<int32_t> { "delay" }) },
        { "run_template_fill", sync, adapter(fill_template, app, Arg<OptText> { "templateValue" },
            Arg<std::vector<models::TemplateOption>> { "templateOptions" }, Arg<OptBool> { "isPreview" }) },
        { "copy_clip_item", async, adapter([](AppHandle* app, const std::string& id, bool from_menu) {
              return actions::copy_clip_item(copy_host_for(app), id, from_menu);
          }, app, Text { "itemId" }, Arg<bool> { "copyFromMenu" }) },
        { "copy_paste_clip_item", async, adapter([](AppHandle* app, const std::string& id, int32_t delay, bool copy_only) {
              return actions::copy_paste_clip_item(copy_host_for(app), id, delay, copy_only);
          }, app, Text { "itemId" }, Arg<int32_t> { "delay" }, Arg<bool> { "isCopyOnly" }) },
        { "run_form_fill", async, adapter(fill_form, app, Arg<models::FormOptions> { "formOptions" }) },
        { "save_to_file_clip_item", async, adapter(save_clip_to_file, app, Text { "itemId" }, Arg<OptBool> { "asImage" }, Arg<OptBool> { "asMp3" }) },
    });
}

}
