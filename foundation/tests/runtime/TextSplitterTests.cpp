/*
 * Checks that splitting at a character returns one piece more than there are separators, without
 * trimming spaces or dropping empty pieces: "|a||b|" has four separators and gives five pieces,
 * and empty text gives one.
 */
#include "foundation/runtime/TextSplitter.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace Brannock::Engine::Utilities
{
namespace
{
using Pieces = std::vector<std::string_view>;

TEST(TextSplitterTest, KeepsEveryPieceIncludingEmptyOnes)
{
    struct Case
    {
        std::string_view Text;
        Pieces Expected;
    };
    for (const Case& c : {Case{"", {""}}, Case{"a", {"a"}}, Case{"a|b", {"a", "b"}},
                          Case{"|a||b|", {"", "a", "", "b", ""}}, Case{" a | b ", {" a ", " b "}}})
    {
        EXPECT_EQ(TextSplitter::Split(c.Text, '|'), c.Expected) << '"' << c.Text << '"';
    }
}
} // namespace
} // namespace Brannock::Engine::Utilities
