#pragma once

#include "foundation/math/LuaAlgebraicExpression.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector2Int.h"
#include "foundation/math/Vector3.h"
#include "foundation/math/Vector3Int.h"
#include "foundation/math/Vector4.h"

#include <cstdint>
#include <string_view>

struct lua_State;

namespace Brannock::LuaSystem::API
{
// The scripts' global "Math": factories of the vector classes and of expression objects.
class LuaSystemAPI_Math
{
public:
    static LuaSystem::Math::Vector2 Vector2(float x, float y);
    static LuaSystem::Math::Vector3 Vector3(float x, float y, float z);
    static LuaSystem::Math::Vector2Int Vector2Int(std::int32_t x, std::int32_t y);
    static LuaSystem::Math::Vector3Int Vector3Int(std::int32_t x, std::int32_t y, std::int32_t z);
    static LuaSystem::Math::Vector4 Vector4(float x, float y, float z, float t);
    // Fails (a script error) when the text does not evaluate.
    static LuaSystem::Math::LuaAlgebraicExpression AlgebraicExpression(std::string_view infix);

    // Registers the script-visible classes made here with an interpreter: the five vector classes
    // and LuaAlgebraicExpression. Once per interpreter, before the table is used.
    static void RegisterClasses(lua_State* L);
    // Sets the global "Math".
    static void Register(lua_State* L);
};
} // namespace Brannock::LuaSystem::API
