/*
 * Adds the rows that copy, paste, fill templates and forms, and save an item to a file. Apart from
 * saving, which uses the items service directly, each body builds its host from the Services when
 * the call runs and hands it, or parts of it, to the actions. The rows differ in how a failure
 * reaches the page, so moving a command from one wrapper to another changes what its callers must
 * check.
 */
#include "commands/actions_host.hpp"
#include "commands/dispatcher.hpp"
#include "models/form_options.hpp"
#include "services/items/items.hpp"

namespace corvanta::commands {

namespace {

Result<std::string> save_clip_to_file(const Services& services, const std::string& item_id, OptBool as_image, OptBool as_mp3)
{
    // A flag the page leaves out counts as false. Both the items service and save_file are
    // dereferenced, so they must be set before this command can run.
    return services.items->save_to_file_clip_item(item_id, as_image.value_or(false), as_mp3.value_or(false), *services.save_file);
}

// A template filled for the page: the clipboard option reads the clipboard
// through the program's own service.
Result<std::string> fill_template(Services& services, const OptText& value, const std::vector<models::TemplateOption>& options, OptBool preview)
{
    // Kept in a local because the settings and the clipboard are both taken from it, and it has to
    // live until the fill has returned.
    auto host = copy_host_for(services);
    return actions::run_template_fill(host.runner.settings.current(), value, options, preview.value_or(false),
        actions::clipboard_text_reader(host.runner.clipboard));
}

Status fill_form(Services& services, const models::FormOptions& form)
{
    // The temporary host lives until the end of this full expression, so its desktop can be used
    // throughout the fill.
    return actions::run_form_fill(form, copy_host_for(services).runner.desktop);
}

}

void add_clipboard_commands(std::vector<CommandEntry>& table, Services& services)
{
    const Form sync = Form::Sync, async = Form::Async;
    using Text = Arg<std::string>;
    // With ok_or_text, success resolves as "ok" and most failures resolve too, with their message
    // as the text, so the page has to compare the answer. Only an Unavailable error rejects.
    // run_form_fill uses ok_or_reject, where any failure rejects.
    table.insert(table.end(), {
        { "copy_paste", sync, adapter(ok_or_text([&services](const std::string& text, int32_t delay) {
              return actions::copy_paste(copy_host_for(services), text, delay);
          }), Text { "text" }, Arg<int32_t> { "delay" }) },
        { "copy_text", sync, adapter(ok_or_text([&services](const std::string& text) { return actions::copy_text(copy_host_for(services), text); }),
            Text { "text" }) },
        { "copy_history_item", sync, adapter(ok_or_text([&services](const std::string& id) {
              return actions::copy_history_item(copy_host_for(services), id);
          }), Text { "historyId" }) },
        { "copy_paste_history_item", sync, adapter(ok_or_text([&services](const std::string& id, int32_t delay) {
              return actions::copy_paste_history_item(copy_host_for(services), id, delay);
          }), Text { "historyId" }, Arg<int32_t> { "delay" }) },
        { "run_template_fill", sync, adapter([&services](const OptText& value, const std::vector<models::TemplateOption>& options, OptBool preview) {
              // Only the options are required here: a call without "templateOptions" is rejected,
              // a missing "templateValue" arrives as an empty optional, and a missing "isPreview"
              // becomes false in fill_template.
              return fill_template(services, value, options, preview);
          }, Arg<OptText> { "templateValue" },
            Arg<std::vector<models::TemplateOption>> { "templateOptions" }, Arg<OptBool> { "isPreview" }) },
        { "copy_clip_item", async, adapter([&services](const std::string& id, bool from_menu) {
              return actions::run_answer_text(actions::copy_clip_item(copy_host_for(services), id, from_menu));
          }, Text { "itemId" }, Arg<bool> { "copyFromMenu" }) },
        { "copy_paste_clip_item", async, adapter([&services](const std::string& id, int32_t delay, bool copy_only) {
              // Unlike the optional flags of save_to_file_clip_item, "isCopyOnly" and "delay" must
              // be sent; without either the call is rejected before anything is copied.
              return actions::run_answer_text(actions::copy_paste_clip_item(copy_host_for(services), id, delay, copy_only));
          }, Text { "itemId" }, Arg<int32_t> { "delay" }, Arg<bool> { "isCopyOnly" }) },
        { "run_form_fill", async, adapter(ok_or_reject([&services](const models::FormOptions& form) { return fill_form(services, form); }), Arg<models::FormOptions> { "formOptions" }) },
        { "save_to_file_clip_item", async, adapter([&services](const std::string& id, OptBool as_image, OptBool as_mp3) {
              return save_clip_to_file(services, id, as_image, as_mp3);
          }, Text { "itemId" }, Arg<OptBool> { "asImage" }, Arg<OptBool> { "asMp3" }) },
    });
}

}
