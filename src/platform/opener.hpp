#pragma once
// Hands files, folders and addresses to the desktop's default handlers, and
// starts applications described by .desktop files. Deciding what a path is
// (and starting plain executables) is the caller's business.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/result.hpp"

namespace corvanta::platform {

class Opener {
public:
    virtual ~Opener() = default;

    // A URI (file://, https://, mailto:, ...) opened by its default handler.
    virtual Status open_uri(const std::string& uri) = 0;

    // The application a .desktop file describes, started without arguments.
    virtual Status launch_desktop_file(const std::filesystem::path& file) = 0;

    // Makes the application a .desktop file describes the current user's
    // default handler of a MIME type (e.g. "x-scheme-handler/<scheme>").
    virtual Status set_default_handler(const std::filesystem::path& desktop_file, const std::string& mime_type) = 0;
};

// The GIO implementation (platform/linux), for the desktop session.
std::unique_ptr<Opener> make_desktop_opener();

// The in-process fake (platform/fake): records every request and fails them
// with m_failure when it is set.
class FakeOpener : public Opener {
public:
    Status open_uri(const std::string& uri) override;
    Status launch_desktop_file(const std::filesystem::path& file) override;
    Status set_default_handler(const std::filesystem::path& desktop_file, const std::string& mime_type) override;

    std::vector<std::string> m_opened_uris;
    std::vector<std::pair<std::filesystem::path, std::string>> m_default_handlers;
    std::vector<std::filesystem::path> m_launched_files;
    std::string m_failure;
};

}
