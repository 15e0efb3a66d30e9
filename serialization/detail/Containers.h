#pragma once

#include "serialization/TypeHandle.h"

#include <map>
#include <unordered_map>
#include <utility>

namespace Brannock::Tools::Detail
{

// The list, hash-set and dictionary types met per element type (or key and value pair), and new empty
// collections of them.
struct ContainerMemos
{
    std::unordered_map<TypeHandle, TypeHandle> CachedGenericList;
    std::unordered_map<TypeHandle, TypeHandle> CachedGenericHashSet;
    std::map<std::pair<TypeHandle, TypeHandle>, TypeHandle> CachedGenericDictionary;

    Value CreateList(TypeHandle element);
    Value CreateHashSet(TypeHandle element);
    Value CreateDictionary(TypeHandle key, TypeHandle value);
    // A new empty collection of exactly the declared container type, made through the memos.
    Value CreateFor(TypeHandle container);
    void Clear();
};

} // namespace Brannock::Tools::Detail
