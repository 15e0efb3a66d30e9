/*
 * Gives each test a world and a freshly reset client state, and hands it template bundles from two
 * sources: the packed sample, opened through AssetBundleUtils, or a bundle built on the spot from
 * the readable sources with chosen documents swapped. SetUp has to run first, since it tells the
 * world which folder the packed bundles lie in. Messages then reads back what was logged to that
 * world's console.
 */
#pragma once

// A fixture over the sample Config bundle that the build packs and scrambles from content/sample/Config.

#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "stage/core/Console.h"
#include "stage/core/World.h"

#include <gtest/gtest.h>

#include "testsupport/stage/BundleBuilder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace DataTests
{

class SampleConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Client state is reached through static calls and so outlives a test; it is reset before
        // the new world is made.
        Brannock::Engine::Utilities::ClientState::ResetAll();
        Stage::WorldOptions options;
        options.EchoConsole = false;
        // The macro names the bundle file itself, so its parent folder becomes the root for the
        // relative names used in Config() and ActionConfig().
        options.Device.StreamingAssetsPath = std::filesystem::path(CLIENT_SAMPLE_CONFIG_BUNDLE).parent_path().string();
        m_World = std::make_unique<Stage::World>(options);
        Brannock::Engine::Utilities::BKDebug::SetEnable(true);
        Brannock::Engine::Utilities::BKDebug::SetWriteToFile(false);
    }

    // A fresh client state inside one test, logging on again as at set-up.
    static void ResetClient()
    {
        // Being static, this cannot touch m_World: the world made in SetUp stays in use.
        Brannock::Engine::Utilities::ClientState::ResetAll();
        Brannock::Engine::Utilities::BKDebug::SetEnable(true);
        Brannock::Engine::Utilities::BKDebug::SetWriteToFile(false);
    }

    void TearDown() override
    {
        // The world goes last, so the bundle cache and the client state are cleared while it still
        // exists.
        Brannock::Engine::Utilities::BKDebug::SetEnable(false);
        Brannock::Engine::Utilities::AssetBundleUtils::ClearCache();
        Brannock::Engine::Utilities::ClientState::ResetAll();
        m_World.reset();
    }

    // The Config bundle as the client opens it.
    static Brannock::Engine::Utilities::AssetBundlePtr Config()
    {
        auto bundle = Brannock::Engine::Utilities::AssetBundleUtils::LoadWithCrypto("Config.native3d");
        // ASSERT_NE would need a void function, so a null bundle is reported here and still
        // returned to the test.
        EXPECT_NE(bundle, nullptr);
        return bundle;
    }

    // The action-config bundle as the client opens it.
    static Brannock::Engine::Utilities::AssetBundlePtr ActionConfig()
    {
        auto bundle =
            Brannock::Engine::Utilities::AssetBundleUtils::LoadWithCrypto("Roles/Actions/ActionConfig.native3d");
        EXPECT_NE(bundle, nullptr);
        return bundle;
    }

    // A bundle of the sample's readable sources with some documents replaced (path under Config -> text).
    static Brannock::Engine::Utilities::AssetBundlePtr ConfigWith(const std::map<std::string, std::string>& replaced)
    {
        Stage::Testing::BundleBuilder builder("Config");
        const std::filesystem::path root(CLIENT_SAMPLE_CONFIG_DIR);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        {
            if (!entry.is_regular_file())
            {
                continue;
            }
            // The generic form has forward slashes on every platform, so a key such as
            // "Roles/CharWings.xml" matches.
            const std::string path = std::filesystem::relative(entry.path(), root).generic_string();
            const auto found = replaced.find(path);
            // Replacement happens only for files found on disk; a key that matches none adds no
            // document.
            if (found != replaced.end())
            {
                builder.Text(path, found->second);
                continue;
            }
            // Binary mode keeps line ends and UTF-8 bytes as they are stored.
            std::ifstream in(entry.path(), std::ios::binary);
            builder.Text(path, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
        return builder.Load();
    }

    // The console lines of one level.
    std::vector<std::string> Messages(Stage::LogType type) const
    {
        std::vector<std::string> texts;
        for (const Stage::ConsoleMessage& message : m_World->Console().Messages())
        {
            if (message.Type == type)
            {
                texts.push_back(message.Message);
            }
        }
        return texts;
    }

    std::unique_ptr<Stage::World> m_World;
};

} // namespace DataTests
