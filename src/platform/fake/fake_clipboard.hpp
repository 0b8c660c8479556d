#pragma once
// A scripted clipboard for tests: contents with owners, sequence numbers,
// foreground windows, injected failures, and a virtual clock that pause()
// advances, firing the changes scheduled for that time. Nothing really waits.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard.hpp"

namespace corvanta::platform {

struct FakeContent {
    std::optional<std::string> text{};   // raw bytes, offered as UTF8_STRING
    std::optional<Bytes> png{};
    std::optional<Bytes> bmp{};
    bool secret = false;                 // offers the password manager's hint "secret"
    std::optional<std::string> owner{};  // the owner application's name
    std::vector<std::string> extra_targets{};
};

enum class FakeOperation { Wait, Formats, ReadText, ReadPng, ReadBmp, WriteText, WritePng };

class FakeClipboard final : public Clipboard {
public:
    using Duration = std::chrono::milliseconds;

    // Replaces the content now: bumps the sequence number and queues a notification.
    void copy(FakeContent content);
    // The same at a time of the virtual clock, counted from its start.
    void copy_at(Duration at, FakeContent content);
    // Runs an action of the test when the virtual clock reaches the time.
    void at(Duration at, std::function<void(FakeClipboard&)> action);
    // Answers of the next sequence_number() calls, before the real counter again.
    void script_sequence_numbers(std::vector<std::uint32_t> numbers);
    void set_foreground(WindowId window, std::optional<std::string> name);
    // The next `times` calls of the operation fail with the error.
    void fail_next(FakeOperation operation, Error error, int times = 1);
    // Waits for changes in real time (up to the time-out) instead of virtually.
    void use_real_waits(bool real);

    Duration elapsed() const;
    std::vector<Duration> pauses() const;
    int calls(FakeOperation operation) const;
    int foreground_name_lookups() const;
    std::vector<std::string> written_texts() const;
    std::vector<Bytes> written_pngs() const;
    const FakeContent& content() const { return m_content; }

    std::uint32_t sequence_number() override;
    Result<ChangeWait> wait_for_change(std::chrono::milliseconds timeout) override;
    Result<ClipboardFormats> available_formats() override;
    Result<std::string> read_text(const ClipboardFormats& formats) override;
    Result<Bytes> read_image(const ClipboardFormats& formats, ImageFormat format) override;
    std::optional<std::string> owner_app_name() override;
    WindowId foreground_window() override;
    std::optional<std::string> foreground_app_name(WindowId window) override;
    Status write_text(std::string_view utf8) override;
    Status write_png(Bytes png) override;
    void pause(std::chrono::milliseconds duration) override;
    std::chrono::steady_clock::time_point now() override;
    void close() override;

private:
    struct Scheduled {
        Duration at;
        std::function<void(FakeClipboard&)> action;
    };

    void replace_content(FakeContent content);
    void advance_to(Duration time);
    std::optional<Error> take_failure(FakeOperation operation);

    mutable std::recursive_mutex m_mutex;
    std::condition_variable_any m_wake;
    FakeContent m_content;
    std::uint32_t m_sequence = 1;
    std::deque<std::uint32_t> m_scripted_sequence;
    std::uint64_t m_pending = 0;
    bool m_closed = false;
    bool m_real_waits = false;
    Duration m_elapsed{0};
    std::vector<Duration> m_pauses;
    std::vector<Scheduled> m_schedule;
    std::map<FakeOperation, std::deque<Error>> m_failures;
    std::map<FakeOperation, int> m_calls;
    WindowId m_foreground = 0;
    std::map<WindowId, std::optional<std::string>> m_window_names;
    int m_foreground_lookups = 0;
    std::vector<std::string> m_written_texts;
    std::vector<Bytes> m_written_pngs;
};

}
