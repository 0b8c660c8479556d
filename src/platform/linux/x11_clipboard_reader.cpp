/*
 * Fetches the clipboard content of whichever client owns it. formats() lists the owner's targets
 * and reads the secret hint; its result then steers read_text and read_image. They all go through
 * convert(), which clears old events, asks the owner to write into one of our properties, waits
 * for the reply and, if the value is of type INCR, collects it in chunks. A refusal lets read_text
 * try another target, while a time-out or lost connection ends the call.
 */
#include "platform/linux/x11_clipboard_reader.hpp"

namespace corvanta::platform::x11 {

using Clock = std::chrono::steady_clock;

namespace {

// Here the atom field of AwaitedProperty holds the target, not a property: a refusal arrives with
// property None, so matching on the property would miss it.
Bool is_selection_notify(Display*, XEvent* event, XPointer argument)
{
    auto* awaited = reinterpret_cast<AwaitedProperty*>(argument);
    return event->type == SelectionNotify && event->xselection.requestor == awaited->window &&
           event->xselection.target == awaited->atom;
}

// Errors are told apart by their text: a refusal starts with what clipboard_error yields for
// Refused and an empty message, so the wording built there is part of this test.
bool is_refusal(const Error& error)
{
    return error.message.starts_with(clipboard_error(ClipboardErrorCode::Refused, "").message);
}

Error no_answer(Display* display, std::string_view what)
{
    if (display_lost(display))
        return clipboard_error(ClipboardErrorCode::ConnectionLost, "The connection to the X server was lost");
    return clipboard_error(ClipboardErrorCode::TimedOut, what);
}

}

Result<std::unique_ptr<ClipboardReader>> ClipboardReader::open(ReaderOptions options)
{
    auto display = TRY(open_display(options.display));
    return std::unique_ptr<ClipboardReader>(new ClipboardReader(std::move(options), std::move(display)));
}

ClipboardReader::ClipboardReader(ReaderOptions options, DisplayHandle display)
    : m_options(std::move(options)), m_display(std::move(display))
{
    m_atoms = intern_atoms(m_display.get());
    const char* names[] = {"CORVANTA_TRANSFER_0", "CORVANTA_TRANSFER_1", "CORVANTA_TRANSFER_2", "CORVANTA_TRANSFER_3"};
    XInternAtoms(m_display.get(), const_cast<char**>(names), 4, False, m_properties.data());
    m_window = create_plain_window(m_display.get(), PropertyChangeMask);
    XSync(m_display.get(), False);
}

Window ClipboardReader::owner() const
{
    return XGetSelectionOwner(m_display.get(), m_atoms.clipboard);
}

// Answers and property changes left over from an earlier, abandoned conversion.
void ClipboardReader::discard_events()
{
    Display* display = m_display.get();
    while (!display_lost(display) && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

Result<Property> ClipboardReader::convert(Atom target)
{
    discard_events();
    auto result = convert_into(target, m_properties[m_property_index]);
    // A refusal is a finished exchange, so the property can be used again. After other failures
    // the owner may still write to it, and the next conversion moves on, from index 3 back to (3 +
    // 1) % 4 = 0.
    if (!result && !is_refusal(result.error()))
        m_property_index = (m_property_index + 1) % m_properties.size();
    return result;
}

Result<Property> ClipboardReader::convert_into(Atom target, Atom property)
{
    Display* display = m_display.get();
    // Removes a leftover value, so that data found after the reply was not there before the
    // request.
    XDeleteProperty(display, m_window, property);
    XConvertSelection(display, m_atoms.clipboard, target, property, m_window, CurrentTime);
    XEvent event;
    AwaitedProperty awaited{m_window, target};
    if (!wait_for_event(display, event, is_selection_notify, reinterpret_cast<XPointer>(&awaited),
                        Clock::now() + m_options.conversion_timeout))
        return fail(no_answer(display, "The clipboard owner did not answer in time"));
    if (event.xselection.property == None)
        return fail(clipboard_error(ClipboardErrorCode::Refused, "The clipboard owner refused the conversion"));
    auto data = TRY(read_property(display, m_window, event.xselection.property, true, m_options.max_read_bytes));
    if (!data)
        return fail(clipboard_error(ClipboardErrorCode::Refused, "The clipboard owner sent no data"));
    if (data->type == m_atoms.incr)
        return read_incr(event.xselection.property);
    return std::move(*data);
}

// Deleting the INCR property asked for the first chunk; each chunk is taken
// (and deleted) when it arrives, until an empty one ends the transfer.
Result<Property> ClipboardReader::read_incr(Atom property)
{
    Display* display = m_display.get();
    Property whole;
    whole.format = 8;
    AwaitedProperty awaited{m_window, property};
    for (;;) {
        XEvent event;
        if (!wait_for_event(display, event, is_new_property_value, reinterpret_cast<XPointer>(&awaited),
                            Clock::now() + m_options.incr_chunk_timeout))
            return fail(no_answer(display, "The clipboard owner stopped sending data"));
        // Cannot wrap below zero: read_property fails for a chunk larger than the room left, so
        // whole stays within max_read_bytes.
        std::size_t room = m_options.max_read_bytes - whole.bytes.size();
        auto chunk = TRY(read_property(display, m_window, property, true, room));
        // The INCR marker itself raised a new-value event that can still be queued here, so the
        // first wait may end with the property already deleted or with the first chunk in place.
        // In the second case that chunk's own event later finds nothing. A missing property
        // therefore means wait again, not the end.
        if (!chunk)
            continue;
        if (chunk->size() == 0)
            return whole;
        whole.type = chunk->type;
        whole.bytes += chunk->bytes;
    }
}

std::vector<std::string> ClipboardReader::names_of(const std::vector<unsigned long>& atoms)
{
    std::vector<Atom> unknown;
    // Only atoms without a cached name are asked for. One whose name cannot be fetched is left out
    // of the result, which can thus be shorter than the input.
    for (Atom atom : atoms)
        if (!m_names.contains(atom))
            unknown.push_back(atom);
    auto names = atom_names(m_display.get(), unknown);
    for (std::size_t i = 0; i < unknown.size(); ++i)
        if (!names[i].empty())
            m_names[unknown[i]] = names[i];
    std::vector<std::string> result;
    for (Atom atom : atoms)
        if (auto found = m_names.find(atom); found != m_names.end())
            result.push_back(found->second);
    return result;
}

Result<ClipboardFormats> ClipboardReader::formats()
{
    ClipboardFormats formats;
    if (owner() == None)
        return formats;
    auto targets = TRY(convert(m_atoms.targets));
    if (targets.format != 32)
        return fail(clipboard_error(ClipboardErrorCode::Invalid, "The clipboard owner sent a malformed target list"));
    formats.targets = names_of(targets.items);
    // The hint goes first: nothing of a secret content may be read.
    if (formats.offers(clipboard_secret_hint_target)) {
        // TRY makes a failed hint conversion, even a refusal, fail the whole call, so marked
        // content is not reported as ordinary.
        auto hint = TRY(convert(m_atoms.secret_hint));
        std::string_view value = hint.bytes;
        while (!value.empty() && value.back() == '\0')
            value.remove_suffix(1);
        formats.secret = value == "secret";
    }
    return formats;
}

Result<std::string> ClipboardReader::read_text(const ClipboardFormats& formats)
{
    // Each entry must be the atom of the name at the same index in clipboard_text_targets, whose
    // order is the order of preference.
    const Atom atoms[] = {m_atoms.utf8_string, m_atoms.text_plain_utf8, XA_STRING};
    std::optional<Error> last_error;
    for (std::size_t i = 0; i < clipboard_text_targets.size(); ++i) {
        if (!formats.offers(clipboard_text_targets[i]))
            continue;
        auto text = convert(atoms[i]);
        if (!text) {
            // An owner that did not answer will not answer the next target either.
            if (!is_refusal(text.error()))
                return fail(text.error());
            last_error = text.error();
            continue;
        }
        return atoms[i] == XA_STRING ? latin1_to_utf8(text->bytes) : std::move(text->bytes);
    }
    if (last_error)
        return fail(*last_error);
    return fail(clipboard_error(ClipboardErrorCode::NotOffered, "The clipboard holds no text"));
}

Result<Bytes> ClipboardReader::read_image(const ClipboardFormats& formats, ImageFormat format)
{
    bool png = format == ImageFormat::Png;
    if (!formats.has_image(format))
        return fail(clipboard_error(ClipboardErrorCode::NotOffered,
                                    png ? "The clipboard holds no PNG image" : "The clipboard holds no BMP image"));
    auto image = TRY(convert(png ? m_atoms.image_png : m_atoms.image_bmp));
    return Bytes(image.bytes.begin(), image.bytes.end());
}

std::string latin1_to_utf8(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up become two: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
        if (byte < 0x80) {
            result += c;
        } else {
            result += static_cast<char>(0xC0 | (byte >> 6));
            result += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return result;
}

}
