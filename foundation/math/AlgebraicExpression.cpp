/*
 * Turns an infix arithmetic text into postfix form with an operator stack, then evaluates that
 * form with a value stack. The constructor strips white space, Postfix() does the reordering, and
 * Result() calls Postfix() anew each time, so both follow a later SetInfix(). The two halves rely
 * on one format: tokens split by a single blank, numbers without a sign, and signs written as
 * binary operators. Only Result() raises AlgebraicExpressionError; Postfix() passes malformed
 * tokens on.
 */
#include "foundation/math/AlgebraicExpression.h"

#include "foundation/math/FloatText.h"

#include <optional>
#include <vector>

namespace Brannock::Engine::Utilities::Algorithms
{
namespace
{
// Stack entry of a sign that applies to the operand after it. It binds closer than every operator
// and is written out as the binary operator after a 0 placed before its operand: "2*-3" gives
// "2 0 3 - *".
constexpr char UnaryMinus = '~';
constexpr char UnaryPlus = '#';
// Above the 2 of '*' and '/', so a waiting sign is written out before the binary operator that
// follows its operand: "2*-3+4" gives "2 0 3 - * 4 +", which is -2.
constexpr int UnaryPriority = 3;

// Length of a Unicode white-space character at `at` of UTF-8 text, 0 when there is none.
std::size_t WhiteSpaceLength(std::string_view text, std::size_t at)
{
    // Plain char may be signed, and a negative value would never match the byte constants compared
    // below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    if (first == ' ' || (first >= '\t' && first <= '\r'))
    {
        return 1;
    }
    // Bounds the look-ahead, so a sequence cut off by the end of the text is not read past it.
    const std::size_t left = text.size() - at;
    if (first == 0xC2 && left >= 2 && (byte(at + 1) == 0x85 || byte(at + 1) == 0xA0))
    {
        return 2;
    }
    if (left < 3)
    {
        return 0;
    }
    const unsigned char second = byte(at + 1);
    const unsigned char third = byte(at + 2);
    if (first == 0xE1 && second == 0x9A && third == 0x80) // U+1680
    {
        return 3;
    }
    if (first == 0xE2 && second == 0x80 &&
        (third <= 0x8A || third == 0xA8 || third == 0xA9 || third == 0xAF)) // U+2000-200A, 2028, 2029, 202F
    {
        return 3;
    }
    if (first == 0xE2 && second == 0x81 && third == 0x9F) // U+205F
    {
        return 3;
    }
    if (first == 0xE3 && second == 0x80 && third == 0x80) // U+3000
    {
        return 3;
    }
    return 0;
}

// An opening parenthesis gets -1, below every GetPriority() value, so an incoming operator stops
// there and leaves the operators outside the parentheses waiting.
int StackPriority(char entry)
{
    if (entry == UnaryMinus || entry == UnaryPlus)
    {
        return UnaryPriority;
    }
    return AlgebraicExpression::IsOperation(entry) ? AlgebraicExpression::GetPriority(entry) : -1;
}

char Written(char entry)
{
    if (entry == UnaryMinus)
    {
        return '-';
    }
    return entry == UnaryPlus ? '+' : entry;
}

// What stood before the current character, which decides whether a '+' or '-' is a sign or a
// binary operator. A closing parenthesis counts as an operand, so the '-' in "(1)-2" subtracts.
enum class Last
{
    Start,
    Operand,
    Operator,
    Open,
};
} // namespace

AlgebraicExpression::AlgebraicExpression(std::string_view infix)
{
    m_Infix.reserve(infix.size());
    for (std::size_t i = 0; i < infix.size();)
    {
        const std::size_t space = WhiteSpaceLength(infix, i);
        if (space > 0)
        {
            i += space;
            continue;
        }
        // Digits on both sides of a removed blank join up: "1 000" is kept as "1000".
        m_Infix += infix[i++];
    }
}

int AlgebraicExpression::GetPriority(char op)
{
    if (op == '*' || op == '/')
    {
        return 2;
    }
    if (op == '+' || op == '-')
    {
        return 1;
    }
    return 0;
}

bool AlgebraicExpression::IsOperation(char c)
{
    return c == '*' || c == '+' || c == '-' || c == '/';
}

// Accepts a '.' wherever it stands, so "1.2.3" is gathered as one token and refused only when
// Result() parses it.
bool AlgebraicExpression::IsNumber(char c)
{
    return (c >= '0' && c <= '9') || c == '.';
}

std::string AlgebraicExpression::Postfix() const
{
    std::string output;
    std::string number;
    std::vector<char> stack;
    Last last = Last::Start;
    auto write = [&output](std::string_view token)
    {
        output += ' ';
        output += token;
    };
    for (char c : m_Infix)
    {
        if (IsNumber(c))
        {
            number += c;
            continue;
        }
        // The finished number must be written, and last updated, before the current character is
        // judged. Otherwise the '-' in "2*5-3" would still seem to follow the '*' and be taken for
        // a sign.
        if (!number.empty())
        {
            write(number);
            number.clear();
            last = Last::Operand;
        }
        if (IsOperation(c))
        {
            const bool sign = c == '-' || c == '+';
            if (sign && last == Last::Operator)
            {
                write("0");
                stack.push_back(c == '-' ? UnaryMinus : UnaryPlus);
                // last stays Operator, so signs may follow one another: "2*--3" gives "2 0 0 3 - -
                // *", which is 6.
                continue;
            }
            if (sign && last == Last::Open)
            {
                // Inside parentheses a leading sign is a subtraction from 0.
                write("0");
            }
            // At the very start a leading sign already works as one: the missing operand counts as 0.
            while (!stack.empty() && StackPriority(stack.back()) >= GetPriority(c))
            {
                // Popping on equal priority too keeps the order left to right: "8-3-2" becomes "8
                // 3 - 2 -", which is 3, and not 8-(3-2).
                write(std::string(1, Written(stack.back())));
                stack.pop_back();
            }
            stack.push_back(c);
            last = Last::Operator;
        }
        else if (c == '(')
        {
            stack.push_back(c);
            last = Last::Open;
        }
        else if (c == ')')
        {
            while (!stack.empty())
            {
                const char top = stack.back();
                stack.pop_back();
                if (top == '(')
                {
                    break;
                }
                write(std::string(1, Written(top)));
            }
            last = Last::Operand;
        }
    }
    if (!number.empty())
    {
        write(number);
    }
    // A '(' that was never closed is still on the stack and goes out as a token: "(2" gives "2 (",
    // which makes Result() throw.
    while (!stack.empty())
    {
        write(std::string(1, Written(stack.back())));
        stack.pop_back();
    }
    // Each token was written with a blank before it. A leading blank would reach Result() as an
    // empty token, which FloatText::Parse refuses.
    const std::size_t first = output.find_first_not_of(' ');
    if (first == std::string::npos)
    {
        return {};
    }
    return output.substr(first, output.find_last_not_of(' ') - first + 1);
}

float AlgebraicExpression::Result() const
{
    const std::string postfix = Postfix();
    std::vector<float> stack;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = postfix.find(' ', start);
        const std::string_view token =
            std::string_view(postfix).substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (token.size() == 1 && IsOperation(token.front()))
        {
            if (stack.empty())
            {
                throw AlgebraicExpressionError("The expression \"" + m_Infix + "\" has an operator without operand");
            }
            // The right operand was pushed last and so comes off first: "6 2 /" is 6 / 2.
            const float right = stack.back();
            stack.pop_back();
            // With a single value on the stack the left operand is 0, which is how a leading sign
            // works: "-5" arrives as "5 -" and gives 0 - 5.
            float left = 0.0f;
            if (!stack.empty())
            {
                left = stack.back();
                stack.pop_back();
            }
            switch (token.front())
            {
            case '+':
                stack.push_back(left + right);
                break;
            case '-':
                stack.push_back(left - right);
                break;
            case '*':
                stack.push_back(left * right);
                break;
            default:
                // A zero divisor does not throw: under IEEE arithmetic "1/0" gives infinity.
                stack.push_back(left / right);
                break;
            }
        }
        else
        {
            const std::optional<float> value = FloatText::Parse(token);
            if (!value)
            {
                throw AlgebraicExpressionError("The expression \"" + m_Infix + "\" holds \"" + std::string(token) +
                                               "\", which is not a number");
            }
            stack.push_back(*value);
        }
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
    // Never empty here: an operator pushes its result after popping, a number pushes itself, and
    // any other token has thrown.
    return stack.back();
}
} // namespace Brannock::Engine::Utilities::Algorithms
