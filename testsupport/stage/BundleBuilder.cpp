/*
 * Assembles small asset bundles in memory for tests. The adding methods pass their entries to one
 * BundleWriter and return the builder, so calls can be chained; the texture methods first write an
 * XML descriptor, and PngTexture also encodes real pixels. Build() turns what the writer holds
 * into bytes, and Load() opens those bytes as a bundle.
 */
#include "testsupport/stage/BundleBuilder.h"

#include "stage/bundle/Bundle.h"
#include "stage/render/ImageCodec.h"

#include <sstream>

namespace Stage::Testing
{

BundleBuilder& BundleBuilder::Text(std::string path, std::string_view text)
{
    m_Writer.AddText(std::move(path), text);
    return *this;
}

BundleBuilder& BundleBuilder::Bytes(std::string path, const std::vector<std::uint8_t>& bytes)
{
    m_Writer.AddBytes(std::move(path), bytes);
    return *this;
}

std::string BundleBuilder::TextureDescriptor(int width, int height, const std::string& encoding,
                                             const std::vector<SpriteInfo>& sprites)
{
    std::ostringstream out;
    out << "<Texture width=\"" << width << "\" height=\"" << height << "\" encoding=\"" << encoding << "\">";
    for (const SpriteInfo& s : sprites)
    {
        // Names go in unescaped, so they must not contain characters that XML reserves. A sprite
        // with the default pivot and scale gets pivot="0.5,0.5" and ppu="100".
        out << "<Sprite name=\"" << s.Name << "\" rect=\"" << s.Area.x << ',' << s.Area.y << ',' << s.Area.width << ','
            << s.Area.height << "\" pivot=\"" << s.Pivot.x << ',' << s.Pivot.y << "\" ppu=\"" << s.PixelsPerUnit
            << "\"/>";
    }
    out << "</Texture>";
    return out.str();
}

BundleBuilder& BundleBuilder::Texture(std::string path, int width, int height, const std::vector<SpriteInfo>& sprites)
{
    m_Writer.AddDescribed(std::move(path), Stage::AssetType::Texture2D,
                          TextureDescriptor(width, height, "none", sprites));
    return *this;
}

BundleBuilder& BundleBuilder::PngTexture(std::string path, int width, int height, Stage::Color32 fill,
                                         const std::vector<SpriteInfo>& sprites)
{
    // Both sides are widened before multiplying: 50000 by 50000 is 2,500,000,000, too large for a
    // 32-bit int.
    std::vector<Stage::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    std::vector<std::uint8_t> png = Stage::ImageCodec::EncodePng(width, height, pixels);
    // The descriptor repeats the width and height given to the encoder, so the two agree.
    m_Writer.AddDescribed(std::move(path), Stage::AssetType::Texture2D,
                          TextureDescriptor(width, height, "png", sprites), png);
    return *this;
}

BundleBuilder& BundleBuilder::Prefab(std::string path, std::string_view xml)
{
    m_Writer.AddDescribed(std::move(path), Stage::AssetType::Prefab, xml);
    return *this;
}

BundleBuilder& BundleBuilder::Described(std::string path, Stage::AssetType type, std::string_view descriptor,
                                        const std::vector<std::uint8_t>& blob)
{
    m_Writer.AddDescribed(std::move(path), type, descriptor, blob);
    return *this;
}

BundleBuilder& BundleBuilder::Deflate(bool deflate)
{
    m_Writer.SetDeflate(deflate);
    return *this;
}

std::vector<std::uint8_t> BundleBuilder::Build() const
{
    return m_Writer.Build();
}

std::shared_ptr<Stage::Bundle> BundleBuilder::Load() const
{
    // Each call builds afresh, so entries added later appear only in bundles loaded after that.
    return Stage::Bundle::LoadFromMemory(Build());
}

} // namespace Stage::Testing
