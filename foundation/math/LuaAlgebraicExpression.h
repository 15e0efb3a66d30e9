#pragma once

#include "foundation/math/AlgebraicExpression.h"

#include <string>
#include <string_view>

namespace Brannock::LuaSystem::Math
{
// The scripts' view of an expression: the text as given, and its postfix form and value computed
// once. Construction throws AlgebraicExpressionError when the text does not evaluate.
class LuaAlgebraicExpression
{
public:
    explicit LuaAlgebraicExpression(std::string_view infix);

    const std::string& Infix() const { return m_Infix; }
    const std::string& Posfix() const { return m_Posfix; }
    float Result() const { return m_Result; }

private:
    Engine::Utilities::Algorithms::AlgebraicExpression m_Expression;
    std::string m_Infix;
    std::string m_Posfix;
    float m_Result;
};
} // namespace Brannock::LuaSystem::Math
