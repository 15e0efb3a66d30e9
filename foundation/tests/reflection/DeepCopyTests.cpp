#include "foundation/reflection/InheritanceExtensions.h"
#include "foundation/reflection/Member.h"
#include "foundation/reflection/ObjectExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CopySample
{

struct Leaf
{
    int Number = 0;
    std::vector<int> Numbers;
};

struct Node
{
    std::string Name;
    std::shared_ptr<Node> Self;
    std::shared_ptr<std::vector<int>> ListA;
    std::shared_ptr<std::vector<int>> ListB;
    std::optional<std::map<int, std::shared_ptr<Leaf>>> Leaves;
    std::array<std::array<std::shared_ptr<Leaf>, 2>, 2> Grid;
    std::function<void()> Callback;
    Leaf Inline; // a record held by value that holds a list
};

// A record whose description keeps one member from the scripts, which copies still carry.
struct Holder
{
    int Number = 0;
    std::shared_ptr<const Leaf> Hidden;
};

// A record with a member that no list names.
struct Partial
{
    int Number = 0;
    std::shared_ptr<Leaf> Unlisted;
};

} // namespace CopySample

template <> struct Brannock::Engine::Reflection::RecordTraits<CopySample::Holder>
{
    using T = CopySample::Holder;
    static constexpr std::string_view Name = "Holder";
    static constexpr auto Members = MakeMembers(CLIENT_MEMBER(T, Number, 0));
    static constexpr auto CopiedMembers = MakeMembers(CLIENT_MEMBER(T, Hidden, 0));
};

template <> struct Brannock::Engine::Reflection::RecordTraits<CopySample::Partial>
{
    using T = CopySample::Partial;
    static constexpr std::string_view Name = "Partial";
    static constexpr auto Members = MakeMembers(CLIENT_MEMBER(T, Number, 0));
};

template <> struct Brannock::Engine::Reflection::RecordTraits<CopySample::Leaf>
{
    using T = CopySample::Leaf;
    static constexpr std::string_view Name = "Leaf";
    static constexpr auto Members = MakeMembers(CLIENT_MEMBER(T, Number, 0), CLIENT_MEMBER(T, Numbers, 0));
};

template <> struct Brannock::Engine::Reflection::RecordTraits<CopySample::Node>
{
    using T = CopySample::Node;
    static constexpr std::string_view Name = "Node";
    static constexpr auto Members =
        MakeMembers(CLIENT_MEMBER(T, Name, 0), CLIENT_MEMBER(T, Self, 0), CLIENT_MEMBER(T, ListA, 0),
                    CLIENT_MEMBER(T, ListB, 0), CLIENT_MEMBER(T, Leaves, 0), CLIENT_MEMBER(T, Grid, 0),
                    CLIENT_MEMBER(T, Callback, 0), CLIENT_MEMBER(T, Inline, 0));
};

namespace
{

using Brannock::Engine::Utilities::Extensions::InheritanceExtensions;
using Brannock::Engine::Utilities::Extensions::ObjectExtensions;
using CopySample::Leaf;
using CopySample::Node;

TEST(DeepCopy, KeepsSharingAndCyclesAndSharesNothingMutable)
{
    auto node = std::make_shared<Node>();
    node->Name = "gốc";
    node->Self = node;
    node->ListA = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    node->ListB = node->ListA;
    auto leaf = std::make_shared<Leaf>(Leaf{7, {1}});
    node->Leaves.emplace();
    (*node->Leaves)[1] = leaf;
    (*node->Leaves)[2] = leaf;
    node->Grid[0][0] = leaf;
    node->Grid[1][1] = std::make_shared<Leaf>(Leaf{9, {}});
    node->Callback = [] {};
    node->Inline = Leaf{3, {4, 5}};

    const auto copy = ObjectExtensions::Clone(node);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, node);
    EXPECT_EQ(copy->Name, "gốc");
    // A reference to itself refers to the copy.
    EXPECT_EQ(copy->Self, copy);
    // Two fields on one list: one new list.
    ASSERT_NE(copy->ListA, node->ListA);
    EXPECT_EQ(copy->ListA, copy->ListB);
    EXPECT_EQ(*copy->ListA, (std::vector<int>{1, 2}));
    // A record reached four times is one new record.
    const auto& copiedLeaf = copy->Leaves->at(1);
    ASSERT_NE(copiedLeaf, leaf);
    EXPECT_EQ(copy->Leaves->at(2), copiedLeaf);
    EXPECT_EQ(copy->Grid[0][0], copiedLeaf);
    EXPECT_EQ(copiedLeaf->Number, 7);
    // Every element of a two-dimensional array is copied, dimensions kept.
    ASSERT_NE(copy->Grid[1][1], nullptr);
    EXPECT_NE(copy->Grid[1][1], node->Grid[1][1]);
    EXPECT_EQ(copy->Grid[1][1]->Number, 9);
    EXPECT_EQ(copy->Grid[0][1], nullptr);
    // Callbacks are never carried over.
    EXPECT_FALSE(copy->Callback);
    EXPECT_TRUE(node->Callback);

