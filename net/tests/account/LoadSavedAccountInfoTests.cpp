/*
 * Tests that saved login details survive one encrypted trip through a file, are deleted on
 * reading, and yield nothing when the file is missing or unreadable. The tests share the static
 * pass phrase and file path, so the fixture restores the phrase after each.
 */
#include "foundation/crypto/BKCrypto.h"
#include "foundation/io/FileUtils.h"
#include "net/account/LoadSavedAccountInfo.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/WorldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using Brannock::Engine::Network::LoadSavedAccountInfo;
using Brannock::Engine::Utilities::FileUtils;

class SavedAccountTest : public Stage::Testing::WorldFixture
{
protected:
    void TearDown() override
    {
        // The pass phrase is static and would otherwise carry over into the next test.
        LoadSavedAccountInfo::SetPassPhrase(LoadSavedAccountInfo::DefaultPassPhrase);
        WorldFixture::TearDown();
    }

    LoadSavedAccountInfo& Make()
    {
        return Stage::Scene::CreateObject("Load Saved Account Info").AddComponent<LoadSavedAccountInfo>();
    }

    bool FileExists() const { return std::filesystem::exists(LoadSavedAccountInfo::FilePath()); }
};

TEST_F(SavedAccountTest, RoundTripKeepsAwkwardValuesAndIsOfferedOnce)
{
    struct Case
    {
        std::string Account;
        std::string Password;
    };
    // The first case has characters that XML must escape, the second non-ASCII text, the third
    // empty values that must come back as empty, not absent.
    for (const Case& c : {Case{"lan\"<&>'", "m&t<kh\"u"}, Case{"Nguyễn Văn A", "mật khẩu"}, Case{"", ""}})
    {
        auto& info = Make();
        info.SaveData(c.Account, c.Password);
        ASSERT_TRUE(FileExists());
        const auto stored = FileUtils::ReadAllText(LoadSavedAccountInfo::FilePath());
        ASSERT_TRUE(stored);
        // An empty string is found at position 0 of any text, so the check would fail for the
        // empty password.
        if (!c.Password.empty())
        {
            EXPECT_EQ(stored->find(c.Password), std::string::npos) << "the password is not stored in the clear";
            EXPECT_EQ(stored->find("AccountInfo"), std::string::npos);
        }
        const auto xml =
            Brannock::Engine::Utilities::BKCrypto::StringCrypto::Decrypt(*stored, LoadSavedAccountInfo::PassPhrase());
        // rfind limited to position 0 tests for a prefix.
        EXPECT_EQ(xml.rfind("<AccountInfo Account=\"", 0), 0U) << xml;
        EXPECT_NE(xml.find("Password=\""), std::string::npos) << xml;

        auto& reader = Make();
        reader.ReadData();
        EXPECT_EQ(reader.Username(), c.Account);
        EXPECT_EQ(reader.Password(), c.Password);
        EXPECT_FALSE(FileExists()) << "reading deletes the file";

        // The second read finds no file and must also clear the values left by the first.
        reader.ReadData();
        EXPECT_FALSE(reader.Username());
        EXPECT_FALSE(reader.Password());
    }
}

TEST_F(SavedAccountTest, UnreadableFilesGiveNothingAndAreDeleted)
{
    auto& info = Make();
    info.ReadData();
    EXPECT_FALSE(info.Username()) << "no file";

    info.SaveData("lan", "pw");
    // The file was written under the default phrase, so this read cannot decrypt it.
    LoadSavedAccountInfo::SetPassPhrase("other_pass_phrase_xyz");
    info.ReadData();
    EXPECT_FALSE(info.Username()) << "another pass phrase";
    EXPECT_FALSE(FileExists());

    // The failed read deleted the previous file, so a new one is written, this time with text that
    // is not valid cipher data.
    ASSERT_TRUE(FileUtils::WriteAllText(LoadSavedAccountInfo::FilePath(), "not base64 at all"));
    info.ReadData();
    EXPECT_FALSE(info.Username());
    EXPECT_FALSE(FileExists());
}

} // namespace
