/*
 * Evaluates the text during construction, so a bad one throws before any object exists.
 */
#include "foundation/math/LuaAlgebraicExpression.h"

namespace Brannock::LuaSystem::Math
{
LuaAlgebraicExpression::LuaAlgebraicExpression(std::string_view infix)
    : m_Expression(infix), m_Infix(infix), m_Posfix(m_Expression.Postfix()), m_Result(m_Expression.Result())
{
}
} // namespace Brannock::LuaSystem::Math
