#pragma once
// The fatal-error log: one text file outside the data folder with a line for
// each start and a record for each unrecoverable failure of any thread, plus
// a message box while the program is still starting.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

namespace corvanta::startup {

// 0 starting, 1 started, 2 ready (or the message box was shown). Only grows.
extern std::atomic<uint8_t> STARTUP_PHASE;
void raise_startup_phase(uint8_t phase);

inline constexpr uint64_t log_trim_size = 204801;

// Shows the fatal message box and waits until it is closed.
using MessageBoxShower = std::function<void(const std::string& title, const std::string& text)>;
void set_message_box_shower(MessageBoxShower shower);

// $XDG_STATE_HOME/<identifier>/logs/corvanta.log, creating the folder.
std::optional<std::filesystem::path> log_file_path(std::string_view identifier);
void set_log_file_path(std::optional<std::filesystem::path> path);
std::optional<std::filesystem::path> get_log_file_path();

// Installs the fatal handler, the terminate handler and the signal handlers.
void install_panic_logger();
void log_startup(std::string_view identifier, std::string_view version);
void append_log_line(std::string_view text);

// What the fatal handler does: log the failure and show the box when due.
void report_fatal(std::string_view message, const std::source_location& location);
void report_fatal(std::string_view message, std::string_view location_text);

// The record's time stamp, local time "%Y-%m-%d %H:%M:%S".
std::string local_timestamp();

}
