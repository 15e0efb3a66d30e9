/*
 * Stateless helpers for the bundle container: path rules, ASCII-only case folding, name
 * derivation, the payload checksum, and the length-prefixed layout that joins a descriptor to its
 * blob. MakeDescribedPayload and SplitDescribedPayload are inverses and have to change together.
 * ShortName, PathWithoutExtension and SplitDescribedPayload return views into the caller's data,
 * so that data has to outlive the result.
 */
#include "stage/bundle/BundleFormat.h"

#include "stage/bundle/BundleError.h"
#include "stage/core/AsciiText.h"

#include <libdeflate.h>

namespace Stage
{

bool BundleFormat::IsValidPath(std::string_view path, std::string* reason)
{
    auto fail = [reason](const char* why)
    {
        if (reason != nullptr)
        {
            *reason = why;
        }
        return false;
    };
    if (path.empty())
    {
        return fail("empty path");
    }
    if (path.size() > MaxPathLength)
    {
        return fail("path longer than 512 bytes");
    }
    for (char c : path)
    {
        // Works whether plain char is signed or not: a byte such as 0xC3 is either negative and
        // below 0x20, or 195 and above 0x7E.
        if (c < 0x20 || c > 0x7E)
        {
            return fail("path not printable ASCII");
        }
    }
    std::size_t start = 0;
    while (true)
    {
        // A trailing slash leaves start equal to the path's size, so "a/" yields "a" and then an
        // empty segment, which is refused.
        std::size_t slash = path.find('/', start);
        std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty())
        {
            return fail(start == 0 ? "path not relative or with an empty segment" : "path with an empty segment");
        }
        if (segment == "." || segment == "..")
        {
            return fail("path with a '.' or '..' segment");
        }
        if (slash == std::string_view::npos)
        {
            break;
        }
        start = slash + 1;
    }
    return true;
}

std::string BundleFormat::ToLowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
    {
        c = AsciiText::ToLower(c);
    }
    return out;
}

bool BundleFormat::EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return AsciiText::EqualsIgnoreCase(a, b);
}

std::string_view BundleFormat::ShortName(std::string_view path)
{
    std::size_t slash = path.rfind('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = file.rfind('.');
    // A leading dot belongs to the name, so ".config" stays whole, while "Items.tar.xml" gives
    // "Items.tar".
    if (dot == std::string_view::npos || dot == 0)
    {
        return file;
    }
    return file.substr(0, dot);
}

std::string_view BundleFormat::PathWithoutExtension(std::string_view path)
{
    std::size_t slash = path.rfind('/');
    std::size_t fileStart = slash == std::string_view::npos ? 0 : slash + 1;
    // The search covers the whole path, so the dot may sit in a folder name: in "v1.2/Items" it is
    // at 2 but the file starts at 5, and the path comes back unchanged.
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot <= fileStart)
    {
        return path;
    }
    return path.substr(0, dot);
}

std::uint32_t BundleFormat::Crc32(std::span<const std::uint8_t> bytes)
{
    return bytes.empty() ? 0 : libdeflate_crc32(0, bytes.data(), bytes.size());
}

std::vector<std::uint8_t> BundleFormat::MakeDescribedPayload(std::string_view descriptor,
                                                             std::span<const std::uint8_t> blob)
{
    std::vector<std::uint8_t> out;
    out.reserve(4 + descriptor.size() + blob.size());
    auto length = static_cast<std::uint32_t>(descriptor.size());
    // Low byte first whatever the host: length 300 is written as 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    }
    out.insert(out.end(), descriptor.begin(), descriptor.end());
    out.insert(out.end(), blob.begin(), blob.end());
    return out;
}

BundleFormat::DescribedPayload BundleFormat::SplitDescribedPayload(std::span<const std::uint8_t> payload)
{
    if (payload.size() < 4)
    {
        throw BundleError("payload too short for its descriptor length");
    }
    std::uint32_t length = static_cast<std::uint32_t>(payload[0]) | (static_cast<std::uint32_t>(payload[1]) << 8) |
                           (static_cast<std::uint32_t>(payload[2]) << 16) |
                           (static_cast<std::uint32_t>(payload[3]) << 24);
    // The size check above keeps this subtraction from wrapping, and comparing this way avoids an
    // overflow in 4 + length.
    if (length > payload.size() - 4)
    {
        throw BundleError("descriptor length " + std::to_string(length) + " exceeds the payload");
    }
    DescribedPayload out;
    out.Descriptor = std::string_view(reinterpret_cast<const char*>(payload.data() + 4), length);
    out.Blob = payload.subspan(4 + length);
    return out;
}

} // namespace Stage
