#pragma once
// Native file dialogs. A dialog is shown on the main thread; callers on other
// threads hand over an answer function and wait for it themselves.
#include "support/result.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvanta::platform {

struct FileFilter {
    std::string name;                    // "JSON"
    std::vector<std::string> extensions; // "json"
};

struct SaveFileOptions {
    std::string title;
    std::string proposed_name;
    std::vector<FileFilter> filters;
};

// The chosen path, or nothing when the user cancelled.
using SavePathFn = std::function<void(std::optional<std::filesystem::path>)>;

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows the save dialog on the main thread and calls `answer` there at
    // most once. An answer released uncalled means the dialog went away
    // without one. Fails when the main thread cannot be asked.
    virtual Status save_file(SaveFileOptions options, SavePathFn answer) = 0;

    // Queues work for the main thread; never waits. Fails when the main
    // thread no longer takes work.
    virtual Status run_on_main(std::function<void()> work) = 0;
};

}
