/*
 * Makes empty collections from an element type, or from a key and value pair, by looking up the
 * described container type and asking it for its default. The lookups are remembered in three maps
 * until Clear, and these maps are changed without a lock.
 */
#include "serialization/detail/Containers.h"

namespace Brannock::Tools::Detail
{
namespace
{

// A null type means that no such container is described for the element, which is reported as an
// error naming that element.
Value Made(TypeHandle type, const char* what, TypeHandle element)
{
    if (type == nullptr)
    {
        throw SerializationError(std::string("no ") + what + " of " + element->Name + " is described");
    }
    return Value{type, type->CreateDefault()};
}

// Runs `find` only when the key is not yet known. A null result is not stored, so a container type
// that becomes available later is still found.
template <class Map, class K, class F> TypeHandle Memo(Map& map, const K& key, F&& find)
{
    const auto found = map.find(key);
    if (found != map.end())
    {
        return found->second;
    }
    const TypeHandle type = find();
    if (type != nullptr)
    {
        map.emplace(key, type);
    }
    return type;
}

} // namespace

Value ContainerMemos::CreateList(TypeHandle element)
{
    return Made(Memo(CachedGenericList, element, [&] { return element->ListOf.load(); }), "list", element);
}

Value ContainerMemos::CreateHashSet(TypeHandle element)
{
    return Made(Memo(CachedGenericHashSet, element, [&] { return element->SetOf.load(); }), "hash set", element);
}

Value ContainerMemos::CreateDictionary(TypeHandle key, TypeHandle value)
{
    return Made(Memo(CachedGenericDictionary, std::make_pair(key, value), [&] { return key->MapOf(value); }),
                "dictionary", key);
}

Value ContainerMemos::CreateFor(TypeHandle container)
{
    Value made = container->Kind == TypeKind::List  ? CreateList(container->Element)
                 : container->Kind == TypeKind::Set ? CreateHashSet(container->Element)
                                                    : CreateDictionary(container->Key, container->Element);
    // Two C++ spellings of one container share the memo; the declared one is made then.
    return made.Type == container ? made : Value{container, container->CreateDefault()};
}

void ContainerMemos::Clear()
{
    CachedGenericList.clear();
    CachedGenericHashSet.clear();
    CachedGenericDictionary.clear();
}

} // namespace Brannock::Tools::Detail
