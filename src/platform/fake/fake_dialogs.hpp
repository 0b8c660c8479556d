#pragma once
// Dialogs for tests: each dialog answers as scripted, on the calling thread,
// and records what it was asked.
#include "platform/dialogs.hpp"

#include <mutex>

namespace corvanta::platform {

class FakeDialogs : public Dialogs {
public:
    enum class SaveAnswer { Path, Cancel, Drop };

    // The next dialogs answer this path (or cancel, or go away unanswered).
    void answer_save_with(std::filesystem::path path);
    void cancel_saves();
    void drop_saves();
    // Work for the main thread is dropped unrun when set.
    void drop_main_work(bool drop);
    // Both calls fail with this text while it is set.
    void fail_with(std::string text);

    std::vector<SaveFileOptions> save_requests() const;

    // Messages answer OK (or Cancel) until changed; open dialogs answer these
    // paths, or cancel when none are set.
    void answer_messages(bool ok);
    void answer_open_with(std::vector<std::filesystem::path> paths);
    std::vector<MessageOptions> message_requests() const;
    std::vector<OpenOptions> open_requests() const;

    Status save_file(SaveFileOptions options, SavePathFn answer) override;
    Status message(MessageOptions options, MessageAnswerFn answer) override;
    Status open(OpenOptions options, OpenPathsFn answer) override;
    Status run_on_main(std::function<void()> work) override;
    void cancel_open() override { }

private:
    // Records what a dialog was asked and copies its scripted answer, under
    // the lock; fails while a failure is set.
    template<typename Options, typename Read>
    auto record(std::vector<Options>& requests, Options options, Read read_answer) -> Result<decltype(read_answer())>;

    mutable std::mutex m_mutex;
    SaveAnswer m_answer = SaveAnswer::Cancel;
    std::filesystem::path m_path;
    bool m_drop_work = false;
    std::string m_failure;
    std::vector<SaveFileOptions> m_requests;
    bool m_message_ok = true;
    std::vector<std::filesystem::path> m_open_paths;
    std::vector<MessageOptions> m_messages;
    std::vector<OpenOptions> m_opens;
};

}
