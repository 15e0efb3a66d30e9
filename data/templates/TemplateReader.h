#pragma once

#include "data/templates/TemplateException.h"
#include "foundation/attributes/MagicAttribute.h"
#include "foundation/bundles/AssetBundleUtils.h"

#include "stage/math/Color.h"
#include "stage/math/Vector3.h"

#include <pugixml.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Brannock::Engine::Utilities
{

// The reading rules every template registry follows. Names of elements and attributes match exactly.
// A text is taken as the XML reader delivers it (entities decoded, nothing trimmed) and converted by
// its type rule; anything the rule refuses, an absent required attribute or element and a missing
// document throw TemplateException with the element, attribute and text. Nothing here catches.
class TemplateReader
{
public:
    TemplateReader() = delete;

    // What a text conversion gives.
    template <typename Convert> using ConvertResult = std::decay_t<std::invoke_result_t<Convert, std::string_view>>;

    // The widths an integer attribute can have.
    template <typename T>
    static constexpr bool IsTemplateInteger =
        std::same_as<T, std::uint8_t> || std::same_as<T, std::int8_t> || std::same_as<T, std::int16_t> ||
        std::same_as<T, std::uint16_t> || std::same_as<T, std::int32_t>;

    // ---- Text rules (the texts of attributes and list pieces) ----

    // Optional blanks, an optional sign, decimal digits, optional blanks; within the type's range.
    template <typename T>
    requires IsTemplateInteger<T>
    [[nodiscard]] static T ParseInteger(std::string_view text)
    {
        const std::int64_t value = ParseInteger64(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        return static_cast<T>(value);
    }

    // Invariant notation with '.' as the decimal point and an optional exponent; ',' only between
    // groups of three digits of the integral part ("1,000" reads 1000, "1,5" fails).
    [[nodiscard]] static float ParseFloat(std::string_view text);

    // "true" or "false" in any letter case, surrounding blanks allowed.
    [[nodiscard]] static bool ParseBoolean(std::string_view text);

    // A member name (exact letter case, surrounding blanks ignored), a decimal number (taken as the
    // value even when no member has it), or member names joined by ',' (their bitwise OR).
    // `lookup` maps a member name to its value.
    using EnumLookup = std::function<std::optional<std::int64_t>(std::string_view)>;
    [[nodiscard]] static std::int64_t ParseEnumValue(std::string_view text, const EnumLookup& lookup);

    template <typename E> struct EnumName
    {
        std::string_view Name;
        E Value;
    };

    template <typename E>
    [[nodiscard]] static E ParseEnum(std::string_view text, std::initializer_list<EnumName<E>> names)
    {
        const EnumLookup lookup = [&names](std::string_view name) -> std::optional<std::int64_t>
        {
            for (const EnumName<E>& entry : names)
            {
                if (entry.Name == name)
                {
                    return static_cast<std::int64_t>(entry.Value);
                }
            }
            return std::nullopt;
        };
        return static_cast<E>(ParseEnumValue(text, lookup));
    }

    // An attribute symbol by the enumeration rule: its name, or a decimal number.
    [[nodiscard]] static MagicAttribute ParseMagicAttribute(std::string_view text);

    // An HTML colour ('#' and 3, 4, 6 or 8 hex digits) or a colour name the engine knows. A text that is
    // no colour gives (0, 0, 0, 0), is logged as a warning and is no failure.
    [[nodiscard]] static Stage::Color ParseColor(std::string_view text);

    // Cuts at every separator; empty pieces are kept and nothing is trimmed. An empty text is one empty
    // piece, unless `allowEmpty` is set, which gives no pieces.
    [[nodiscard]] static std::vector<std::string_view> Split(std::string_view text, char separator,
                                                             bool allowEmpty = false);

    // Each piece converted by `convert`.
    template <typename Convert>
    [[nodiscard]] static auto ParseList(std::string_view text, char separator, Convert convert, bool allowEmpty = false)
    {
        using Item = ConvertResult<Convert>;
        std::vector<Item> items;
        for (const std::string_view piece : Split(text, separator, allowEmpty))
        {
            items.push_back(convert(piece));
        }
        return items;
    }

    // Three numbers joined by ',' (position, rotation, scale): each piece is a 32-bit integer; pieces
    // after the third are ignored; fewer than three is a failure.
    [[nodiscard]] static Stage::Vector3 ParseVector3(std::string_view text);
    // The same, each number divided by 100.
    [[nodiscard]] static Stage::Vector3 ParsePercentVector3(std::string_view text);

    // ---- Documents and elements ----

    // Template records are a few levels deep; a document nested deeper than this is refused.
    static constexpr int MaxElementDepth = 64;

    // Reads a document of the bundle; throws when the bundle or the document is missing, empty, not
    // well-formed or nested deeper than MaxElementDepth. The root element is the result's document_element().
    [[nodiscard]] static XmlDocumentPtr ReadDocument(const AssetBundlePtr& bundle, const std::string& documentName);

    // The document ReadDocument was last asked for: the one a failing reader was reading, which the
    // configuration load names in its report.
    [[nodiscard]] static const std::string& LastDocumentName();
    static void SetLastDocumentName(std::string documentName);

    // The root of a document; throws when the document is missing (null root).
    static const pugi::xml_node& RequireDocument(const pugi::xml_node& root, std::string_view documentName);

    // The first direct child of that name; throws when there is none.
    [[nodiscard]] static pugi::xml_node RequiredChild(const pugi::xml_node& element, const char* name);

    // ---- Attributes ----

    [[nodiscard]] static bool Has(const pugi::xml_node& element, const char* name);

    // The text of a required attribute.
    [[nodiscard]] static std::string Text(const pugi::xml_node& element, const char* name);
    // The text of an optional attribute, or `defaultValue` when it is absent.
    [[nodiscard]] static std::string Text(const pugi::xml_node& element, const char* name,
                                          std::string_view defaultValue);

    // A required attribute converted by `convert`. Failures of the conversion name the attribute.
    template <typename Convert>
    [[nodiscard]] static ConvertResult<Convert> Read(const pugi::xml_node& element, const char* name, Convert convert)
    {
        return ConvertText(element, name, RequiredValue(element, name), convert);
    }

    // An optional attribute: absent gives `defaultValue`; present is converted (an empty numeric text
    // is still a failure).
    template <typename Convert, typename T>
    [[nodiscard]] static ConvertResult<Convert> ReadOptional(const pugi::xml_node& element, const char* name,
                                                             Convert convert, T defaultValue)
    {
        using Result = ConvertResult<Convert>;
        const char* value = OptionalValue(element, name);
        if (value == nullptr)
        {
            return static_cast<Result>(std::move(defaultValue));
        }
        return ConvertText(element, name, value, convert);
    }

    // A required attribute that may be empty: an empty text gives `initial`.
    template <typename Convert, typename T>
    [[nodiscard]] static ConvertResult<Convert> ReadMayBeEmpty(const pugi::xml_node& element, const char* name,
                                                               Convert convert, T initial)
    {
        using Result = ConvertResult<Convert>;
        const std::string_view text = RequiredValue(element, name);
        if (text.empty())
        {
            return static_cast<Result>(std::move(initial));
        }
        return ConvertText(element, name, text, convert);
    }

    // Shorthands for the common types.
    template <typename T>
    requires IsTemplateInteger<T>
    [[nodiscard]] static T Integer(const pugi::xml_node& element, const char* name)
    {
        return Read(element, name, &ParseInteger<T>);
    }
    template <typename T>
    requires IsTemplateInteger<T>
    [[nodiscard]] static T Integer(const pugi::xml_node& element, const char* name, T defaultValue)
    {
        return ReadOptional(element, name, &ParseInteger<T>, defaultValue);
    }
    [[nodiscard]] static std::int32_t Int(const pugi::xml_node& element, const char* name)
    {
        return Integer<std::int32_t>(element, name);
    }
    [[nodiscard]] static std::int32_t Int(const pugi::xml_node& element, const char* name, std::int32_t defaultValue)
    {
        return Integer<std::int32_t>(element, name, defaultValue);
    }
    [[nodiscard]] static float Float(const pugi::xml_node& element, const char* name)
    {
        return Read(element, name, &ParseFloat);
    }
    [[nodiscard]] static float Float(const pugi::xml_node& element, const char* name, float defaultValue)
    {
        return ReadOptional(element, name, &ParseFloat, defaultValue);
    }
    [[nodiscard]] static bool Boolean(const pugi::xml_node& element, const char* name)
    {
        return Read(element, name, &ParseBoolean);
    }
    [[nodiscard]] static bool Boolean(const pugi::xml_node& element, const char* name, bool defaultValue)
    {
        return ReadOptional(element, name, &ParseBoolean, defaultValue);
    }
    [[nodiscard]] static Stage::Color Color(const pugi::xml_node& element, const char* name)
    {
        return Read(element, name, &ParseColor);
    }
    [[nodiscard]] static Stage::Vector3 Vector3(const pugi::xml_node& element, const char* name)
    {
        return Read(element, name, &ParseVector3);
    }

private:
    // The text of a required attribute, as the document holds it.
    [[nodiscard]] static std::string_view RequiredValue(const pugi::xml_node& element, const char* name);
    // The text of an attribute, or null when it is absent.
    [[nodiscard]] static const char* OptionalValue(const pugi::xml_node& element, const char* name);

    [[nodiscard]] static std::int64_t ParseInteger64(std::string_view text, std::int64_t min, std::int64_t max);

    // Describes the attribute for a failure message: element name, attribute name, text, offset.
    [[nodiscard]] static std::string Describe(const pugi::xml_node& element, const char* name, std::string_view text);

    template <typename Convert>
    static ConvertResult<Convert> ConvertText(const pugi::xml_node& element, const char* name, std::string_view text,
                                              Convert convert)
    {
        try
        {
            return convert(text);
        }
        catch (const TemplateException& failure)
        {
            throw TemplateException(std::string(failure.what()) + " (" + Describe(element, name, text) + ")");
        }
    }
};

} // namespace Brannock::Engine::Utilities
