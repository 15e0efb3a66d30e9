/*
 * Makes the client's vector and expression types usable from Lua. RegisterClasses binds each
 * type's own components one by one and leaves the shared length, arithmetic and text form to
 * CommonMembers, which is written once for the five vector types. Register then publishes the
 * factory functions that scripts call to create values, and these return objects of the types
 * bound before, which is why the classes have to be registered first.
 */
#include "script/api/LuaSystemAPI_Math.h"

#include "script/lua/LuaBinding.h"

namespace Brannock::LuaSystem::API
{
namespace
{
using namespace Binding;
namespace M = LuaSystem::Math;

// These four wrap the vector operators in named functions, because the binding takes a function's
// address as a template argument.
template <class V> V Add(const V& a, const V& b)
{
    return a + b;
}
template <class V> V Subtract(const V& a, const V& b)
{
    return a - b;
}
// The factor is a float for the integer vectors as well, so what happens to a fraction is up to
// the vector type's own operator.
template <class V> V Multiply(const V& a, float factor)
{
    return a * factor;
}
template <class V> V Divide(const V& a, float divisor)
{
    return a / divisor;
}

// The members every vector class shows: components are bound by the caller.
template <class V> Class<V>& CommonMembers(Class<V>& vector)
{
    // The template keyword is required because the type of vector depends on V; without it the
    // compiler would read the following < as less-than.
    return vector.template Property<&V::Length>("Length")
        .template Operator<LuaOperator::Add, &Add<V>>()
        .template Operator<LuaOperator::Sub, &Subtract<V>>()
        .template Operator<LuaOperator::Mul, &Multiply<V>>()
        .template Operator<LuaOperator::Div, &Divide<V>>()
        .template ToString<&V::ToString>();
}
} // namespace

M::Vector2 LuaSystemAPI_Math::Vector2(float x, float y)
{
    return {x, y};
}

M::Vector3 LuaSystemAPI_Math::Vector3(float x, float y, float z)
{
    return {x, y, z};
}

M::Vector2Int LuaSystemAPI_Math::Vector2Int(std::int32_t x, std::int32_t y)
{
    return {x, y};
}

M::Vector3Int LuaSystemAPI_Math::Vector3Int(std::int32_t x, std::int32_t y, std::int32_t z)
{
    return {x, y, z};
}

M::Vector4 LuaSystemAPI_Math::Vector4(float x, float y, float z, float t)
{
    return {x, y, z, t};
}

M::LuaAlgebraicExpression LuaSystemAPI_Math::AlgebraicExpression(std::string_view infix)
{
    return M::LuaAlgebraicExpression(infix);
}

void LuaSystemAPI_Math::RegisterClasses(lua_State* L)
{
    Class<M::Vector2> vector2(L, "Vector2");
    // Vector2 alone gets setters for its components; those of the other four classes are bound
    // with a getter only, so scripts cannot assign them.
    vector2.Property<&M::Vector2::X, &M::Vector2::SetX>("X")
        .Property<&M::Vector2::Y, &M::Vector2::SetY>("Y")
        .Property<&M::Vector2::AngleWithAxisX>("AngleWithAxisX")
        .Static<&M::Vector2::GetDis>("GetDis");
    // Takes the class object by non-const reference, which is why each vector class is a named
    // variable and not a temporary like the expression class below.
    CommonMembers(vector2);

    Class<M::Vector2Int> vector2Int(L, "Vector2Int");
    // The static function is called Distance here but GetDis on Vector2, and scripts depend on
    // both names.
    vector2Int.Property<&M::Vector2Int::X>("X")
        .Property<&M::Vector2Int::Y>("Y")
        .Property<&M::Vector2Int::AngleWithAxisX>("AngleWithAxisX")
        .Static<&M::Vector2Int::Distance>("Distance");
    CommonMembers(vector2Int);

    Class<M::Vector3> vector3(L, "Vector3");
    vector3.Property<&M::Vector3::X>("X").Property<&M::Vector3::Y>("Y").Property<&M::Vector3::Z>("Z");
    CommonMembers(vector3);

    Class<M::Vector3Int> vector3Int(L, "Vector3Int");
    vector3Int.Property<&M::Vector3Int::X>("X").Property<&M::Vector3Int::Y>("Y").Property<&M::Vector3Int::Z>("Z");
    CommonMembers(vector3Int);

    Class<M::Vector4> vector4(L, "Vector4");
    vector4.Property<&M::Vector4::X>("X")
        .Property<&M::Vector4::Y>("Y")
        .Property<&M::Vector4::Z>("Z")
        .Property<&M::Vector4::W>("W");
    CommonMembers(vector4);

    Class<M::LuaAlgebraicExpression>(L, "LuaAlgebraicExpression")
        .Property<&M::LuaAlgebraicExpression::Infix>("Infix")
        .Property<&M::LuaAlgebraicExpression::Posfix>("Posfix")
        .Property<&M::LuaAlgebraicExpression::Result>("Result");
}

void LuaSystemAPI_Math::Register(lua_State* L)
{
    // The entries share their names with the bound classes but are the factories, so
    // Math.Vector2(1, 2) calls the function above with x 1 and y 2.
    TableBuilder(L, "Math")
        .Function<&LuaSystemAPI_Math::Vector2>("Vector2")
        .Function<&LuaSystemAPI_Math::Vector3>("Vector3")
        .Function<&LuaSystemAPI_Math::Vector2Int>("Vector2Int")
        .Function<&LuaSystemAPI_Math::Vector3Int>("Vector3Int")
        .Function<&LuaSystemAPI_Math::Vector4>("Vector4")
        .Function<&LuaSystemAPI_Math::AlgebraicExpression>("AlgebraicExpression")
        .SetGlobal();
}
} // namespace Brannock::LuaSystem::API
