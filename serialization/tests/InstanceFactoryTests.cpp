/*
 * Checks how objects are made from a type handle and optional arguments, and how members are read
 * and set through handles. The factory remembers what it found for a type and its argument types,
 * and the tests follow this through CachedCount: repeated requests share an entry, failures add
 * none. One test makes objects from several threads at once. The last covers ValueModifier, which
 * finds a member by name or by its description.
 */
#include "serialization/InstanceFactory.h"
#include "serialization/ValueModifier.h"
#include "serialization/tests/TestTypes.h"

#include "foundation/runtime/ClientState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

using namespace SerializationTest;
using Brannock::Engine::Utilities::ClientState;

// The tests compare CachedCount with exact numbers, so entries left by an earlier test would break
// them; hence the reset on both sides.
class InstanceFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override { ClientState::ResetAll(); }
    void TearDown() override { ClientState::ResetAll(); }
};

TEST_F(InstanceFactoryTest, VectorsAndParameterlessConstruction)
{
    const Value v = InstanceFactory::CreateInstance(TypeOf<Stage::Vector3>());
    EXPECT_EQ(v.As<Stage::Vector3>(), Stage::Vector3(0, 0, 0));
    EXPECT_NE(v.Object, InstanceFactory::CreateInstance(TypeOf<Stage::Vector3>()).Object);
    EXPECT_EQ(
        InstanceFactory::CreateInstance(TypeOf<Stage::Vector3>(), InstanceFactory::Arguments()).As<Stage::Vector3>(),
        Stage::Vector3());
    // A default Arguments means that no list was given and constructs without parameters. One made
    // in place is a list that is present but empty, and for a vector that is an error.
    EXPECT_THROW(InstanceFactory::CreateInstance(TypeOf<Stage::Vector3>(), InstanceFactory::Arguments(std::in_place)),
                 SerializationError);

    const Value a = InstanceFactory::CreateInstance(TypeOf<Plain>());
    const Value b = InstanceFactory::CreateInstance(TypeOf<Plain>());
    EXPECT_NE(a.Object, b.Object);
    // The vectors made above left no entry, and the two Plain objects share one.
    EXPECT_EQ(InstanceFactory::CachedCount(), 1u);

    // None of these can be made without arguments: OnlyWithArgument describes just a constructor
    // taking an int32, and the scalars, enumeration and colour are refused as well.
    for (TypeHandle type :
         {TypeOf<int32_t>(), TypeOf<std::string>(), TypeOf<Mood>(), TypeOf<Stage::Color>(), TypeOf<OnlyWithArgument>()})
    {
        EXPECT_THROW(InstanceFactory::CreateInstance(type), SerializationError) << type->Name;
    }
    EXPECT_EQ(InstanceFactory::CachedCount(), 1u) << "failures cache nothing";
}

TEST_F(InstanceFactoryTest, ConstructorsByArgumentTypes)
{
    EXPECT_EQ(InstanceFactory::CreateInstance(TypeOf<Built>(), int32_t{4}).As<Built>().Number, 4);
    EXPECT_EQ(InstanceFactory::CreateInstance(TypeOf<Built>(), std::string("x")).As<Built>().Text, "x");
    EXPECT_EQ(InstanceFactory::CachedCount(), 2u) << "an int and a text argument make two entries";
    // A list holding one int32 reaches the entry already made by the typed call, so the count
    // stays at 2.
    EXPECT_EQ(InstanceFactory::CreateInstance(TypeOf<Built>(), InstanceFactory::Arguments({Value::Of(int32_t{6})}))
                  .As<Built>()
                  .Number,
              6);
    EXPECT_EQ(InstanceFactory::CachedCount(), 2u);
    // Argument types must match: an int64 is not narrowed to the int32 constructor, even though 1
    // would fit.
    EXPECT_THROW(InstanceFactory::CreateInstance(TypeOf<Built>(), int64_t{1}), SerializationError);

    // (5, absent) takes the general path and finds the constructor whose second parameter may hold nothing.
    const InstanceFactory::Arguments general({Value::Of(int32_t{5}), Value{TypeOf<Pair>(), nullptr}});
    const Built built = InstanceFactory::CreateInstance(TypeOf<Built>(), general).As<Built>();
    EXPECT_EQ(built.Number, 5);
    EXPECT_EQ(built.Link, nullptr);
    EXPECT_EQ(InstanceFactory::CachedCount(), 2u);
    // Built has no constructor with four parameters, so the lookup has nothing to choose.
    const InstanceFactory::Arguments four({Value::Of(1), Value::Of(2), Value::Of(3), Value::Of(4)});
    EXPECT_THROW(InstanceFactory::CreateInstance(TypeOf<Built>(), four), SerializationError);

    EXPECT_EQ(InstanceFactory::CreateInstance(TypeOf<OnlyWithArgument>(), InstanceFactory::Arguments({Value::Of(3)}))
                  .As<OnlyWithArgument>()
                  .Number,
              3);
}

TEST_F(InstanceFactoryTest, CreatesFromSeveralThreads)
{
    (void)InstanceFactory::CachedCount(); // the store is made on this thread
    std::atomic<int> made{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        // The thread number is captured by value because the loop goes on changing it; the counter
        // can be shared by reference because the threads are joined before it goes out of scope.
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < 200; ++i)
                {
                    // Neighbouring threads ask for different types at the same step, so both
                    // entries are likely to be first requested while other threads are running.
                    const Value v = (i + t) % 2 ? InstanceFactory::CreateInstance(TypeOf<Built>(), int32_t{i})
                                                : InstanceFactory::CreateInstance(TypeOf<Plain>());
                    made += v.HasValue() ? 1 : 0;
                }
            });
    }
    for (auto& thread : threads)
        thread.join();
    // Four threads of 200 objects each. The entries depend on argument types, not values, so 200
    // different numbers still leave one for Built and one for Plain.
    EXPECT_EQ(made.load(), 800);
    EXPECT_EQ(InstanceFactory::CachedCount(), 2u);
}

TEST_F(InstanceFactoryTest, ValueModifierPrefersTheField)
{
    const Value twin = InstanceFactory::CreateInstance(TypeOf<Twin>());
    // The field holds 1 and the property returns 2, so the result shows which was chosen. An
    // unknown name gives an empty getter, not an error.
    EXPECT_EQ(ValueModifier::CreateGetter(TypeOf<Twin>(), "Same")(twin).As<int32_t>(), 1);
    EXPECT_FALSE(ValueModifier::CreateGetter(TypeOf<Twin>(), "Missing"));
    // The description reaches the property that the name lookup passes over.
    const auto& property = TypeOf<Twin>()->Members().Properties[0];
    EXPECT_EQ(ValueModifier::CreateGetter(TypeOf<Twin>(), property)(twin).As<int32_t>(), 2);
    EXPECT_THROW(ValueModifier::CreateSetter(TypeOf<Twin>(), property), SerializationError) << "no setter";
    EXPECT_THROW(ValueModifier::CreateGetter(TypeOf<Pair>(), property), SerializationError) << "not its member";

    const Value pair = InstanceFactory::CreateInstance(TypeOf<Pair>());
    const auto set = ValueModifier::CreateSetter(TypeOf<Pair>(), "Count");
    // The setter returns the value it wrote, and the change shows in the object behind the handle,
    // not in a copy.
    EXPECT_EQ(set(pair, Value::Of(int32_t{8})).As<int32_t>(), 8);
    EXPECT_EQ(pair.As<Pair>().Count(), 8);
}

} // namespace
