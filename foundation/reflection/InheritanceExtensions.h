#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Brannock::Engine::Utilities::Extensions
{

// Turns an instance of a base class into a new instance of a class derived from it.
class InheritanceExtensions
{
public:
    InheritanceExtensions() = delete;

    // A new T holding a copy of everything `parentObj` holds as its base part: members are copied by
    // assignment (shared pointers stay shared; lists become two lists with the same items), and T's own
    // members keep their defaults. Null when `parentObj` is null or T is not a strict subclass of the
    // object's run-time type (the same type, an unrelated type and a base type all give null).
    template <class T, class P> [[nodiscard]] static std::shared_ptr<T> Cast(const P* parentObj)
    {
        if constexpr (!std::is_base_of_v<P, T> || std::is_same_v<std::remove_cv_t<P>, std::remove_cv_t<T>>)
        {
            return nullptr;
        }
        else
        {
            if (parentObj == nullptr)
            {
                return nullptr;
            }
            // Only an object that is exactly a P is cast: a more derived one carries members that a copy of
            // its P part would drop.
            if constexpr (std::is_polymorphic_v<P>)
            {
                if (typeid(*parentObj) != typeid(P))
                {
                    return nullptr;
                }
            }
            auto result = std::make_shared<T>();
            static_cast<P&>(*result) = *parentObj;
            return result;
        }
    }

    template <class T, class P> [[nodiscard]] static std::shared_ptr<T> Cast(const std::shared_ptr<P>& parentObj)
    {
        return Cast<T>(parentObj.get());
    }
};

} // namespace Brannock::Engine::Utilities::Extensions
