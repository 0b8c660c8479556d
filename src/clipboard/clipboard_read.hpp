#pragma once
// Reading one clipboard change: settling until the clipboard stops changing,
// collecting the source applications on the way, then reading the text or,
// without text, the image; retried when the clipboard changes under the read.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

#include "clipboard/source_apps.hpp"
#include "platform/clipboard.hpp"
#include "services/images/image.hpp"

namespace corvanta::clipboard {

inline constexpr std::chrono::milliseconds settle_pause { 10 };
inline constexpr int settle_polls = 50;
inline constexpr int settle_quiet_polls = 5;
inline constexpr int read_attempts = 3;

struct CapturedContent {
    enum class Kind { Nothing, Text, EncodedImage, Image, Secret };
    Kind kind = Kind::Nothing;
    std::string text;
    images::Bytes encoded;
    images::RgbaImage image;
    platform::ClipboardFormats formats;  // of the attempt that read it
};

struct ReadState {
    std::uint32_t current = 0;
    SourceAppCandidates apps;
    ForegroundAppCache cache;
};

enum class ImageCapture { Enabled, Disabled };

// Steps of one change from the settling to the last attempt.
CapturedContent read_change(platform::Clipboard& clipboard, ReadState& state, std::mutex& read_lock, ImageCapture images);

// Turns encoded image bytes into pixels, retrying once through the BMP form
// when the clipboard has not changed; Nothing when both fail.
void decode_captured_image(platform::Clipboard& clipboard, ReadState& state, CapturedContent& content);

}
