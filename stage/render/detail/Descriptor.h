/*
 * Turns a bundle entry's payload into a parsed XML root plus the binary blob beside it, and
 * decodes values from both. The constructor splits, parses and checks the root, so a constructed
 * Descriptor has a valid root. Count and FloatOr then read attributes, and every rejection goes
 * through Fail, which prefixes the entry kind. WordAt and FloatAt read the blob by word index.
 */
#pragma once

// Shared parsing of the XML descriptors of bundle entries. Not API.

#include "stage/bundle/AssetReaders.h"
#include "stage/bundle/BundleError.h"
#include "stage/bundle/BundleFormat.h"
#include "stage/bundle/InvariantText.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>
#include <string>

namespace Stage::detail
{
struct Descriptor
{
    pugi::xml_document Document;
    // A handle into Document, valid only while this object lives.
    pugi::xml_node Root;
    // A view, not a copy: the bytes it refers to must outlive this object.
    std::span<const std::uint8_t> Blob;

    // Parses the payload's descriptor and checks its root element; throws BundleError("<kind>
    // descriptor: ...") on failure.
    Descriptor(const AssetReadContext& context, const char* rootName, std::string kind) : m_Kind(std::move(kind))
    {
        // m_Kind is initialized before this body runs, so Fail can already use it.
        auto described = BundleFormat::SplitDescribedPayload(context.Payload);
        pugi::xml_parse_result parsed = Document.load_buffer(described.Descriptor.data(), described.Descriptor.size());
        if (!parsed)
        {
            Fail(std::string("XML error: ") + parsed.description() + " at byte " + std::to_string(parsed.offset));
        }
        Root = Document.child(rootName);
        if (!Root)
        {
            Fail(std::string("root element is not <") + rootName + ">");
        }
        Blob = described.Blob;
    }

    [[noreturn]] void Fail(const std::string& what) const { throw BundleError(m_Kind + " descriptor: " + what); }

    // A required non-negative count attribute.
    std::uint64_t Count(pugi::xml_node node, const char* name) const
    {
        auto value = InvariantText::ParseInt(node.attribute(name).value());
        if (!value || *value < 0)
        {
            Fail(std::string(name) + " must be a count");
        }
        return static_cast<std::uint64_t>(*value);
    }

    // An optional float attribute (the fallback when missing); malformed text fails.
    float FloatOr(pugi::xml_node node, const char* name, float fallback) const
    {
        pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute)
        {
            return fallback;
        }
        auto value = InvariantText::ParseFloat(attribute.value());
        // Infinity and NaN are refused as well, so callers get a finite number unless their own
        // fallback is not.
        if (!value || !std::isfinite(*value))
        {
            Fail(std::string(name) + " must be a number");
        }
        return *value;
    }

private:
    std::string m_Kind;
};

// Little-endian 32-bit words of a blob.
inline std::uint32_t WordAt(std::span<const std::uint8_t> blob, std::size_t index)
{
    // The index counts words, not bytes: index 2 reads bytes 8 to 11. No bounds are checked, so
    // the caller must ensure (index + 1) * 4 <= blob.size().
    const std::uint8_t* p = blob.data() + index * 4;
    // Built byte by byte, the result does not depend on host byte order or alignment: bytes 1, 2,
    // 0, 0 give 1 + 512 = 513. The casts come before the shifts so that a high top byte does not
    // land in the sign bit of an int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline float FloatAt(std::span<const std::uint8_t> blob, std::size_t index)
{
    // Reinterprets the bits without converting the number: 0x3F800000 becomes 1.0.
    return std::bit_cast<float>(WordAt(blob, index));
}
} // namespace Stage::detail
