#pragma once
// The reading side: a second connection that asks the CLIPBOARD owner for its
// targets and converts them into a property of our own window, with a
// time-out for the owner's answer and for every INCR chunk.
#include <array>
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/clipboard.hpp"
#include "platform/linux/x11_clipboard_xlib.hpp"

namespace corvanta::platform::x11 {

struct ReaderOptions {
    std::string display;
    std::chrono::milliseconds conversion_timeout{1000};
    std::chrono::milliseconds incr_chunk_timeout{1000};
    std::size_t max_read_bytes = 256u << 20;
};

// Not thread-safe: the caller serialises the calls.
class ClipboardReader {
public:
    static Result<std::unique_ptr<ClipboardReader>> open(ReaderOptions options);

    Result<ClipboardFormats> formats();
    Result<std::string> read_text(const ClipboardFormats& formats);
    Result<Bytes> read_image(const ClipboardFormats& formats, ImageFormat format);

    Display* display() const { return m_display.get(); }
    const Atoms& atoms() const { return m_atoms; }
    Window owner() const;
    bool lost() const { return display_lost(m_display.get()); }

private:
    ClipboardReader(ReaderOptions options, DisplayHandle display);
    Result<Property> convert(Atom target);
    Result<Property> convert_into(Atom target, Atom property);
    Result<Property> read_incr(Atom property);
    void discard_events();
    std::vector<std::string> names_of(const std::vector<unsigned long>& atoms);

    ReaderOptions m_options;
    DisplayHandle m_display;
    Atoms m_atoms{};
    Window m_window = None;
    // Conversions land in one of these properties. After an abandoned one the
    // next is used, so a late or still running answer cannot mix into later reads.
    std::array<Atom, 4> m_properties{};
    std::size_t m_property_index = 0;
    std::map<Atom, std::string> m_names;  // atoms never change their name on one server
};

// Decodes ISO Latin-1 (the STRING target) to UTF-8.
std::string latin1_to_utf8(std::string_view text);

}
