#pragma once

#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/crypto/BKCrypto.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "testsupport/stage/BundleBuilder.h"
#include "testsupport/stage/WorldFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Brannock::Testing
{

// A fresh World and a fresh client state per test, with logging on (to the captured console only).
class DataFixture : public Stage::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        Engine::Utilities::ClientState::ResetAll();
        Engine::Utilities::BKDebug::SetEnable(true);
    }
    void TearDown() override
    {
        Engine::Utilities::ClientState::ResetAll();
        WorldFixture::TearDown();
    }

    // Packs the bundle, scrambles it as the content step does and writes it under the streaming-assets
    // folder at the relative path, where AssetBundleUtils::LoadWithCrypto finds it.
    void WriteScrambled(const std::string& relativePath, Stage::Testing::BundleBuilder builder) const
    {
        // Padding, so that the two ends of the scramble do not meet.
        builder.Text("Padding.bytes",
                     std::string(3 * Engine::Utilities::BKCrypto::ByteArrayCryptoFast::TotalEncryptedBytes, 'p'));
        std::vector<std::uint8_t> bytes = builder.Build();
        Engine::Utilities::BKCrypto::ByteArrayCryptoFast::Encrypt(bytes);
        const std::filesystem::path path = std::filesystem::path(StreamingFolder().Path()) / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Console messages of the type whose text contains `part`.
    std::size_t Logged(Stage::LogType type, const std::string& part) const { return CountContaining(type, part); }
};

} // namespace Brannock::Testing
