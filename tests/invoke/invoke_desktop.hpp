#pragma once
// The desktop corvanta-invoke gives the commands: a clipboard, a keyboard, an
// opener and a save dialog that do nothing real but write down what they were
// asked, in order. After each request the tool prints that record as event
// lines named "fake:...", so command cases can check what was written, typed,
// waited, opened and saved.
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "commands/services.hpp"

namespace corvanta::invoke {

// What the fakes did since the last take(), oldest first.
class Journal {
public:
    void add(const std::string& event, nlohmann::json payload);
    // Key events and waits that follow one another share one "fake:keys" line.
    void add_key_step(std::string step);
    std::vector<nlohmann::json> take();

private:
    std::mutex m_mutex;
    std::vector<nlohmann::json> m_lines;
};

// The fakes, all writing to one journal.
struct FakeDesktop {
    std::shared_ptr<platform::Opener> opener;
    // Answers $CORVANTA_INVOKE_SAVE_TO when it is set, else it is cancelled.
    std::shared_ptr<history_service::SaveFileDialog> save_file;
    std::shared_ptr<clipboard::ClipboardService> clipboard;
    std::shared_ptr<platform::KeyInjector> keys;
    std::shared_ptr<platform::Sleeper> paste_waits;

    // Fills the services' clipboard, keys and paste waits.
    void install(commands::Services& services) const;
};

FakeDesktop make_fake_desktop(const std::shared_ptr<Journal>& journal);

}
