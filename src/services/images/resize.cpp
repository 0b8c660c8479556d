/*
 * Resizes images by blending weighted neighbours, first along rows and then along columns.
 * make_taps works out which inputs feed each output position and with what weights; resample
 * applies them for one axis, and resample_both chains the two passes. Levels stay floating point
 * between passes, and the RGBA version rounds to bytes once at the end. to_grey and fit_inside
 * prepare inputs and target sizes for callers.
 */
#include "services/images/resize.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvanta::images {

namespace {

double sinc(double x)
{
    // The limit at zero, where the formula below would divide 0 by 0.
    if (x == 0.0)
        return 1.0;
    double a = x * std::numbers::pi;
    return std::sin(a) / a;
}

double kernel(Filter filter, double x)
{
    x = std::fabs(x);
    if (filter == Filter::Triangle)
        return x < 1.0 ? 1.0 - x : 0.0;
    // A sinc faded out by a wider sinc that reaches zero at 3. It dips below zero between 1 and 2,
    // so blended levels can overshoot.
    return x < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0;
}

double support(Filter filter) { return filter == Filter::Triangle ? 1.0 : 3.0; }

// For each output position along one axis: the first input index and the
// normalised weights of the inputs it blends.
struct Taps {
    // weights[i][k] belongs to input first[i] + k; both vectors have one entry per output
    // position.
    std::vector<std::uint32_t> first;
    std::vector<std::vector<float>> weights;
};

Taps make_taps(std::uint32_t in, std::uint32_t out, Filter filter)
{
    Taps taps;
    double ratio = static_cast<double>(in) / out;
    // Shrinking widens the kernel so that the inputs in between are blended too; enlarging leaves
    // it at its natural width.
    double scale = std::max(ratio, 1.0);
    double reach = support(filter) * scale;
    for (std::uint32_t position = 0; position < out; ++position) {
        // Pixel centres lie at half positions. Shrinking 4 to 2 with Triangle gives ratio 2, reach
        // 2 and center 1 for position 0: the range -1..3 is clamped to 0..3, with raw weights
        // 0.75, 0.75 and 0.25.
        double center = (position + 0.5) * ratio;
        auto left = static_cast<std::int64_t>(std::floor(center - reach));
        auto right = static_cast<std::int64_t>(std::ceil(center + reach));
        left = std::clamp<std::int64_t>(left, 0, in - 1);
        // Keeps at least one input in the range, and `right` is exclusive.
        right = std::clamp<std::int64_t>(right, left + 1, in);
        std::vector<float> weights;
        double sum = 0.0;
        for (std::int64_t index = left; index < right; ++index) {
            double weight = kernel(filter, (index + 0.5 - center) / scale);
            weights.push_back(static_cast<float>(weight));
            sum += weight;
        }
        // Dividing by the sum makes the weights add up to 1, so brightness holds at the borders,
        // where part of the kernel is cut off. The weights above become about 0.43, 0.43 and 0.14.
        for (auto& weight : weights)
            weight = sum != 0.0 ? static_cast<float>(weight / sum) : 0.0f;
        taps.first.push_back(static_cast<std::uint32_t>(left));
        taps.weights.push_back(std::move(weights));
    }
    return taps;
}

// One pass along rows (horizontal) or columns (vertical) over `channels` floats per pixel.
std::vector<float> resample(const std::vector<float>& in, std::uint32_t width, std::uint32_t height, int channels,
    std::uint32_t out_size, bool horizontal, Filter filter)
{
    std::uint32_t in_size = horizontal ? width : height;
    std::uint32_t lines = horizontal ? height : width;
    auto taps = make_taps(in_size, out_size, filter);
    std::uint32_t out_width = horizontal ? out_size : width;
    // Starts at zero, as the loops below add into it.
    std::vector<float> out(static_cast<std::size_t>(out_width) * (horizontal ? height : out_size) * channels);
    for (std::uint32_t line = 0; line < lines; ++line) {
        for (std::uint32_t position = 0; position < out_size; ++position) {
            const auto& weights = taps.weights[position];
            std::uint32_t x = horizontal ? position : line, y = horizontal ? line : position;
            float* target = &out[(static_cast<std::size_t>(y) * out_width + x) * channels];
            for (std::size_t tap = 0; tap < weights.size(); ++tap) {
                std::uint32_t source = taps.first[position] + static_cast<std::uint32_t>(tap);
                std::uint32_t sx = horizontal ? source : line, sy = horizontal ? line : source;
                const float* from = &in[(static_cast<std::size_t>(sy) * width + sx) * channels];
                for (int channel = 0; channel < channels; ++channel)
                    target[channel] += weights[tap] * from[channel];
            }
        }
    }
    return out;
}

std::vector<float> resample_both(std::vector<float> levels, std::uint32_t width, std::uint32_t height, int channels,
    std::uint32_t out_width, std::uint32_t out_height, Filter filter)
{
    auto wide = resample(levels, width, height, channels, out_width, true, filter);
    // The rows already have their new length, so out_width is now the input width.
    return resample(wide, out_width, height, channels, out_height, false, filter);
}

}

RgbaImage resize(const RgbaImage& image, std::uint32_t width, std::uint32_t height, Filter filter)
{
    std::vector<float> levels(image.pixels.begin(), image.pixels.begin() + static_cast<std::ptrdiff_t>(image.width) * image.height * 4);
    auto out = resample_both(std::move(levels), image.width, image.height, 4, width, height, filter);
    RgbaImage result { width, height, Bytes(out.size()) };
    // Lanczos3 overshoot can leave 0..255, and without the clamp the cast to a byte would wrap.
    std::transform(out.begin(), out.end(), result.pixels.begin(),
        [](float level) { return static_cast<std::uint8_t>(std::clamp(std::lround(level), 0L, 255L)); });
    return result;
}

GreyImage resize(const GreyImage& image, std::uint32_t width, std::uint32_t height, Filter filter)
{
    // Levels are neither rounded nor clamped here, so small differences survive for the hash.
    return { width, height, resample_both(image.levels, image.width, image.height, 1, width, height, filter) };
}

GreyImage to_grey(const RgbaImage& image)
{
    GreyImage grey { image.width, image.height, {} };
    std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    grey.levels.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        const std::uint8_t* pixel = &image.pixels[index * 4];
        // The weights add up to 1, so white stays 255; pure red gives 54.213, rounded to 54.
        grey.levels.push_back(std::round(0.2126f * pixel[0] + 0.7152f * pixel[1] + 0.0722f * pixel[2]));
    }
    return grey;
}

ImageSize fit_inside(std::uint32_t width, std::uint32_t height, std::uint32_t box)
{
    // Also enlarges: 50 x 25 in a box of 100 becomes 100 x 50. With 4000 x 10 the factor is 0.025,
    // and the height of 0.25 is raised to 1.
    double factor = std::min(static_cast<double>(box) / width, static_cast<double>(box) / height);
    auto side = [factor](std::uint32_t length) {
        return static_cast<std::uint32_t>(std::max(1.0, std::round(length * factor)));
    };
    return { side(width), side(height) };
}

}
