#pragma once

#include "stage/asset/Asset.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Stage
{

// Raw bytes of a text or binary file of a bundle.
class TextAsset : public Asset
{
public:
    static constexpr AssetType StaticType = AssetType::TextAsset;
    static constexpr bool MatchesType(AssetType type) { return type == StaticType; }

    TextAsset() = default;
    explicit TextAsset(std::vector<std::uint8_t> bytes) : m_Bytes(std::move(bytes)) {}

    AssetType Type() const override { return StaticType; }

    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }
    // The bytes as UTF-8 text.
    std::string Text() const { return std::string(m_Bytes.begin(), m_Bytes.end()); }
    std::string_view View() const { return {reinterpret_cast<const char*>(m_Bytes.data()), m_Bytes.size()}; }
    void SetBytes(std::vector<std::uint8_t> bytes) { m_Bytes = std::move(bytes); }

protected:
    void OnReleasePayload() override { std::vector<std::uint8_t>().swap(m_Bytes); }

private:
    std::vector<std::uint8_t> m_Bytes;
};

} // namespace Stage