    // Changing the copy leaves the source alone.
    copy->ListA->push_back(3);
    copiedLeaf->Numbers.push_back(2);
    copy->Inline.Numbers.push_back(6);
    EXPECT_EQ(*node->ListA, (std::vector<int>{1, 2}));
    EXPECT_EQ(leaf->Numbers, (std::vector<int>{1}));
    EXPECT_EQ(node->Inline.Numbers, (std::vector<int>{4, 5}));
    node->Self.reset(); // break the source's cycle
    copy->Self.reset();
}

TEST(DeepCopy, NullAndValuesCopyAsTheyAre)
{
    EXPECT_EQ(ObjectExtensions::Clone(std::shared_ptr<Node>()), nullptr);
    EXPECT_EQ(ObjectExtensions::Clone(42), 42);
    EXPECT_EQ(ObjectExtensions::Clone(std::string("văn bản")), "văn bản");
    const std::map<int, std::vector<int>> map{{1, {2, 3}}};
    EXPECT_EQ(ObjectExtensions::Clone(map), map);
}

// Every member of a record is copied, the ones its description keeps from the scripts too (a record held as
// const among them); a record with a member that nothing lists is refused when its copy is compiled.
TEST(DeepCopy, CopiesEveryMemberOfARecordAndRefusesARecordItCannotCover)
{
    using Brannock::Engine::Reflection::ListsEveryMember;
    static_assert(ListsEveryMember<Node>() && ListsEveryMember<CopySample::Holder>());
    static_assert(!ListsEveryMember<CopySample::Partial>(), "Unlisted is named nowhere");

    CopySample::Holder holder;
    holder.Number = 3;
    holder.Hidden = std::make_shared<const Leaf>(Leaf{5, {1, 2}});
    const CopySample::Holder copy = ObjectExtensions::Clone(holder);
    EXPECT_EQ(copy.Number, 3);
    ASSERT_NE(copy.Hidden, nullptr);
    EXPECT_NE(copy.Hidden, holder.Hidden) << "the hidden member is no longer shared";
    EXPECT_EQ(copy.Hidden->Number, 5);
    EXPECT_EQ(copy.Hidden->Numbers, (std::vector<int>{1, 2}));
}

struct Base
{
    virtual ~Base() = default;
    int Number = 0;
    std::string Text;
    std::vector<int> List;
    std::shared_ptr<Leaf> Shared;
};

using Brannock::Engine::Utilities::Extensions::Inherits;

struct Derived : Base
{
    using InheritedFrom = Inherits<Derived, Base>;
    int Extra = 5;
};

struct MoreDerived : Derived
{
    using InheritedFrom = Inherits<MoreDerived, Derived>;
    int More = 1;
};

struct Sibling : Base
{
    using InheritedFrom = Inherits<Sibling, Base>;
};

struct Unrelated
{
};

// A chain four deep, every class declaring its direct base.
struct Deepest : MoreDerived
{
    using InheritedFrom = Inherits<Deepest, MoreDerived>;
    int Deep = 2;
};

// Chains with a class that declares no base of its own: one that only inherits its base's declaration, and
// one below a base that declares nothing.
struct Undeclared : Derived
{
    int Own = 3;
};
struct BelowUndeclared : Undeclared
{
    using InheritedFrom = Inherits<BelowUndeclared, Undeclared>;
};
struct Plain : Base
{
};
struct BelowPlain : Plain
{
    using InheritedFrom = Inherits<BelowPlain, Plain>;
};

TEST(Cast, CopiesTheBasePartIntoANewDerivedObject)
{
    Base base;
    base.Number = 3;
    base.Text = "mũ";
    base.List = {1, 2};
    base.Shared = std::make_shared<Leaf>();

    const std::shared_ptr<Derived> derived = InheritanceExtensions::Cast<Derived>(&base);
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->Number, 3);
    EXPECT_EQ(derived->Text, "mũ");
    EXPECT_EQ(derived->Extra, 5);
    EXPECT_EQ(derived->Shared, base.Shared) << "a shallow copy";
    // Two lists with the same items; adding to one leaves the other.
    EXPECT_EQ(derived->List, base.List);
    derived->List.push_back(3);
    EXPECT_EQ(base.List, (std::vector<int>{1, 2}));

    EXPECT_EQ(InheritanceExtensions::Cast<Derived>(static_cast<const Base*>(nullptr)), nullptr);
    EXPECT_EQ(InheritanceExtensions::Cast<Base>(&base), nullptr) << "the same type";
    EXPECT_EQ(InheritanceExtensions::Cast<Unrelated>(&base), nullptr);
    const Derived alreadyDerived;
    EXPECT_EQ(InheritanceExtensions::Cast<Base>(&alreadyDerived), nullptr) << "a base type";
}

