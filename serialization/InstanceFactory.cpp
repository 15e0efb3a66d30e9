/*
 * Makes instances of described types by matching argument types to a constructor. Up to three
 * present arguments go through Create, which looks up a ready delegate under the type and its
 * argument types and has CacheFunc build it on a miss. Longer lists, and lists with an absent
 * argument, search the constructors on each call instead. The delegates sit in one FactoryCache,
 * read under a shared lock and extended under an exclusive one.
 */
#include "serialization/InstanceFactory.h"

#include "foundation/runtime/ClientState.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace Brannock::Tools
{
namespace
{

using Engine::Utilities::ClientState;

// Stands for an argument position that carries nothing.
const TypeDesc& TypeToIgnore()
{
    // The address is the marker, since CacheFunc compares pointers, so there must be just one. It
    // is never deleted, which keeps the cached keys that hold it valid.
    static const TypeDesc* const s_Desc = []
    {
        auto* d = new TypeDesc();
        d->Name = "TypeToIgnore";
        d->Kind = TypeKind::Record;
        return d;
    }();
    return *s_Desc;
}

struct KeyHash
{
    std::size_t operator()(const std::array<TypeHandle, 4>& key) const noexcept
    {
        std::size_t h = 0;
        for (TypeHandle t : key)
        {
            // Multiplying before each mix makes the position count, so the same argument types in
            // another order usually hash differently.
            h = h * 1000003u ^ std::hash<const void*>()(t);
        }
        return h;
    }
};

struct FactoryCache
{
    std::shared_mutex Lock;
    std::unordered_map<std::array<TypeHandle, 4>, InstanceFactory::CreateDelegate, KeyHash> CachedFuncs;
};

std::string ArgumentList(const std::vector<TypeHandle>& types)
{
    std::string text = "(";
    for (std::size_t i = 0; i < types.size(); ++i)
    {
        text += (i ? ", " : "") + (types[i] ? types[i]->Name : std::string("null"));
    }
    return text + ")";
}

Value ZeroVector(TypeHandle type)
{
    return Value{type, type->MakeZero()};
}

} // namespace

Value InstanceFactory::Ignore()
{
    return Value{&TypeToIgnore(), nullptr};
}

Value InstanceFactory::CreateInstance(TypeHandle type)
{
    if (type->IsVector())
    {
        return ZeroVector(type);
    }
    return Create(type, Ignore(), Ignore(), Ignore(), 0);
}

Value InstanceFactory::CreateInstance(TypeHandle type, const Arguments& args)
{
    if (!args)
    {
        return CreateInstance(type);
    }
    bool anyAbsent = false;
    for (const Value& arg : *args)
    {
        anyAbsent = anyAbsent || !arg.HasValue();
    }
    // The cache key has room for three argument types and an absent argument offers no type to
    // match, so both cases bypass the cache.
    if (args->size() > 3 || anyAbsent)
    {
        // The general construction: the first constructor that takes the whole list.
        const RecordMembers* members = type->RecordMembersOrNull();
        if (members != nullptr)
        {
            for (const ConstructorDesc& ctor : members->Constructors)
            {
                bool fits = ctor.Parameters.size() == args->size();
                for (std::size_t i = 0; fits && i < args->size(); ++i)
                {
                    const Value& arg = (*args)[i];
                    // A present argument must have exactly the parameter's type, with no
                    // conversion, and an absent one needs a nullable parameter. If several
                    // constructors fit, the first in the list wins.
                    fits = arg.HasValue() ? arg.Type == ctor.Parameters[i] : static_cast<bool>(ctor.Nullable[i]);
                }
                if (fits)
                {
                    return Value{type, ctor.Create(*args)};
                }
            }
        }
        std::vector<TypeHandle> types;
        for (const Value& arg : *args)
        {
            types.push_back(arg.HasValue() ? arg.Type : nullptr);
        }
        throw SerializationError("no public constructor of " + type->Name + " fits the arguments " +
                                 ArgumentList(types));
    }
    const Value none = Ignore();
    const std::size_t n = args->size();
    return Create(type, n > 0 ? (*args)[0] : none, n > 1 ? (*args)[1] : none, n > 2 ? (*args)[2] : none,
                  static_cast<int>(n));
}

Value InstanceFactory::Create(TypeHandle type, const Value& a1, const Value& a2, const Value& a3, int)
{
    const Key key{type, a1.Type, a2.Type, a3.Type};
    auto& cache = ClientState::Store<FactoryCache>();
    CreateDelegate creator;
    {
        // The block ends the shared lock before CacheFunc asks for the exclusive one; a thread
        // that held both on the same shared_mutex would deadlock.
        std::shared_lock lock(cache.Lock);
        const auto found = cache.CachedFuncs.find(key);
        if (found != cache.CachedFuncs.end())
        {
            // Copied out, so that the constructor later runs without the lock held.
            creator = found->second;
        }
    }
    if (!creator)
    {
        creator = CacheFunc(key);
    }
    return creator(type, a1, a2, a3);
}

InstanceFactory::CreateDelegate InstanceFactory::CacheFunc(const Key& key)
{
    const TypeHandle type = key[0];
    std::vector<TypeHandle> parameters;
    // The first marker ends the list: a key of type, Int32, marker, marker yields one parameter.
    for (std::size_t i = 1; i < 4 && key[i] != &TypeToIgnore(); ++i)
    {
        parameters.push_back(key[i]);
    }
    CreateDelegate creator;
    if (parameters.empty() && type->IsContainer())
    {
        creator = [](TypeHandle t, const Value&, const Value&, const Value&) { return Value{t, t->CreateDefault()}; };
    }
    else if (const RecordMembers* members = type->RecordMembersOrNull())
    {
        for (const ConstructorDesc& ctor : members->Constructors)
        {
            if (ctor.Parameters == parameters)
            {
                const std::size_t n = parameters.size();
                // Captures copies of the constructor function and the count, so the delegate does
                // not depend on the loop's reference.
                creator = [create = ctor.Create, n](TypeHandle t, const Value& a1, const Value& a2, const Value& a3)
                {
                    const Value args[3] = {a1, a2, a3};
                    return Value{t, create(std::span<const Value>(args, n))};
                };
                break;
            }
        }
    }
    // Thrown before anything is stored, so a failed search is not remembered and runs again on the
    // next request.
    if (!creator)
    {
        throw SerializationError(parameters.empty() ? "Type " + type->Name + " has no public parameterless constructor"
                                                    : "Type " + type->Name + " has no public constructor taking " +
                                                          ArgumentList(parameters));
    }
    auto& cache = ClientState::Store<FactoryCache>();
    std::unique_lock lock(cache.Lock);
    // Two threads may miss the same key and both get here; emplace keeps the first delegate, and
    // the second caller still uses its own equal one.
    cache.CachedFuncs.emplace(key, creator);
    return creator;
}

std::size_t InstanceFactory::CachedCount()
{
    auto& cache = ClientState::Store<FactoryCache>();
    std::shared_lock lock(cache.Lock);
    return cache.CachedFuncs.size();
}

} // namespace Brannock::Tools
