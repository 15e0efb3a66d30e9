#pragma once

#include "serialization/TypeHandle.h"

#include <array>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace Brannock::Tools
{

// Creates objects of types known only at run time. The constructor for a combination of target type and
// argument types is found once and its creator kept in a cache that is safe for concurrent use.
class InstanceFactory
{
public:
    using CreateDelegate =
        std::function<Value(TypeHandle type, const Value& arg1, const Value& arg2, const Value& arg3)>;
    using Arguments = std::optional<std::vector<Value>>;

    // A new object through the parameterless constructor; the engine's five vectors give a zero vector.
    static Value CreateInstance(TypeHandle type);

    // Through the constructor that takes exactly these argument types.
    template <class A1>
    requires(!std::is_same_v<std::remove_cvref_t<A1>, Arguments> &&
             !std::is_same_v<std::remove_cvref_t<A1>, std::vector<Value>> &&
             !std::is_same_v<std::remove_cvref_t<A1>, std::nullopt_t>) static Value
        CreateInstance(TypeHandle type, A1 arg1)
    {
        return Create(type, Value::Of(std::move(arg1)), Ignore(), Ignore(), 1);
    }
    template <class A1, class A2> static Value CreateInstance(TypeHandle type, A1 arg1, A2 arg2)
    {
        return Create(type, Value::Of(std::move(arg1)), Value::Of(std::move(arg2)), Ignore(), 2);
    }
    template <class A1, class A2, class A3> static Value CreateInstance(TypeHandle type, A1 arg1, A2 arg2, A3 arg3)
    {
        return Create(type, Value::Of(std::move(arg1)), Value::Of(std::move(arg2)), Value::Of(std::move(arg3)), 3);
    }

    // Argument types taken from the values. An absent list is CreateInstance(type); more than three entries or
    // an absent entry search every constructor of the type, without the cache.
    static Value CreateInstance(TypeHandle type, const Arguments& args);

    // How many creators the cache holds (tests).
    static std::size_t CachedCount();

private:
    using Key = std::array<TypeHandle, 4>;
    static Value Ignore();
    static Value Create(TypeHandle type, const Value& a1, const Value& a2, const Value& a3, int count);
    static CreateDelegate CacheFunc(const Key& key);
};

} // namespace Brannock::Tools
