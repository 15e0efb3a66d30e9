#include "foundation/runtime/ClientState.h"

#include "foundation/attributes/PropertyDefine.h"
#include "foundation/crypto/BKCrypto.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/StartupServices.h"
#include "stage/bundle/AssetReaders.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <atomic>
#include <thread>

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

struct CounterState
{
    std::atomic<int> Next{0};
    int Resets = 0;
    void Reset()
    {
        Next.store(0);
        ++Resets;
    }
};

// Shared state stays the same object across ResetAll (a worker thread may hold it) and is reset in place;
// the engine's process-wide state is reset with the rest although the engine cannot register itself.
TEST(ClientState, SharedStateIsResetInPlaceAndTheEngineStateWithIt)
{
    ClientState::ResetAll();
    CounterState& counter = ClientState::Shared<CounterState>();
    const int resetsBefore = counter.Resets;
    std::thread worker([&counter] { counter.Next.fetch_add(5); });
    worker.join();
    Stage::AssetReader extra;
    extra.Read = [](const Stage::AssetReadContext&) { return Stage::AssetReadResult{}; };
    Stage::AssetReaders::Register(Stage::AssetType::Sprite, extra);
    ASSERT_NE(Stage::AssetReaders::Find(Stage::AssetType::Sprite), nullptr);

    ClientState::ResetAll();

    EXPECT_EQ(&ClientState::Shared<CounterState>(), &counter);
    EXPECT_EQ(counter.Next.load(), 0);
    EXPECT_EQ(counter.Resets, resetsBefore + 1);
    EXPECT_EQ(ClientState::StoreCount(), 0U); // shared state is not a store
    EXPECT_EQ(Stage::AssetReaders::Find(Stage::AssetType::Sprite), nullptr);
    EXPECT_NE(Stage::AssetReaders::Find(Stage::AssetType::TextAsset), nullptr);
}

// The registries keep their static call surface; one ResetAll empties them all.
TEST(ClientState, ResetAllGivesTheRegistriesBackEmpty)
{
    using namespace Brannock::Engine::Utilities;
    ClientState::ResetAll();
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(
        R"(<MagicAtrributes><Attribute Symbol="magic_maxhp" Description="x" IncludeSign="true"/></MagicAtrributes>)"));
    PropertyDefine::Parse(document.document_element());
    StartupServices::SetLogServicesURL("http://127.0.0.1:1/log");
    BKDebug::SetEnable(true);
    BKDebug::SetWriteToFile(true);
    BKCryptoSettings custom;
    custom.Salt = "abcdefghijklmnop";
    BKCrypto::Initialize(custom);
    ASSERT_EQ(PropertyDefine::Properties().size(), 1U);

    ClientState::ResetAll();

    EXPECT_TRUE(PropertyDefine::Properties().empty());
    EXPECT_EQ(StartupServices::LogServicesURL(), std::nullopt);
    EXPECT_FALSE(BKDebug::Enable());
    EXPECT_FALSE(BKDebug::WriteToFile());
    EXPECT_EQ(BKCrypto::Settings().Salt, BKCryptoSettings().Salt);
}

} // namespace
