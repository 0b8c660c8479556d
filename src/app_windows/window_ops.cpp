#include "app_windows/window_ops.hpp"

#include "support/log.hpp"

namespace corvanta::app_windows {

namespace {

constexpr platform::Size history_window_size{400, 730};
constexpr platform::Size history_window_min_size{300, 400};
constexpr platform::Size history_window_max_size{700, 2200};

bool window_exists(Shell& shell, const std::string& label)
{
    return shell.on_main([&]() -> Result<bool> { return shell.webviews().has_window(label); }).value_or(false);
}

void emit_window_event(Shell& shell, const char* payload)
{
    shell.emit("window-events", payload);
}

// Undecorated and hidden until shown: the pages draw their own title bars.
platform::WindowOptions page_window(Shell& shell, const char* label, const char* page, const char* title, platform::Size size)
{
    platform::WindowOptions options;
    options.label = label;
    options.url = shell.page_url(page);
    options.title = title;
    options.size = size;
    options.visible = false;
    options.decorations = false;
    return options;
}

Status build_history_window(Shell& shell)
{
    return shell.on_main([&]() -> Status {
        auto options = page_window(shell, history_label, "history-index", "Corvanta History", history_window_size);
        options.min_size = history_window_min_size;
        options.max_size = history_window_max_size;
        TRY_STATUS(shell.webviews().create_window(options));
        (void)shell.webviews().set_decorations(history_label, false);
        return {};
    });
}

}

Status create_main_window(Shell& shell, platform::Size min_size)
{
    return shell.on_main([&]() -> Status {
        auto options = page_window(shell, main_label, "index.html", "Corvanta", main_window_size);
        options.min_size = min_size;
        auto& webviews = shell.webviews();
        TRY_STATUS(webviews.create_window(options));
        TRY_STATUS(webviews.set_title(main_label, "Corvanta"));
        TRY_STATUS(webviews.set_decorations(main_label, false));
        return webviews.hide(main_label);
    });
}

Status bring_forward(Shell& shell, const std::string& label)
{
    return shell.on_main([&]() -> Status {
        auto& webviews = shell.webviews();
        TRY_STATUS(webviews.show(label));
        TRY_STATUS(webviews.unminimize(label));
        return webviews.focus(label);
    });
}

Status show_main_window(Shell& shell)
{
    if (!window_exists(shell, main_label))
        return fail(ErrorKind::NotFound, "Main window not found");
    TRY_STATUS(bring_forward(shell, main_label));
    emit_window_event(shell, "main-window-show");
    return {};
}

Status open_history_window(Shell& shell)
{
    if (!window_exists(shell, history_label))
        TRY_STATUS(build_history_window(shell));
    return bring_forward(shell, history_label);
}

Status hide_app_window(Shell& shell, const std::string& label)
{
    if (!window_exists(shell, label))
        return {};
    TRY_STATUS(shell.on_main([&]() -> Status { return shell.webviews().hide(label); }));
    if (label == main_label)
        emit_window_event(shell, "main-window-hide");
    return {};
}

Status open_app_windows(Shell& shell, bool show_main, bool show_history)
{
    std::lock_guard lock(shell.window_tasks_lock());
    if (show_history)
        TRY_STATUS(open_history_window(shell));
    if (show_main)
        TRY_STATUS(show_main_window(shell));
    return {};
}

void open_windows_task(Shell& shell, bool show_main, bool show_history)
{
    shell.spawn([&shell, show_main, show_history] {
        if (auto opened = open_app_windows(shell, show_main, show_history); !opened)
            log::err("Failed to open the windows: " + opened.error().message);
    });
}

}
