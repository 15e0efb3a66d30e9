#include "serialization/TypeHandle.h"

namespace Brannock::Tools
{

TypeHandle TypeDesc::MapOf(TypeHandle value) const
{
    std::lock_guard lock(m_MapsLock);
    for (const auto& [element, map] : m_Maps)
    {
        if (element == value)
        {
            return map;
        }
    }
    return nullptr;
}

void TypeDesc::AddMapOf(TypeHandle value, TypeHandle map) const
{
    std::lock_guard lock(m_MapsLock);
    for (const auto& entry : m_Maps)
    {
        if (entry.first == value)
        {
            return;
        }
    }
    m_Maps.emplace_back(value, map);
}

namespace Detail
{

void ThrowTypeMismatch(TypeHandle expected, TypeHandle actual)
{
    throw SerializationError("a value of type " + (actual ? actual->Name : std::string("(none)")) + " where " +
                             expected->Name + " is expected");
}

std::string_view ScalarName(TypeKind kind)
{
    switch (kind)
    {
    case TypeKind::Bool:
        return "Boolean";
    case TypeKind::Char:
        return "Char";
    case TypeKind::Int8:
        return "SByte";
    case TypeKind::UInt8:
        return "Byte";
    case TypeKind::Int16:
        return "Int16";
    case TypeKind::UInt16:
        return "UInt16";
    case TypeKind::Int32:
        return "Int32";
    case TypeKind::UInt32:
        return "UInt32";
    case TypeKind::Int64:
        return "Int64";
    case TypeKind::UInt64:
        return "UInt64";
    case TypeKind::Float:
        return "Single";
    case TypeKind::Double:
        return "Double";
    case TypeKind::String:
        return "String";
    case TypeKind::DateTime:
        return "DateTime";
    case TypeKind::Vector2:
        return "Vector2";
    case TypeKind::Vector2Int:
        return "Vector2Int";
    case TypeKind::Vector3:
        return "Vector3";
    case TypeKind::Vector3Int:
        return "Vector3Int";
    case TypeKind::Vector4:
        return "Vector4";
    case TypeKind::Color:
        return "Color";
    default:
        return "";
    }
}

} // namespace Detail

} // namespace Brannock::Tools
