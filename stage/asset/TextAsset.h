#pragma once

#include "stage/asset/Asset.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Stage
{

// Raw bytes of a text or binary file of a bundle. The bytes are either owned by the asset or a
// view into a buffer it shares (a bundle's file, for entries stored as is), which the shared
// ownership keeps alive after the bundle lets go of it.
class TextAsset : public Asset
{
public:
    static constexpr AssetType StaticType = AssetType::TextAsset;
    static constexpr bool MatchesType(AssetType type) { return type == StaticType; }

    TextAsset() = default;
    explicit TextAsset(std::vector<std::uint8_t> bytes) { SetBytes(std::move(bytes)); }
    TextAsset(std::shared_ptr<const std::vector<std::uint8_t>> buffer, std::span<const std::uint8_t> bytes)
    {
        ShareBytes(std::move(buffer), bytes);
    }

    AssetType Type() const override { return StaticType; }

    std::span<const std::uint8_t> Bytes() const { return m_Bytes; }
    // The bytes as UTF-8 text.
    std::string Text() const { return std::string(m_Bytes.begin(), m_Bytes.end()); }
    std::string_view View() const { return {reinterpret_cast<const char*>(m_Bytes.data()), m_Bytes.size()}; }
    void SetBytes(std::vector<std::uint8_t> bytes)
    {
        m_Shared.reset();
        m_Owned = std::move(bytes);
        m_Bytes = m_Owned;
    }
    // Views `bytes`, which lie inside `buffer`, without copying them.
    void ShareBytes(std::shared_ptr<const std::vector<std::uint8_t>> buffer, std::span<const std::uint8_t> bytes)
    {
        std::vector<std::uint8_t>().swap(m_Owned);
        m_Shared = std::move(buffer);
        m_Bytes = bytes;
    }

protected:
    void OnReleasePayload() override
    {
        m_Bytes = {};
        m_Shared.reset();
        std::vector<std::uint8_t>().swap(m_Owned);
    }

private:
    std::shared_ptr<const std::vector<std::uint8_t>> m_Shared;
    std::vector<std::uint8_t> m_Owned;
    std::span<const std::uint8_t> m_Bytes;
};

} // namespace Stage
