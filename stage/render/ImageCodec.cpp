/*
 * Decodes PNG and JPEG bytes into bottom-up RGBA pixels and encodes such pixels as PNG. Input
 * passes through CheckInput, which picks the format from the leading bytes, then the header is
 * read and CheckSize runs before pixel memory is allocated. PngReader and JpegReader own the
 * library state and release it on every return path. The two libraries report errors differently:
 * libpng returns zero, while libjpeg jumps back into RunJpeg.
 */
#include "stage/render/ImageCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace Stage
{

namespace
{

enum class Format
{
    Png,
    Jpeg,
};

// Chooses by content, since no file name or type is passed in. The length is tested before each
// signature comparison so that short inputs are not read past their end.
bool CheckInput(std::span<const std::uint8_t> bytes, Format& format, std::string& error)
{
    static constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.empty())
    {
        error = "empty image";
        return false;
    }
    if (bytes.size() > ImageCodec::MaxInputBytes)
    {
        error = "image input larger than 16 MiB";
        return false;
    }
    if (bytes.size() >= sizeof PngSignature && std::memcmp(bytes.data(), PngSignature, sizeof PngSignature) == 0)
    {
        format = Format::Png;
        return true;
    }
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
    {
        format = Format::Jpeg;
        return true;
    }
    error = "not a PNG or JPEG image";
    return false;
}

// Takes 64-bit values so that both libraries' unsigned header fields are compared before anything
// narrows them to int. 4096 passes and 4097 is refused.
bool CheckSize(std::uint64_t width, std::uint64_t height, std::string& error)
{
    if (width == 0 || height == 0 || width > ImageCodec::MaxDimension || height > ImageCodec::MaxDimension)
    {
        error = "image size " + std::to_string(width) + " x " + std::to_string(height) + " outside 1..4096";
        return false;
    }
    return true;
}

// ---- PNG (libpng's simplified interface: it keeps its own error handling) ----

struct PngReader
{
    png_image Image{};

    // libpng checks the version field on the first call, so it must be set before the header is
    // read.
    PngReader() { Image.version = PNG_IMAGE_VERSION; }
    ~PngReader() { png_image_free(&Image); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool Fail(const char* what, std::string& error) const
    {
        error = std::string(what) + " (" + Image.message + ")";
        return false;
    }
};

bool ProbePng(std::span<const std::uint8_t> bytes, PngReader& reader, std::string& error)
{
    if (png_image_begin_read_from_memory(&reader.Image, bytes.data(), bytes.size()) == 0)
    {
        return reader.Fail("unreadable PNG header", error);
    }
    return CheckSize(reader.Image.width, reader.Image.height, error);
}

bool DecodePng(std::span<const std::uint8_t> bytes, ImageCodec::Image& image, std::string& error)
{
    PngReader reader;
    if (!ProbePng(bytes, reader, error))
    {
        return false;
    }
    // Set after the header is read, because that step stores the file's own format here. Whatever
    // the file holds, libpng then converts to four 8-bit components, which matches the Color32
    // layout asserted below.
    reader.Image.format = PNG_FORMAT_RGBA;
    const auto width = static_cast<int>(reader.Image.width);
    const auto height = static_cast<int>(reader.Image.height);
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    static_assert(sizeof(Color32) == 4);
    // The stride counts components; negative stores the last row first, the order textures keep.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(reader.Image));
    if (png_image_finish_read(&reader.Image, nullptr, pixels.data(), stride, nullptr) == 0)
    {
        return reader.Fail("PNG decode failed", error);
    }
    // The result is filled in after the last step that can fail, so a refused file leaves the
    // caller's image as it was.
    image.Width = width;
    image.Height = height;
    image.Pixels = std::move(pixels);
    return true;
}

// ---- JPEG (libjpeg-turbo; its errors leave through longjmp back to the frame that set it) ----

// Progressive files can repeat scans without end, each one a pass over the whole image.
constexpr int MaxJpegScans = 256;

struct JpegErrors
{
    // Must stay the first member: libjpeg hands back a pointer to the manager, and the callbacks
    // cast it to JpegErrors to reach Jump and Message.
    jpeg_error_mgr Manager{};
    std::jmp_buf Jump{};
    char Message[JMSG_LENGTH_MAX] = {};
};

// libjpeg requires that this handler never returns. The message is formatted before the jump,
// while the error details are still in place, and RunJpeg reads it afterwards.
[[noreturn]] void JpegErrorExit(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    errors->Manager.format_message(info, errors->Message);
    std::longjmp(errors->Jump, 1);
}

// Corrupt data gives warnings and invented pixels; the client refuses such files instead.
void JpegMessage(j_common_ptr info, int level)
{
    // Warnings come with level -1 and are treated as errors; levels from 0 up are trace messages
    // and are dropped.
    if (level < 0)
    {
        JpegErrorExit(info);
    }
}

void JpegProgress(j_common_ptr info)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    // Scan 256 is still accepted and scan 257 stops the decode. No libjpeg error exists at this
    // point, so the message is written by hand.
    if (decompress->input_scan_number > MaxJpegScans)
    {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        std::snprintf(errors->Message, sizeof errors->Message, "more than %d scans", MaxJpegScans);
        std::longjmp(errors->Jump, 1);
    }
}

// Info points into Errors and, during a run, at Progress, so the object must stay where it was
// built; that is why copying is deleted. The destructor frees libjpeg's memory after success,
// refusal or a jump alike.
struct JpegReader
{
    jpeg_decompress_struct Info{};
    JpegErrors Errors;
    jpeg_progress_mgr Progress{};

    JpegReader()
    {
        Info.err = jpeg_std_error(&Errors.Manager);
        // Replaces the default handler, which would end the process.
        Errors.Manager.error_exit = JpegErrorExit;
        Errors.Manager.emit_message = JpegMessage;
        Progress.progress_monitor = JpegProgress;
    }
    ~JpegReader() { jpeg_destroy_decompress(&Info); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;
};

// Everything this touches after setjmp lives in `reader`, `rows` and `height` outside its frame, so a
// jump back leaves no object half-built and no local in an unknown state.
bool RunJpeg(JpegReader& reader, std::span<const std::uint8_t> bytes, bool decode, std::vector<std::uint8_t>& rows,
             std::uint64_t (&size)[2], std::string& error)
{
    // Returns 0 when first called and non-zero when a callback jumps back. It has to come before
    // every other libjpeg call, since any of them may raise an error and needs a live frame to
    // land in.
    if (setjmp(reader.Errors.Jump) != 0)
    {
        error = std::string("JPEG decode failed (") + reader.Errors.Message + ")";
        return false;
    }
    jpeg_create_decompress(&reader.Info);
    // Creating the decompressor clears the struct except for a few fields such as err, so the
    // progress hook has to be attached after it.
    reader.Info.progress = &reader.Progress;
    jpeg_mem_src(&reader.Info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&reader.Info, TRUE);
    size[0] = reader.Info.image_width;
    size[1] = reader.Info.image_height;
    if (!CheckSize(size[0], size[1], error))
    {
        return false;
    }
    if (!decode)
    {
        return true;
    }
    // Reading the header sets a default output colour space, so this override must follow it and
    // come before the decoder starts. JPEG has no alpha, and libjpeg-turbo fills that byte with
    // 255.
    reader.Info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&reader.Info);
    // The row buffer below is sized from the header's width and height at four bytes per pixel;
    // any other output layout would not fit those rows.
    if (reader.Info.output_width != size[0] || reader.Info.output_height != size[1] ||
        reader.Info.output_components != 4)
    {
        error = "JPEG decode failed (unexpected output layout)";
        return false;
    }
    rows.resize(static_cast<std::size_t>(size[0]) * static_cast<std::size_t>(size[1]) * 4);
    while (reader.Info.output_scanline < reader.Info.output_height)
    {
        // Top row first out of the decoder; stored bottom row first.
        const std::size_t target = size[1] - 1 - reader.Info.output_scanline;
        JSAMPROW row = rows.data() + target * static_cast<std::size_t>(size[0]) * 4;
        jpeg_read_scanlines(&reader.Info, &row, 1);
    }
    // Reads on to the end of the image data, so damage after the last row can still jump back and
    // refuse the file.
    jpeg_finish_decompress(&reader.Info);
    return true;
}

// A null image asks for the size alone, and RunJpeg then stops after the header. The pixels are
// copied out here, once no further jump can happen, and the caller's values change on success
// only.
bool DecodeJpeg(std::span<const std::uint8_t> bytes, ImageCodec::Image* image, int& width, int& height,
                std::string& error)
{
    JpegReader reader;
    std::vector<std::uint8_t> rows;
    std::uint64_t size[2] = {0, 0};
    if (!RunJpeg(reader, bytes, image != nullptr, rows, size, error))
    {
        return false;
    }
    width = static_cast<int>(size[0]);
    height = static_cast<int>(size[1]);
    if (image != nullptr)
    {
        std::vector<Color32> pixels(rows.size() / 4);
        std::memcpy(pixels.data(), rows.data(), rows.size());
        image->Width = width;
        image->Height = height;
        image->Pixels = std::move(pixels);
    }
    return true;
}

} // namespace

