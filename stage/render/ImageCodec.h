#pragma once

#include "stage/math/Color32.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Stage
{

// PNG (libpng) and JPEG (libjpeg-turbo) decoding for textures. Pixels come out bottom row first, as
// textures store them. The size in the header is checked before any pixel memory is allocated; a
// damaged file (including a JPEG that the decoder would patch up with a warning) is refused.
struct ImageCodec
{
    static constexpr int MaxDimension = 4096;
    static constexpr std::size_t MaxInputBytes = 16u * 1024u * 1024u;

    struct Image
    {
        int Width = 0;
        int Height = 0;
        std::vector<Color32> Pixels;
    };

    // Reads the size without decoding; false (with the reason) for inputs that Decode would refuse.
    [[nodiscard]] static bool Probe(std::span<const std::uint8_t> bytes, int& width, int& height, std::string& error);
    // Decodes PNG or JPEG, refusing images above 4096 x 4096 and inputs above 16 MiB.
    [[nodiscard]] static bool Decode(std::span<const std::uint8_t> bytes, Image& image, std::string& error);
    // PNG of the pixels (bottom row first, width * height of them); empty when the sizes disagree.
    static std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels);
};

} // namespace Stage
