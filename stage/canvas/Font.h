#pragma once

#include "stage/asset/Asset.h"

namespace Stage
{
// A text font as the metric model sees it: the advance of one character and the height of one line,
// both as fractions of the font size.
class Font : public Asset
{
public:
    static constexpr AssetType StaticType = AssetType::Font;
    static constexpr bool MatchesType(AssetType type) { return type == StaticType; }
    static constexpr float DefaultAdvance = 0.5f;
    static constexpr float DefaultLineHeight = 1.2f;

    Font() = default;
    Font(std::string name, float advance, float lineHeight) : m_Advance(advance), m_LineHeight(lineHeight)
    {
        SetName(std::move(name));
    }

    AssetType Type() const override { return StaticType; }

    float Advance() const { return m_Advance; }
    void SetAdvance(float advance) { m_Advance = advance; }
    float LineHeight() const { return m_LineHeight; }
    void SetLineHeight(float height) { m_LineHeight = height; }

    // The built-in font every new text starts with; the same object for the whole run.
    static const AssetPtr<Font>& Default();

protected:
    bool HasReleasablePayload() const override { return false; }

private:
    float m_Advance = DefaultAdvance;
    float m_LineHeight = DefaultLineHeight;
};
} // namespace Stage