bool ImageCodec::Probe(std::span<const std::uint8_t> bytes, int& width, int& height, std::string& error)
{
    // Cleared first so that a failed probe reports 0 x 0.
    width = 0;
    height = 0;
    Format format{};
    if (!CheckInput(bytes, format, error))
    {
        return false;
    }
    if (format == Format::Jpeg)
    {
        return DecodeJpeg(bytes, nullptr, width, height, error);
    }
    PngReader reader;
    if (!ProbePng(bytes, reader, error))
    {
        return false;
    }
    width = static_cast<int>(reader.Image.width);
    height = static_cast<int>(reader.Image.height);
    return true;
}

bool ImageCodec::Decode(std::span<const std::uint8_t> bytes, Image& image, std::string& error)
{
    Format format{};
    if (!CheckInput(bytes, format, error))
    {
        return false;
    }
    if (format == Format::Jpeg)
    {
        int width = 0;
        int height = 0;
        return DecodeJpeg(bytes, &image, width, height, error);
    }
    return DecodePng(bytes, image, error);
}

std::vector<std::uint8_t> ImageCodec::EncodePng(int width, int height, std::span<const Color32> pixels)
{
    // The count must match exactly, because libpng gets a bare pointer and reads width * height
    // pixels from it. The limits also keep the stride well inside 32 bits.
    if (width <= 0 || height <= 0 || width > MaxDimension || height > MaxDimension ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    {
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Bottom row first in memory: a negative stride (in components) writes the top row first, as PNG wants.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t size = 0;
    // With no buffer, this pass only works out how many bytes the file needs; the second pass,
    // with the same arguments, writes them.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), stride, nullptr) == 0)
    {
        png_image_free(&image);
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), stride, nullptr) == 0)
    {
        png_image_free(&image);
        return {};
    }
    // The second call stores the number of bytes really written in size, so the vector is cut to
    // that length.
    out.resize(size);
    return out;
}

} // namespace Stage
