#include "foundation/runtime/ClientState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Brannock::Engine::Utilities::ClientState;

std::vector<std::string>& Trace()
{
    static std::vector<std::string> s_Trace;
    return s_Trace;
}

struct FirstStore
{
    int Value = 1;
    ~FirstStore() { Trace().push_back("first"); }
};

struct SecondStore
{
    std::vector<int> Values;
    ~SecondStore() { Trace().push_back("second"); }
};

TEST(ClientState, StoresLiveUntilResetAllAndComeBackFresh)
{
    ClientState::ResetAll();
    Trace().clear();
    ClientState::Store<FirstStore>().Value = 7;
    ClientState::Store<SecondStore>().Values.push_back(3);
    EXPECT_EQ(&ClientState::Store<FirstStore>(), &ClientState::Store<FirstStore>());
    EXPECT_EQ(ClientState::Store<FirstStore>().Value, 7);
    EXPECT_EQ(ClientState::StoreCount(), 2U);

    int resets = 0;
    ClientState::OnReset("test.counter", [&] { ++resets; });
    ClientState::OnReset("test.counter", [&] { resets += 10; }); // same name replaces
    ClientState::ResetAll();

    EXPECT_EQ(Trace(), (std::vector<std::string>{"second", "first"})); // newest first
    EXPECT_EQ(resets, 10);
    EXPECT_EQ(ClientState::StoreCount(), 0U);
    EXPECT_EQ(ClientState::Store<FirstStore>().Value, 1);
    EXPECT_TRUE(ClientState::Store<SecondStore>().Values.empty());

    ClientState::OnReset("test.counter", nullptr);
    ClientState::ResetAll();
}

} // namespace
