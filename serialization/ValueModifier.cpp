/*
 * Turns a described field or property into a std::function that reads or assigns it on a target
 * object. The overloads taking a name find the member and pass it to the overloads taking a
 * description, which check membership and accessor once, when the callable is made. The target is
 * checked at each call instead, since it is known only then.
 */
#include "serialization/ValueModifier.h"

namespace Brannock::Tools
{
namespace
{

// Compares addresses, not names: the description must be the very entry in the type's lists, so a
// copy of it is refused.
bool Belongs(TypeHandle type, const MemberDesc& member)
{
    const RecordMembers* members = type->RecordMembersOrNull();
    if (members == nullptr)
    {
        return false;
    }
    for (const auto* list : {&members->Properties, &members->Fields})
    {
        for (const MemberDesc& m : *list)
        {
            if (&m == &member)
            {
                return true;
            }
        }
    }
    return false;
}

const MemberDesc* FindByName(TypeHandle type, std::string_view name)
{
    const RecordMembers* members = type->RecordMembersOrNull();
    if (members == nullptr)
    {
        return nullptr;
    }
    for (const auto* list : {&members->Fields, &members->Properties})
    {
        for (const MemberDesc& m : *list)
        {
            if (m.Name == name)
            {
                return &m;
            }
        }
    }
    return nullptr;
}

// The type must match exactly, and a target of the right type that holds no object is refused too.
void CheckTarget(TypeHandle type, const Value& target)
{
    if (target.Type != type || !target.HasValue())
    {
        throw SerializationError("the target is no object of " + type->Name);
    }
}

} // namespace

bool ValueModifier::IsStatic(const MemberDesc&, bool)
{
    return false;
}

ValueModifier::Getter ValueModifier::CreateGetter(TypeHandle type, const MemberDesc& member)
{
    if (!Belongs(type, member))
    {
        throw SerializationError(member.Name + " is no member of " + type->Name);
    }
    if (!member.Get)
    {
        throw SerializationError("property " + member.Name + " of " + type->Name + " has no getter");
    }
    // The accessor is copied into the callable, so only the type handle, not the member
    // description, is still needed when it runs.
    return [type, get = member.Get](const Value& target)
    {
        CheckTarget(type, target);
        return get(target.Object);
    };
}

ValueModifier::Setter ValueModifier::CreateSetter(TypeHandle type, const MemberDesc& member)
{
    if (!Belongs(type, member))
    {
        throw SerializationError(member.Name + " is no member of " + type->Name);
    }
    if (!member.Set)
    {
        throw SerializationError("property " + member.Name + " of " + type->Name + " has no setter");
    }
    return [type, set = member.Set](const Value& target, const Value& value)
    {
        CheckTarget(type, target);
        set(target.Object.get(), value);
        return value;
    };
}

ValueModifier::Getter ValueModifier::CreateGetter(TypeHandle type, std::string_view name)
{
    // An unknown name gives an empty callable, which throws std::bad_function_call if invoked; a
    // known member without a getter throws here already.
    const MemberDesc* member = FindByName(type, name);
    return member ? CreateGetter(type, *member) : Getter();
}

ValueModifier::Setter ValueModifier::CreateSetter(TypeHandle type, std::string_view name)
{
    const MemberDesc* member = FindByName(type, name);
    return member ? CreateSetter(type, *member) : Setter();
}

} // namespace Brannock::Tools
