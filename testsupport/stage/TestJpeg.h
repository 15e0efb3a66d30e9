#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Stage::Testing
{

// The sample byte at `index` of scanline `row` (index counts samples, components interleaved).
using JpegSampleFill = std::function<std::uint8_t(std::size_t index, unsigned row)>;

struct JpegShape
{
    int Width = 8;
    int Height = 8;
    int Components = 3; // 1: grey, 3: colour
    bool Progressive = false;
    int Quality = 90;
    JpegSampleFill Fill; // empty: the first component 200, the others 40
};

// A JPEG file made by libjpeg itself.
std::vector<std::uint8_t> MakeJpeg(const JpegShape& shape);

} // namespace Stage::Testing
