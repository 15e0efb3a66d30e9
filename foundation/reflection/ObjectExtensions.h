#pragma once

#include "foundation/reflection/DateTime.h"
#include "foundation/reflection/Member.h"

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brannock::Engine::Utilities::Extensions
{

// Deep copies of object graphs over the records' member descriptions (RecordTraits).
//
// What the copy gives, by kind of value:
// - numbers, flags, enumerations, texts, date-times and byte arrays: copied by value;
// - lists, arrays, sets and maps: new containers holding copies of the source's elements, keys and values;
// - a described record held by value: a member-wise copy whose members are then deep-copied, each of them:
//   the description and the record's CopiedMembers must name every member (a record they do not cover is
//   refused when the copy is compiled, as the copy could not keep it from being shared);
// - a type marked CopiedByValue: its own copy, which shares nothing;
// - a record held through a shared pointer: one new record per source record, so a record reached twice
//   is one record in the copy, and a reference back to a record still being copied gets its copy (cycles
//   are kept);
// - callbacks (std::function): empty in the copy, never carried over.
// The copy plan of each type is the template instantiation, built once per type at compile time.
class ObjectExtensions
{
public:
    ObjectExtensions() = delete;

    // The records already copied during one operation: source record (address and type) -> its copy.
    class ReferenceMap
    {
    public:
        template <class T> std::shared_ptr<T> Find(const T* source) const
        {
            const auto found = m_Copies.find(Key{source, std::type_index(typeid(T))});
            return found == m_Copies.end() ? nullptr : std::static_pointer_cast<T>(found->second);
        }
        template <class T> void Add(const T* source, const std::shared_ptr<T>& copy)
        {
            m_Copies.emplace(Key{source, std::type_index(typeid(T))}, copy);
        }
        [[nodiscard]] std::size_t Size() const { return m_Copies.size(); }

    private:
        struct Key
        {
            const void* Address;
            std::type_index Type;
            bool operator==(const Key&) const = default;
        };
        struct KeyHash
        {
            std::size_t operator()(const Key& key) const noexcept
            {
                return std::hash<const void*>{}(key.Address) ^ (key.Type.hash_code() << 1);
            }
        };
        std::unordered_map<Key, std::shared_ptr<void>, KeyHash> m_Copies;
    };

    // A deep copy of `original` that shares no mutable object with it.
    template <class T> [[nodiscard]] static T Clone(const T& original)
    {
        ReferenceMap copied;
        return DeepCopy(original, copied);
    }

    // The same within one reference map, so several values copied together keep their shared records.
    template <class T> [[nodiscard]] static T DeepCopy(const T& original, ReferenceMap& copied)
    {
        T copy = original;
        CopyInto(copy, original, copied);
        return copy;
    }

private:
    template <class T> struct IsSharedPtr : std::false_type
    {
    };
    template <class X> struct IsSharedPtr<std::shared_ptr<X>> : std::true_type
    {
    };
    template <class T> struct IsFunction : std::false_type
    {
    };
    template <class S> struct IsFunction<std::function<S>> : std::true_type
    {
    };

    // `target` starts as a member-wise copy of `source`; replaces every part that must not be shared.
    template <class T> static void CopyInto(T& target, const T& source, ReferenceMap& copied)
    {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                      std::is_same_v<T, DateTime> || std::is_same_v<T, std::vector<std::uint8_t>> ||
                      std::is_same_v<T, std::vector<bool>> || Reflection::CopiedByValue<T>::value)
        {
            // Values and texts: the member-wise copy is the copy.
        }
        else if constexpr (IsFunction<T>::value)
        {
            target = nullptr;
        }
        else if constexpr (IsSharedPtr<T>::value)
        {
            target = CopyShared(source, copied);
        }
        else if constexpr (requires {
                               typename T::value_type;
                               source.has_value();
                           })
        {
            if (source.has_value())
            {
                CopyInto(*target, *source, copied);
            }
        }
        else if constexpr (requires {
                               typename T::key_type;
                               typename T::mapped_type;
                           })
        {
            target.clear();
            for (const auto& [key, value] : source)
            {
                target.emplace(DeepCopy(key, copied), DeepCopy(value, copied));
            }
        }
        else if constexpr (requires { typename T::key_type; })
        {
            target.clear();
            for (const auto& element : source)
            {
                target.insert(DeepCopy(element, copied));
            }
        }
        else if constexpr (requires {
                               typename T::value_type;
                               source.begin();
                           })
        {
            auto out = target.begin();
            for (auto in = source.begin(); in != source.end(); ++in, ++out)
            {
                CopyInto(*out, *in, copied);
            }
        }
        else if constexpr (Reflection::DescribedRecord<T>)
        {
            static_assert(Reflection::ListsEveryMember<T>(),
                          "this record has members that neither its description nor its CopiedMembers list, so a "
                          "deep copy would share them: list them");
            const auto copyMember = [&](const auto& member)
            {
                using M = std::remove_cvref_t<decltype(member)>;
                CopyInto(M::Get(target), M::Get(source), copied);
            };
            Reflection::ForEachMember<T>(copyMember);
            Reflection::ForEachCopiedMember<T>(copyMember);
        }
        else
        {
            static_assert(std::is_trivially_copyable_v<T>, "this type has no member description to deep-copy");
        }
    }

    // A record held as const is copied as well: the copy is made as a mutable record and held as const.
    template <class X> static std::shared_ptr<X> CopyShared(const std::shared_ptr<X>& source, ReferenceMap& copied)
    {
        using Record = std::remove_const_t<X>;
        if (!source)
        {
            return nullptr;
        }
        const Record* key = source.get();
        if (std::shared_ptr<Record> known = copied.Find(key))
        {
            return known;
        }
        // Recorded before its members are copied, so a reference back to it finds this copy.
        auto copy = std::make_shared<Record>(*source);
        copied.Add(key, copy);
        CopyInto(*copy, *key, copied);
        return copy;
    }
};

} // namespace Brannock::Engine::Utilities::Extensions
