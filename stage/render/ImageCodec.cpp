#include "stage/render/ImageCodec.h"

#include <climits>
#include <cstring>

// NOLINTBEGIN(readability-identifier-naming): stb's configuration macros
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_ASSERT(x) ((void)0)
#include <stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
// NOLINTEND(readability-identifier-naming)

namespace Stage
{

bool ImageCodec::Probe(std::span<const std::uint8_t> bytes, int& width, int& height, std::string& error)
{
    width = 0;
    height = 0;
    if (bytes.empty())
    {
        error = "empty image";
        return false;
    }
    if (bytes.size() > MaxInputBytes)
    {
        error = "image input larger than 16 MiB";
        return false;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) == 0)
    {
        error = std::string("not a PNG or JPEG image (") + stbi_failure_reason() + ")";
        return false;
    }
    if (w <= 0 || h <= 0 || w > MaxDimension || h > MaxDimension)
    {
        error = "image size " + std::to_string(w) + " x " + std::to_string(h) + " outside 1..4096";
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool ImageCodec::Decode(std::span<const std::uint8_t> bytes, Image& image, std::string& error)
{
    int w = 0;
    int h = 0;
    if (!Probe(bytes, w, h, error))
    {
        return false;
    }
    int channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (data == nullptr)
    {
        error = std::string("image decode failed (") + stbi_failure_reason() + ")";
        return false;
    }
    image.Width = w;
    image.Height = h;
    image.Pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // The decoder gives the top row first; textures keep the bottom row first.
    for (int row = 0; row < h; ++row)
    {
        const stbi_uc* src = data + static_cast<std::size_t>(h - 1 - row) * static_cast<std::size_t>(w) * 4;
        Color32* dst = image.Pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
        for (int col = 0; col < w; ++col)
        {
            dst[col] = Color32{src[col * 4], src[col * 4 + 1], src[col * 4 + 2], src[col * 4 + 3]};
        }
    }
    stbi_image_free(data);
    return true;
}

std::vector<std::uint8_t> ImageCodec::EncodePng(int width, int height, std::span<const Color32> pixels)
{
    if (width <= 0 || height <= 0 || width > MaxDimension || height > MaxDimension ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    {
        return {};
    }
    // The writer wants the top row first.
    std::vector<std::uint8_t> rgba(pixels.size() * 4);
    for (int row = 0; row < height; ++row)
    {
        const Color32* src =
            pixels.data() + static_cast<std::size_t>(height - 1 - row) * static_cast<std::size_t>(width);
        std::uint8_t* dst = rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4;
        for (int col = 0; col < width; ++col)
        {
            dst[col * 4] = src[col].r;
            dst[col * 4 + 1] = src[col].g;
            dst[col * 4 + 2] = src[col].b;
            dst[col * 4 + 3] = src[col].a;
        }
    }
    std::vector<std::uint8_t> out;
    auto append = [](void* context, void* data, int size)
    {
        auto* target = static_cast<std::vector<std::uint8_t>*>(context);
        auto* bytes = static_cast<const std::uint8_t*>(data);
        target->insert(target->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4) == 0)
    {
        return {};
    }
    return out;
}

} // namespace Stage
