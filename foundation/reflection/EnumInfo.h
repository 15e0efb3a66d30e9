#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace Brannock::Engine::Reflection
{

struct EnumValue
{
    std::string_view Name;
    int64_t Value;
};

// The named values of one enumeration, in declaration order.
struct EnumInfo
{
    std::string_view Name;
    std::span<const EnumValue> Values;

    // The first name declared with `value`, or nothing when no name has it.
    constexpr std::optional<std::string_view> NameOf(int64_t value) const
    {
        for (const EnumValue& entry : Values)
        {
            if (entry.Value == value)
            {
                return entry.Name;
            }
        }
        return std::nullopt;
    }

    constexpr std::optional<int64_t> ValueOf(std::string_view name) const
    {
        for (const EnumValue& entry : Values)
        {
            if (entry.Name == name)
            {
                return entry.Value;
            }
        }
        return std::nullopt;
    }
};

// Specialised per enumeration:
//   template <> struct EnumTraits<Sex> {
//       static constexpr std::string_view Name = "Sex";
//       static constexpr std::array<EnumValue, 4> Values{{{"Invalid", -1}, ...}};
//   };
template <class E> struct EnumTraits;

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires
{
    EnumTraits<E>::Name;
    EnumTraits<E>::Values;
};

template <DescribedEnum E> const EnumInfo& EnumInfoOf()
{
    static constexpr EnumInfo Info{EnumTraits<E>::Name, std::span<const EnumValue>(EnumTraits<E>::Values)};
    return Info;
}

} // namespace Brannock::Engine::Reflection
