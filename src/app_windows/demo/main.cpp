// A small program that runs the shell with the stand-in commands, for the
// end-to-end tests and manual runs.
#include "app_windows/deep_links.hpp"
#include "app_windows/embedded_assets.hpp"
#include "app_windows/temporary_commands.hpp"
#include "app_windows/window_ops.hpp"

#include <cstdio>

using namespace corvanta;

// Builds the context first and exits with 101 if that fails; otherwise the exit code is what
// run_shell returns. The commands live in main because the options hold only a pointer to them.
int main(int argc, char** argv)
{
    auto context = context::build_context_on_big_stack(app_windows::embedded_assets());
    if (!context) {
        std::fprintf(stderr, "%s\n", context.error().message.c_str());
        return 101;
    }
    app_windows::TemporaryCommands commands;
    commands.app_ready_hooks().constants = [] {
        return nlohmann::json{{"app_data_dir", ""}, {"app_dev_data_dir", ""}, {"app_detect_languages_supported", nlohmann::json::array()}};
    };
    app_windows::ShellOptions options;
    // The program's name stays at index 0, which the link handling skips.
    options.args.assign(argv, argv + argc);
    options.commands = &commands;
    return app_windows::run_shell(*context, std::move(options), [&](app_windows::Shell& shell) -> Status {
        // The commands are attached before the main window is created. Deep links come last, since
        // a link among the arguments opens that window.
        commands.attach(shell);
        TRY_STATUS(app_windows::create_main_window(shell));
        app_windows::setup_deep_link(shell);
        return {};
    });
}
