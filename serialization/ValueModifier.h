#pragma once

#include "serialization/TypeHandle.h"

#include <functional>
#include <string_view>

namespace Brannock::Tools
{

// Getter and setter callables for a described field or property. Nothing is cached.
class ValueModifier
{
public:
    using Getter = std::function<Value(const Value& target)>;
    // Assigns the member of the target object and yields the assigned value.
    using Setter = std::function<Value(const Value& target, const Value& value)>;

    // Described members are instance members: no accessor is static.
    static bool IsStatic(const MemberDesc& prop, bool nonPublic);

    // Fail when the member is not one of the type's or lacks the accessor.
    static Getter CreateGetter(TypeHandle type, const MemberDesc& member);
    static Setter CreateSetter(TypeHandle type, const MemberDesc& member);

    // The field of that name, else the property of that name; empty callables when neither exists.
    static Getter CreateGetter(TypeHandle type, std::string_view name);
    static Setter CreateSetter(TypeHandle type, std::string_view name);
};

} // namespace Brannock::Tools
