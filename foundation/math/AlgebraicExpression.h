#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Brannock::Engine::Utilities::Algorithms
{
// A failure to evaluate an expression text, with the text and the reason.
class AlgebraicExpressionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An arithmetic text in infix form (numbers, + - * /, parentheses), turned into postfix form and
// evaluated in float arithmetic. '*' and '/' bind closer than '+' and '-'; equal priorities go left to
// right. A sign right after an operator or an opening parenthesis applies to the operand after it.
class AlgebraicExpression
{
public:
    // Keeps the text with every white-space character removed.
    explicit AlgebraicExpression(std::string_view infix);

    const std::string& Infix() const { return m_Infix; }
    void SetInfix(std::string infix) { m_Infix = std::move(infix); }

    // Tokens separated by single blanks, e.g. "2 3 4 * +" for "2+3*4".
    std::string Postfix() const;
    // Throws AlgebraicExpressionError for a token that is no number (an empty text, "1.2.3", ".", an
    // unmatched '(') and for an operator without an operand.
    float Result() const;

    static int GetPriority(char op);
    static bool IsOperation(char c);
    static bool IsNumber(char c);

private:
    std::string m_Infix;
};
} // namespace Brannock::Engine::Utilities::Algorithms
