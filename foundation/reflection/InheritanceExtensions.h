#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Brannock::Engine::Utilities::Extensions
{

// Turns an instance of a base class into a new instance of a class derived from it.
//
// C++ cannot list a class's bases at run time, so a cast from an object whose run-time type lies
// between the static type and T needs T's chain of bases: a class names its direct base as
// `using InheritedFrom = Base;`. Without it only the static type itself is known as a level of T.
class InheritanceExtensions
{
public:
    InheritanceExtensions() = delete;

    // A new T holding a copy of everything `parentObj` holds as its run-time type's part: members are
    // copied by assignment (shared pointers stay shared; lists become two lists with the same items),
    // and T's own members keep their defaults. Null when `parentObj` is null or T is not a strict
    // subclass of the object's run-time type (the same type, an unrelated type and a base type all
    // give null).
    template <class T, class P> [[nodiscard]] static std::shared_ptr<T> Cast(const P* parentObj)
    {
        using Parent = std::remove_cv_t<P>;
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
            return CastFrom<T, Parent, DirectBase<T>>(*parentObj);
        }
    }

    template <class T, class P> [[nodiscard]] static std::shared_ptr<T> Cast(const std::shared_ptr<P>& parentObj)
    {
        return Cast<T>(parentObj.get());
    }

private:
    // T's declared direct base, or void.
    template <class T> struct DirectBaseOf
    {
        using Type = void;
    };
    template <class T>
    requires requires { typename T::InheritedFrom; }
    struct DirectBaseOf<T>
    {
        using Type = typename T::InheritedFrom;
    };
    // A declared base that is no strict base of T (one inherited from a base that declares its own) is
    // no level of T's chain.
    template <class T>
    using DirectBase = std::conditional_t<std::is_base_of_v<typename DirectBaseOf<T>::Type, T> &&
                                              !std::is_same_v<typename DirectBaseOf<T>::Type, T>,
                                          typename DirectBaseOf<T>::Type, void>;

    // Walks T's strict bases from `Level` down to the static type P and copies the level that is the
    // object's run-time type; null when none is.
    template <class T, class P, class Level> static std::shared_ptr<T> CastFrom(const P& parentObj)
    {
        if constexpr (std::is_void_v<Level> || !std::is_base_of_v<P, Level> || std::is_same_v<Level, P>)
        {
            return ExactlyOf<P>(parentObj) ? Copy<T, P>(parentObj) : nullptr;
        }
        else
        {
            if (ExactlyOf<Level>(parentObj))
            {
                return Copy<T, Level>(static_cast<const Level&>(parentObj));
            }
            return CastFrom<T, P, DirectBase<Level>>(parentObj);
        }
    }

    template <class Level, class P> static bool ExactlyOf(const P& parentObj)
    {
        if constexpr (std::is_polymorphic_v<P>)
        {
            return typeid(parentObj) == typeid(Level);
        }
        else
        {
            return std::is_same_v<Level, P>;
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
