// The tray's three pictures in 128 x 128 RGBA: the program's icon, and for a
// notification its clipboard (board, paper, clip) drawn plain white or black
// with a red dot.
#include "app_icon/app_icon.hpp"
#include "tray/tray_service.hpp"

#include <array>
#include <cmath>

namespace corvanta::tray {

namespace {

// Width and height in pixels. The coordinates in draw are fixed numbers for this size and do not
// scale with it.
constexpr std::uint32_t SIZE = 128;
using Colour = std::array<std::uint8_t, 4>;

struct Canvas {
    // Rows from top to bottom, four bytes a pixel, all zero at first and so fully transparent.
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(SIZE * SIZE * 4, 0);

    void fill_rounded(int left, int top, int right, int bottom, int radius, Colour colour)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                // Distance past the corner's centre line, 0 between the corners. With left 20,
                // right 108 and radius 12, x = 20 and x = 107 both give 11, so the sides match and
                // right and bottom are exclusive. The corner pixel has 121 + 121 = 242, more than
                // 144, and is left out.
                int dx = std::max({ left + radius - x - 1, 0, x - (right - radius) });
                int dy = std::max({ top + radius - y - 1, 0, y - (bottom - radius) });
                if (dx * dx + dy * dy <= radius * radius)
                    put(x, y, colour);
            }
    }

    void fill_circle(int cx, int cy, int radius, Colour colour)
    {
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
                    put(x, y, colour);
    }

    void put(int x, int y, Colour colour)
    {
        if (x < 0 || y < 0 || x >= int(SIZE) || y >= int(SIZE))
            return;
        // Replaces the pixel, alpha included, without blending: a transparent colour erases what
        // was drawn before.
        std::copy(colour.begin(), colour.end(), pixels.begin() + (y * SIZE + x) * 4);
    }
};

// Paints from back to front, so the order of the calls matters. A transparent paper cuts a hole in
// the board, and the text lines, in the board's colour, then stand inside that hole.
std::vector<std::uint8_t> draw(Colour board, Colour paper, Colour clip, bool dot)
{
    Canvas canvas;
    canvas.fill_rounded(20, 14, 108, 122, 12, board);
    canvas.fill_rounded(32, 30, 96, 110, 4, paper);
    canvas.fill_rounded(44, 6, 84, 28, 6, clip);
    // The lines begin at y = 46, 60, 74 and 88, each 6 pixels high; the last one ends at x = 70
    // instead of 86.
    for (int line = 0; line < 4; ++line)
        canvas.fill_rounded(42, 46 + line * 14, line == 3 ? 70 : 86, 52 + line * 14, 2, board);
    if (dot)
        canvas.fill_circle(104, 22, 18, { 0xE5, 0x39, 0x35, 0xFF });
    return canvas.pixels;
}

}

tray_icon::Icon tray_image(TrayImage image)
{
    constexpr Colour none { 0, 0, 0, 0 }, white { 0xFF, 0xFF, 0xFF, 0xFF }, black { 0x11, 0x11, 0x11, 0xFF };
    std::vector<std::uint8_t> pixels;
    switch (image) {
    case TrayImage::Default:
        // The drawn clipboard below is the fallback for when no icon comes back at this size.
        if (auto icon = app_icon::rgba(SIZE))
            return *tray_icon::icon_from_rgba(std::move(icon->pixels), SIZE, SIZE).icon;
        pixels = draw({ 0x2A, 0x6F, 0x97, 0xFF }, { 0xF4, 0xF7, 0xFA, 0xFF }, { 0x40, 0x4B, 0x55, 0xFF }, false);
        break;
    case TrayImage::NotificationDark:
        pixels = draw(white, none, white, true);
        break;
    case TrayImage::NotificationLight:
        pixels = draw(black, none, black, true);
        break;
    }
    return *tray_icon::icon_from_rgba(std::move(pixels), SIZE, SIZE).icon;
}

}
