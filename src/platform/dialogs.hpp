#pragma once
// Native file and message dialogs. A dialog is shown on the main thread;
// callers on other threads hand over an answer function and wait for it
// themselves.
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

enum class MessageKind { Info, Warning, Error };

struct MessageOptions {
    std::string title;
    std::string message;
    MessageKind kind = MessageKind::Info;
    // Both set: a question with these two buttons; else one OK button
    // (labelled `ok_label` when set).
    std::optional<std::string> ok_label;
    std::optional<std::string> cancel_label;
};

// True when the user chose OK.
using MessageAnswerFn = std::function<void(bool ok)>;

struct OpenOptions {
    std::string title;
    bool directory = false;  // folders instead of files
    bool multiple = false;
    // The folder it opens in, or a file in the folder it opens in.
    std::optional<std::filesystem::path> default_path;
    std::vector<FileFilter> filters;
};

// The chosen paths (one unless `multiple`), or nothing when the user cancelled.
using OpenPathsFn = std::function<void(std::optional<std::vector<std::filesystem::path>>)>;

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows the save dialog on the main thread and calls `answer` there at
    // most once. An answer released uncalled means the dialog went away
    // without one. Fails when the main thread cannot be asked.
    virtual Status save_file(SaveFileOptions options, SavePathFn answer) = 0;
    // The same for a message or question, and for choosing files or folders.
    virtual Status message(MessageOptions options, MessageAnswerFn answer) = 0;
    virtual Status open(OpenOptions options, OpenPathsFn answer) = 0;
    // Answers every dialog still open as cancelled, so that nobody waits for
    // it once the program ends. Main thread.
    virtual void cancel_open() = 0;

    // Queues work for the main thread; never waits. Fails when the main
    // thread no longer takes work.
    virtual Status run_on_main(std::function<void()> work) = 0;
};

}
