#pragma once
// Dialogs for tests: each save dialog answers as scripted, on the calling
// thread, and records what it was asked.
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

    Status save_file(SaveFileOptions options, SavePathFn answer) override;
    Status run_on_main(std::function<void()> work) override;

private:
    mutable std::mutex m_mutex;
    SaveAnswer m_answer = SaveAnswer::Cancel;
    std::filesystem::path m_path;
    bool m_drop_work = false;
    std::string m_failure;
    std::vector<SaveFileOptions> m_requests;
};

}
