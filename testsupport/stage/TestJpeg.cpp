#include "testsupport/stage/TestJpeg.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace Stage::Testing
{

std::vector<std::uint8_t> MakeJpeg(const JpegShape& shape)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(shape.Width);
    info.image_height = static_cast<JDIMENSION>(shape.Height);
    info.input_components = shape.Components;
    info.in_color_space = shape.Components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, shape.Quality, TRUE);
    if (shape.Progressive)
    {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    const auto components = static_cast<std::size_t>(shape.Components);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(shape.Width) * components);
    while (info.next_scanline < info.image_height)
    {
        for (std::size_t i = 0; i < row.size(); ++i)
        {
            row[i] = shape.Fill ? shape.Fill(i, info.next_scanline)
                                : static_cast<std::uint8_t>(i % components == 0 ? 200 : 40);
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

} // namespace Stage::Testing
