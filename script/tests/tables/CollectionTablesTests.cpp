// The Table and DataStructure tables as scripts call them.

#include "script/api/LuaSystemAPI_DataStructure.h"
#include "testsupport/script/LuaSnippetFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Brannock::LuaSystem::Testing
{
namespace
{
// Checks the Table functions and the DataStructure containers by evaluating short Lua expressions
// and comparing their text form. SetUp loads a script environment and defines two global helpers
// there, which the expressions use to order values and to flatten a result into one line. Calls
// expected to raise go through Error, which turns the script error into a comparable string. The
// last test also shares a C++ deque with the script and looks at it from both sides.
class CollectionTablesTest : public LuaSnippetFixture
{
protected:
    void SetUp() override
    {
        LuaSnippetFixture::SetUp();
        Load({});
        // asc follows the comparator convention: negative for before, zero for equal, positive for
        // after. show walks 1 to #t, so named keys do not appear in its text, and it turns a nil
        // result into 'nil' instead of failing.
        Run("function asc(x, y) return x - y end\n"
            "function show(t) if t == nil then return 'nil' end local s = {} "
            "for i = 1, #t do s[#s + 1] = tostring(t[i]) end return table.concat(s, ' ') end\n");
    }

    // The '=' in the chunk name makes Lua use the rest as it stands, hence the "test:1:" prefix in
    // the expected messages. A call that unexpectedly succeeds gives "ok" and so fails the
    // comparison.
    std::string Error(const std::string& code)
    {
        const auto result = Binding::RunChunk(L(), code.c_str(), "=test");
        return result.Ok() ? "ok" : result.Error();
    }
};

TEST_F(CollectionTablesTest, SortChoosesItsAlgorithmByName)
{
    // Algorithm names must match exactly, including the spelling 'BurbleSort'; an unknown name
    // gives nil, not an error. Values under named keys are sorted too and come back as a list.
    // With no or one element there is nothing to compare, so a nil comparator is accepted.
    const struct
    {
        const char* Expression;
        const char* Expected;
    } cases[] = {
        {"show(Table.Sort({3, 1, 2}, asc))", "1 2 3"},
        {"show(Table.Sort({3, 1, 2}, function(x, y) return y - x end))", "3 2 1"},
        {"show(Table.Sort({3, 1, 2}, 'QuickSort', asc))", "1 2 3"},
        {"show(Table.Sort({3, 1, 2}, 'HeapSort', asc))", "1 2 3"},
        {"show(Table.Sort({3, 1, 2}, 'MergeSort', asc))", "1 2 3"},
        {"show(Table.Sort({3, 1, 2}, 'BurbleSort', asc))", "1 2 3"},
        {"show(Table.Sort({3, 1, 2}, 'SelectionSort', asc))", "1 2 3"},
        {"show(Table.Sort({3, 1, 2}, 'quicksort', asc))", "nil"},
        {"show(Table.Sort({3, 1, 2}, 'BubbleSort', asc))", "nil"},
        // 0.5 truncates to 0: all equal, the stable sorts keep the table's order.
        {"show(Table.Sort({3, 1, 2}, 'BurbleSort', function() return 0.5 end))", "3 1 2"},
        {"show(Table.Sort({3, 1, 2}, 'MergeSort', function() return 0.5 end))", "3 1 2"},
        {"show(Table.Sort({3, 1, 2}, 'MergeSort', function() return 0 end))", "3 1 2"},
        {"show(Table.Sort({b = 2, a = 1}, asc))", "1 2"},
        {"show(Table.Sort({}, nil))", ""},
        {"show(Table.Sort({1}, nil))", "1"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Text(c.Expression), c.Expected) << c.Expression;
    }
    // The result is a new table, so a script that ignores the return value sees no change.
    Run("t = {3, 1, 2}; sorted = Table.Sort(t, asc)");
    EXPECT_EQ(Text("show(t)"), "3 1 2") << "the table itself stays";
    EXPECT_EQ(Text("rawequal(t, sorted)"), "false");
}

TEST_F(CollectionTablesTest, QuickSortCallsAComparatorWithSideEffectsInItsOwnOrder)
{
    // A Lua quick sort in the steps the table sort follows, [left, j] before [i, right], and a comparator
    // that logs each pair it is asked about.
    Run(R"lua(
function reference(t, cmp)
  local function sort(l, r)
    local p, i, j = t[l], l, r
    while i <= j do
      while cmp(t[i], p) < 0 do i = i + 1 end
      while cmp(t[j], p) > 0 do j = j - 1 end
      if i <= j then t[i], t[j] = t[j], t[i]; i = i + 1; j = j - 1 end
    end
    if l < j then sort(l, j) end
    if i < r then sort(i, r) end
  end
  sort(1, #t)
  return t
end
function logging(log) return function(x, y) log[#log + 1] = x .. ':' .. y; return x - y end end
input = {9, 8, 7, 6, 5, 4, 3, 2, 1, 12, 0, 11, 10}
expected, actual = {}, {}
sortedExpected = reference({table.unpack(input)}, logging(expected))
sortedActual = Table.Sort(input, 'QuickSort', logging(actual))
)lua");
    // Each log holds the pairs in call order, so equality fixes the pivot, the scan directions and
    // the recursion order, not just the result. With 9 as pivot the log begins 9:9, 10:9, 11:9,
    // 0:9, and then 9 and 0 change places.
    EXPECT_EQ(Text("table.concat(actual, ' ')"), Text("table.concat(expected, ' ')"));
    EXPECT_EQ(Text("show(sortedActual)"), Text("show(sortedExpected)"));
}

TEST_F(CollectionTablesTest, FailingAndContradictingComparators)
{
    // Two elements need a comparison, so here the nil comparator is an error.
    EXPECT_EQ(Error("Table.Sort({2, 1}, nil)"), "test:1: Table.Sort: the comparator is not a function");
    // Always "before": the quick sort's scan would run past the list; it stops with a script error.
    EXPECT_EQ(Error("Table.Sort({3, 1, 2, 5, 4}, function() return -1 end)"),
              "test:1: Table.Sort: the comparison contradicts itself");
    // A comparator that fails counts as 2147483647 (logged); here that too contradicts itself.
    EXPECT_EQ(Error("Table.Sort({3, 1, 2}, function() error('bad') end)"),
              "test:1: Table.Sort: the comparison contradicts itself");
    EXPECT_GE(CountContaining(Stage::LogType::Error, "bad"), 1u);
    // The other sorts only reorder: the same comparators end normally.
    EXPECT_EQ(Text("#Table.Sort({3, 1, 2, 5, 4}, 'HeapSort', function() return -1 end)"), "5");
    // nil counts as "after": every pair is exchanged on every pass.
    EXPECT_EQ(Text("show(Table.Sort({3, 1, 2}, 'BurbleSort', function() return nil end))"), "2 1 3");
}

// Predicates receive key and value, and only the boolean true accepts: returning 1 or raising an
// error counts as no match. Find and FindAll return keys, so the even values 6 and 8 give 2 and 4.
// Contains converts nothing, so 1 does not match '1', and two separate empty tables differ.
TEST_F(CollectionTablesTest, SearchesCopiesJoinsAndProjections)
{
    // Join appends the array values of each table without removing duplicates, while a later table
    // overwrites equal named keys. Select keeps an empty place for a table that lacks the field
    // but skips an element that is no table, hence one result from two elements.
    const struct
    {
        const char* Expression;
        const char* Expected;
    } cases[] = {
        {"Table.Find({'a', 'b', 'c'}, function(k, v) return v == 'b' end)", "2"},
        {"Table.Find({'a', 'b', 'c'}, function(k, v) return 1 end)", "nil"},
        {"Table.Find({'a'}, function(k, v) error('x') end)", "nil"},
        {"show(Table.FindAll({5, 6, 7, 8}, function(k, v) return v % 2 == 0 end))", "2 4"},
        {"Table.Contains({1, 'x'}, 'x')", "true"},
        {"Table.Contains({1, 'x'}, '1')", "false"},
        {"Table.Contains({1, 'x'}, function(k, v) return v == 1 end)", "true"},
        {"(function() local v = Math.Vector2(1, 2) return Table.Contains({v}, v) end)()", "true"},
        {"Table.Contains({{}}, {})", "false"},
        {"show(Table.Join({1, 2}, {x = 5}, {3}))", "1 2 3"},
        {"Table.Join({1, 2}, {x = 5}, {3}).x", "5"},
        {"#Table.Join({1, 2}, {1, 2})", "4"},
        {"Table.Join({a = 1}, {a = 2}).a", "2"},
        {"tostring(Table.Select({{}, {name = 'An'}}, 'name')[1]) .. ' ' .. Table.Select({{}, {name = 'An'}}, "
         "'name')[2]",
         "nil An"},
        {"#Table.Select({1, {name = 'x'}}, 'name')", "1"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Text(c.Expression), c.Expected) << c.Expression;
    }
    // The clone is shallow: removing 'a' from t leaves it in c, but both still hold the same table
    // under b. Removing an absent key is allowed.
    Run("t = {a = 1, b = {}, 3}\n"
        "c = Table.Clone(t)\n"
        "Table.Remove(t, 'a')\n"
        "Table.Remove(t, 'none')\n"
        "Table.CollectDeadKeys(t)\n");
    EXPECT_EQ(Text("t.a"), "nil");
    EXPECT_EQ(Text("c.a"), "1");
    EXPECT_EQ(Text("rawequal(c.b, t.b)"), "true") << "values are shared";
    Run("Table.Clear(t)");
    EXPECT_EQ(Text("next(t)"), "nil");
    // The position in the message counts from the first table passed, so the 3 is argument 2.
    EXPECT_EQ(Error("Table.Join({}, 3)"), "test:1: Table.Join: argument 2 is not a table");
}

TEST_F(CollectionTablesTest, QueuesStacksAndTheDoubleEndedQueue)
{
    // A pushed nil takes a place in the queue and is counted. A nil from Dequeue can therefore
    // mean a stored nil or an empty queue; Count or IsEmpty tells them apart.
    Run("q = DataStructure.Queue(); q:Push('a'); q:Push(nil); q:Push('b')\n"
        "s = DataStructure.Stack(); s:Push('a'); s:Push('b')\n"
        "all = s:GetAll()\n");
    EXPECT_EQ(Text("q.Count"), "3");
    EXPECT_EQ(Text("q:Dequeue()"), "a");
    EXPECT_EQ(Text("q:Dequeue()"), "nil");
    EXPECT_EQ(Text("q:Peek()"), "b");
    EXPECT_EQ(Text("q.IsEmpty"), "false");
    Run("q:Clear()");
    EXPECT_EQ(Text("tostring(q:Dequeue()) .. tostring(q:Peek()) .. tostring(q.IsEmpty)"), "nilniltrue");
    // GetAll lists a stack from the top down, in the order Pop would return the values.
    EXPECT_EQ(Text("all[1] .. all[2]"), "ba");
    EXPECT_EQ(Text("s:Pop()"), "b");
    EXPECT_EQ(Text("s:Peek()"), "a");
    EXPECT_EQ(Text("s.Count"), "1");
    EXPECT_EQ(Text("rawequal(q, q)"), "true");

    // The script receives the same shared object the test holds, so Count on the C++ side reflects
    // the script's pushes and removals.
    auto deque = std::make_shared<API::LuaDoubleEndedQueue>();
    {
        Binding::StackGuard guard(L());
        Binding::Push(L(), deque);
        lua_setglobal(L(), "d");
    }
    Run("d:PushFront(1); d:PushRear(2); d:PushFront(0)\n"
        "r = d:DequeueRear(); f = d:DequeueFront()\n");
    // The pushes build 0 1 2; taking 2 from the rear and 0 from the front leaves 1. The text is
    // thus 2, 0, the count 1, and 1 seen from both ends.
    EXPECT_EQ(Text("r .. f .. d.Count .. d:PeakFront() .. d:PeakRear()"), "20111");
    EXPECT_EQ(deque->Count(), 1);
    Run("d:Clear()");
    EXPECT_EQ(Text("tostring(d:DequeueFront()) .. tostring(d.IsEmpty) .. #d:GetAll()"), "niltrue0");
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