TEST(Cast, GoesByTheObjectsRunTimeType)
{
    Derived derived;
    derived.Number = 7;
    derived.Extra = 9;
    const MoreDerived moreDerived;
    const Sibling sibling;
    const Base& derivedAsBase = derived;
    const Base& moreDerivedAsBase = moreDerived;
    const Base& siblingAsBase = sibling;

    // A strict subclass of the run-time type is cast, with the run-time type's whole part.
    const auto more = InheritanceExtensions::Cast<MoreDerived>(&derivedAsBase);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->Number, 7);
    EXPECT_EQ(more->Extra, 9);
    EXPECT_EQ(more->More, 1);

    const struct
    {
        const char* Name;
        bool Cast;
    } nothing[] = {
        {"the run-time type itself", InheritanceExtensions::Cast<Derived>(&derivedAsBase) != nullptr},
        {"a run-time type beyond the target", InheritanceExtensions::Cast<Derived>(&moreDerivedAsBase) != nullptr},
        {"the same run-time type", InheritanceExtensions::Cast<MoreDerived>(&moreDerivedAsBase) != nullptr},
        {"a run-time type on another branch", InheritanceExtensions::Cast<Derived>(&siblingAsBase) != nullptr},
        {"a run-time type on another branch, deeper",
         InheritanceExtensions::Cast<MoreDerived>(&siblingAsBase) != nullptr},
    };
    for (const auto& c : nothing)
    {
        EXPECT_FALSE(c.Cast) << c.Name;
    }
}

TEST(Cast, CopiesTheRunTimeLevelOfEveryDeclaredChain)
{
    Derived derived;
    derived.Number = 4;
    derived.Extra = 6;
    MoreDerived moreDerived;
    moreDerived.Number = 5;
    moreDerived.More = 8;
    // From the root's static type, each run-time level of a four-deep chain is found and copied whole.
    const Base& derivedAsBase = derived;
    const Base& moreDerivedAsBase = moreDerived;
    const auto fromDerived = InheritanceExtensions::Cast<Deepest>(&derivedAsBase);
    ASSERT_NE(fromDerived, nullptr);
    EXPECT_EQ(fromDerived->Number, 4);
    EXPECT_EQ(fromDerived->Extra, 6);
    EXPECT_EQ(fromDerived->More, 1) << "a level the source lacks keeps its default";
    const auto fromMore = InheritanceExtensions::Cast<Deepest>(&moreDerivedAsBase);
    ASSERT_NE(fromMore, nullptr);
    EXPECT_EQ(fromMore->Number, 5);
    EXPECT_EQ(fromMore->More, 8);
    EXPECT_EQ(fromMore->Deep, 2);
    // From a static type in the middle of the chain.
    const Derived& moreDerivedAsDerived = moreDerived;
    const auto fromMiddle = InheritanceExtensions::Cast<Deepest>(&moreDerivedAsDerived);
    ASSERT_NE(fromMiddle, nullptr);
    EXPECT_EQ(fromMiddle->More, 8);
}

// A chain with a class that does not declare its own base cannot be walked without skipping it: the cast
// refuses it when compiled instead of passing the class by.
static_assert(InheritanceExtensions::KnowsChain<Deepest, Base>());
static_assert(InheritanceExtensions::KnowsChain<Deepest, MoreDerived>());
static_assert(!InheritanceExtensions::KnowsChain<Undeclared, Base>(), "only inherits Derived's declaration");
static_assert(!InheritanceExtensions::KnowsChain<BelowUndeclared, Base>(), "passes Undeclared by");
static_assert(InheritanceExtensions::KnowsChain<BelowUndeclared, Undeclared>(), "nothing below the static type");
static_assert(!InheritanceExtensions::KnowsChain<BelowPlain, Base>(), "Plain declares nothing");
static_assert(InheritanceExtensions::KnowsChain<Unrelated, Base>(), "no chain: the cast gives null");
static_assert(InheritanceExtensions::KnowsChain<Deepest, Leaf>(), "no chain: the cast gives null");

TEST(Cast, FromANonPolymorphicTypeCopiesTheStaticType)
{
    struct Record
    {
        int Number = 0;
    };
    struct Extended : Record
    {
        int Extra = 1;
    };
    Record record;
    record.Number = 9;
    const auto extended = InheritanceExtensions::Cast<Extended>(&record);
    ASSERT_NE(extended, nullptr);
    EXPECT_EQ(extended->Number, 9);
    EXPECT_EQ(extended->Extra, 1);
}

} // namespace
