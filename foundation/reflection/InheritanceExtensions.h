#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Brannock::Engine::Utilities::Extensions
{

// What a class of a cast chain declares: `using InheritedFrom = Inherits<Self, Base>;` names its direct base.
// Naming the class itself tells its own declaration from the one it would otherwise inherit from its base.
template <class Self, class Base> struct Inherits
{
    using Class = Self;
    using Type = Base;
};

// Turns an instance of a base class into a new instance of a class derived from it.
//
// C++ cannot list a class's bases at run time, so a cast from a polymorphic object, whose run-time type may
// lie anywhere between the static type and T, walks T's chain of bases as the classes declare it: every
// class from T down to (not including) the static type declares its direct base with Inherits. A chain in
// which one of them declares none (or only inherits its base's declaration) is refused when the cast is
// compiled, so no class of it is ever skipped. From a non-polymorphic object only the static type counts.
class InheritanceExtensions
{
public:
    InheritanceExtensions() = delete;

    // True when T's chain down to P is known: P is not polymorphic, T is no strict subclass of P (the cast
    // gives null), or every class from T down to P declares its own direct base and the chain reaches P.
    template <class T, class P> static constexpr bool KnowsChain()
    {
        using Parent = std::remove_cv_t<P>;
        if constexpr (!std::is_base_of_v<Parent, T> || std::is_same_v<Parent, std::remove_cv_t<T>> ||
                      !std::is_polymorphic_v<Parent>)
        {
            return true;
        }
        else
        {
            return ChainReaches<T, Parent>();
        }
    }

    // A new T holding a copy of everything `parentObj` holds as its run-time type's part: members are
    // copied by assignment (shared pointers stay shared; lists become two lists with the same items),
    // and T's own members keep their defaults. Null when `parentObj` is null or T is not a strict
    // subclass of the object's run-time type (the same type, an unrelated type and a base type all
    // give null).
    template <class T, class P> [[nodiscard]] static std::shared_ptr<T> Cast(const P* parentObj)
    {
        using Parent = std::remove_cv_t<P>;
        static_assert(KnowsChain<T, Parent>(),
                      "a class of the target's chain above the object's static type declares no direct base of "
                      "its own: give it `using InheritedFrom = Inherits<Class, Base>;`");
        if constexpr (!std::is_base_of_v<Parent, T> || std::is_same_v<Parent, std::remove_cv_t<T>>)
        {
            return nullptr;
        }
        else
        {
            if (parentObj == nullptr)
            {
                return nullptr;
            }
            if constexpr (!std::is_polymorphic_v<Parent>)
            {
                return Copy<T, Parent>(*parentObj);
            }
            else
            {
                return CastFrom<T, Parent, DeclaredBase<T>>(*parentObj);
            }
        }
    }

    template <class T, class P> [[nodiscard]] static std::shared_ptr<T> Cast(const std::shared_ptr<P>& parentObj)
    {
        return Cast<T>(parentObj.get());
    }

private:
    // The direct base that L declares itself, or void (none, or only one inherited from a base).
    template <class L> struct DeclaredBaseOf
    {
        using Type = void;
    };
    template <class L>
    requires requires { typename L::InheritedFrom::Class; }
    struct DeclaredBaseOf<L>
    {
        using Type = std::conditional_t<std::is_same_v<typename L::InheritedFrom::Class, L>,
                                        typename L::InheritedFrom::Type, void>;
    };
    template <class L> using DeclaredBase = typename DeclaredBaseOf<L>::Type;

    // Whether the declared bases lead from Level down to P, each a strict base of the one before.
    template <class Level, class P> static constexpr bool ChainReaches()
    {
        if constexpr (std::is_same_v<Level, P>)
        {
            return true;
        }
        else
        {
            using Base = DeclaredBase<Level>;
            if constexpr (std::is_void_v<Base>)
            {
                return false;
            }
            else if constexpr (!std::is_base_of_v<Base, Level> || std::is_same_v<Base, Level> ||
                               !std::is_base_of_v<P, Base>)
            {
                return false;
            }
            else
            {
                return ChainReaches<Base, P>();
            }
        }
    }

    // Walks T's strict bases from `Level` down to the static type P and copies the level that is the
    // object's run-time type; null when none is.
    template <class T, class P, class Level> static std::shared_ptr<T> CastFrom(const P& parentObj)
    {
        if (typeid(parentObj) == typeid(Level))
        {
            return Copy<T, Level>(static_cast<const Level&>(parentObj));
        }
        if constexpr (std::is_same_v<Level, P>)
        {
            return nullptr;
        }
        else
        {
            return CastFrom<T, P, DeclaredBase<Level>>(parentObj);
        }
    }

    template <class T, class Level> static std::shared_ptr<T> Copy(const Level& source)
    {
        auto result = std::make_shared<T>();
        static_cast<Level&>(*result) = source;
        return result;
    }
};

} // namespace Brannock::Engine::Utilities::Extensions
