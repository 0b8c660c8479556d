#pragma once
// Our ID3v2 reader (versions 2.2, 2.3 and 2.4), for tags at the start of the
// bytes or in the "ID3 " chunk of a WAVE (RIFF) or AIFF (FORM) file. It reads
// untrusted bytes: every size is checked against what is there, and a tag cut
// short by the end of the bytes fails rather than yielding part of a tag.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/result.hpp"

namespace corvanta::id3 {

struct Frame {
    std::string id;                   // four characters; v2.2 ids mapped to their v2.3 names
    std::optional<std::string> text;  // UTF-8, for text frames that decoded; values joined by "/"
};

struct Tag {
    int version = 0;  // 2, 3 or 4
    std::vector<Frame> frames;  // in tag order

    // The first frame with the id, whatever its content.
    const Frame* first(std::string_view id) const;
};

// `length` bytes from `offset`, or nothing when fewer are there.
using ReadAt = std::function<std::optional<std::string>(std::uint64_t offset, std::size_t length)>;

// The tag at offset 0, or in the container that starts there.
Result<Tag> read_tag(const ReadAt& read);
Result<Tag> read_tag(std::string_view bytes);

}
