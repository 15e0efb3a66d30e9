#pragma once

#include "serialization/TypeHandle.h"

#include <exception>
#include <optional>
#include <utility>

namespace Brannock::Tools::Detail
{

// Runs `body`; any error it raises is returned as a SerializationError.
template <class F> std::optional<SerializationError> Capture(F&& body)
{
    try
    {
        std::forward<F>(body)();
        return std::nullopt;
    }
    catch (const SerializationError& error)
    {
        return error;
    }
    catch (const std::exception& error)
    {
        return SerializationError(error.what());
    }
    catch (...)
    {
        return SerializationError("unknown error");
    }
}

// A non-owning view of a caller's object as a dynamic value of its declared type.
template <class T> Value View(const T& obj)
{
    return Slot<T>::Load(std::shared_ptr<void>(std::shared_ptr<void>(), const_cast<T*>(&obj)), obj);
}

template <class T> T Extract(const Value& value)
{
    T out{};
    Slot<T>::Store(out, value);
    return out;
}

} // namespace Brannock::Tools::Detail
