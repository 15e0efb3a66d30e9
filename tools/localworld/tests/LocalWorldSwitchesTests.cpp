/*
 * Drives a whole local world over loopback and checks the switches that hold back, silence or
 * break its answers. The gate tests work on an AnswerGate alone. The server tests hold one kind of
 * answer, send a request by HTTP or RawConnection, wait until it is counted at the gate, check
 * that nothing went out, then release it and read the reply. Waiting before the release matters: a
 * release that came first would find nothing held, and the request would be answered as usual. The
 * bundle tests run a patch service on its own and compare what it serves with what its update list
 * says.
 */
#include "foundation/crypto/BKCrypto.h"
#include "net/CRC32.h"
#include "net/DataHelper.h"
#include "net/TCPGameServerCmds.h"
#include "net/TCPOutPacket.h"
#include "tools/localworld/LocalWorld.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Brannock::Engine::Network::TCPGameServerCmds;
using Brannock::Engine::Network::TCPOutPacket;
using LocalWorld::Answer;

// Last field of the log-in texts below. The wrong log-in keeps it and spoils the tokens.
constexpr const char* AppKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

// A bare client connection that frames commands as the client does and reads the server's frames.
class RawConnection
{
public:
    // Connects to the port on loopback. A gtest ASSERT cannot be used in a constructor, so the
    // outcome is stored and the test asserts Connected() before it sends anything.
    explicit RawConnection(int port)
    {
        m_Fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        m_Connected = ::connect(m_Fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    }
    ~RawConnection() { ::close(m_Fd); }
    // The object owns its descriptor and closes it when destroyed; a copy would close the same one
    // a second time.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    [[nodiscard]] bool Connected() const { return m_Connected; }

    // Builds one frame: length in bytes 0 to 3, command in 4 and 5, check byte in 6, time stamp in
    // 7 to 10, then the text. Numbers go lowest byte first. The steps depend on their order: the
    // check byte covers the time stamp and the text, so both must be in place before it, and the
    // key is applied to the finished frame.
    void Send(TCPGameServerCmds command, const std::string& text)
    {
        const int cmd = static_cast<int>(command);
        std::vector<std::uint8_t> frame(TCPOutPacket::HeaderSize + text.size());
        const auto put32 = [&](std::size_t at, std::uint32_t value)
        {
            for (int i = 0; i < 4; ++i)
            {
                frame[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
            }
        };
        // The length leaves out its own four bytes and counts the other seven of the header, two
        // for the command, one for the check and four for the time. An empty text gives 7, a text
        // of 10 bytes gives 17.
        put32(0, static_cast<std::uint32_t>(text.size() + 7));
        frame[4] = static_cast<std::uint8_t>(cmd);
        frame[5] = static_cast<std::uint8_t>(cmd >> 8);
        put32(7, static_cast<std::uint32_t>(TCPOutPacket::TimeStamp(TCPOutPacket::NowTicks())));
        std::copy(text.begin(), text.end(), frame.begin() + TCPOutPacket::HeaderSize);
        Server::Tools::CRC32 crc;
        // The sum starts at byte 7, so length and command lie outside it; the command enters
        // through CheckByte instead.
        crc.update(std::span<const std::uint8_t>(frame.data() + 7, frame.size() - 7));
        frame[6] = TCPOutPacket::CheckByte(crc.getValue(), static_cast<std::int16_t>(cmd));
        for (auto& byte : frame)
        {
            // Covers the length and the check byte too, so it has to come after everything that is
            // computed from plain bytes.
            byte ^= Server::Tools::DataHelper::SortKey();
        }
        // MSG_NOSIGNAL turns a send to a closed peer into an error return, where SIGPIPE would end
        // the whole test process. The ASSERT is allowed here because Send returns void.
        ASSERT_EQ(::send(m_Fd, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
    }

    struct Frame
    {
        int Cmd = 0;
        std::string Payload;
    };
    // The next server frame; nothing once the server closed the connection.
    std::optional<Frame> Read()
    {
        std::uint8_t header[6];
        if (!ReadExact(header, sizeof(header)))
        {
            return std::nullopt;
        }
        // Lowest byte first, as in Send, but server frames are read as they come, with no key
        // applied and no check byte or time stamp.
        const std::uint32_t length = header[0] | (header[1] << 8) | (header[2] << 16) | (header[3] << 24);
        Frame frame;
        frame.Cmd = header[4] | (header[5] << 8);
        // The length includes the two command bytes already read with the header: the payload "1"
        // arrives with length 3.
        frame.Payload.resize(length - 2);
        if (!frame.Payload.empty() && !ReadExact(reinterpret_cast<std::uint8_t*>(frame.Payload.data()), length - 2))
        {
            return std::nullopt;
        }
        return frame;
    }

private:
    // TCP may hand over a frame in pieces, so this loops until size bytes are in. A recv of 0
    // means the peer closed and a negative one an error; both give false, even when part of the
    // data had arrived.
    bool ReadExact(std::uint8_t* data, std::size_t size)
    {
        std::size_t got = 0;
        while (got < size)
        {
            const auto n = ::recv(m_Fd, data + got, size - got, 0);
            if (n <= 0)
            {
                return false;
            }
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

    int m_Fd = -1;
    bool m_Connected = false;
};

// Spins (without sleeping) until a request of the kind waits at the gate.
void AwaitWaiting(const LocalWorld::AnswerGate& gate, Answer kind, int count = 1)
{
    // Ends at count or more, so a test that needs an exact number checks it afterwards.
    while (gate.Waiting(kind) < count)
    {
        std::this_thread::yield();
    }
}

TEST(AnswerGateTest, DefersAndCountsWhileHeldAndAnswersAtOnceOtherwise)
{
    LocalWorld::AnswerGate gate;
    std::vector<std::string> answered;
    // False means the gate did not take the action and the caller must answer by itself. The gate
    // never runs this one, so "early" is missing from the list below.
    EXPECT_FALSE(gate.Defer(Answer::RoleList, [&] { answered.emplace_back("early"); }));
    gate.Hold(Answer::RoleList);
    EXPECT_TRUE(gate.Defer(Answer::RoleList, [&] { answered.emplace_back("first"); }));
    EXPECT_TRUE(gate.Defer(Answer::RoleList, [&] { answered.emplace_back("second"); }));
    EXPECT_FALSE(gate.Defer(Answer::CreateRole, [] {})) << "a kind is held alone";
    EXPECT_TRUE(answered.empty());
    EXPECT_EQ(gate.Waiting(Answer::RoleList), 2);
    gate.Release(Answer::RoleList);
    EXPECT_EQ(answered, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(gate.Held(Answer::RoleList));
    // Requests counts held and unheld ones alike: one before the hold and two during it make 3.
    // Waiting falls back to 0 with the release.
    EXPECT_EQ(gate.Requests(Answer::RoleList), 3);
    EXPECT_EQ(gate.Requests(Answer::CreateRole), 1);
    EXPECT_EQ(gate.Waiting(Answer::RoleList), 0);
}

TEST(AnswerGateTest, NamesEveryKindBothWays)
{
    for (std::size_t i = 0; i < LocalWorld::AnswerKinds; ++i)
    {
        // The cast relies on the kinds being numbered from 0 without gaps up to AnswerKinds.
        const auto kind = static_cast<Answer>(i);
        EXPECT_EQ(LocalWorld::AnswerOfName(LocalWorld::AnswerName(kind)), kind);
    }
    EXPECT_EQ(LocalWorld::AnswerOfName("logout"), std::nullopt);
}

class LocalWorldSwitchesTest : public ::testing::Test
{
protected:
    // One given role is asked for, since the tests use Roles[0]. If the start fails, gtest skips
    // the test body but still calls TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(m_World.Start()) << m_World.StartError();
        m_Account = m_World.State.AddAccount("lan", "matkhau1", 1);
    }
    void TearDown() override { m_World.Stop(); }

    // Five fields joined by colons. The ids and tokens are those of the account made in SetUp, so
    // this is a log-in the server should grant.
    std::string LoginText() const
    {
        return m_Account.UserID + ":" + m_Account.Username + ":" + m_Account.LoginToken + ":" + m_Account.VerifyToken +
               ":" + AppKey;
    }

    LocalWorld::World m_World;
    LocalWorld::Account m_Account;
};

TEST_F(LocalWorldSwitchesTest, HeldAccountAnswerWaitsInItsHandlerUntilReleased)
{
    m_World.HoldAnswers(Answer::Login);
    int status = 0;
    std::string body;
    // Post blocks until the answer comes, and the answer waits for this thread's release, so the
    // request needs a thread of its own. It writes status and body, which are read only after the
    // join.
    std::thread poster(
        [&]
        {
            httplib::Client client("127.0.0.1", m_World.Account.Port());
            const auto result =
                client.Post(LocalWorld::LocalAccountService::LoginPath,
                            "Username=lan&Password=matkhau1&Version=95&DeviceUniqueIdentifier=d&DeviceModel=m&"
                            "DeviceName=n&OperatingSystem=o&DeviceToken=t",
                            "application/x-www-form-urlencoded");
            if (result)
            {
                status = result->status;
                body = result->body;
            }
        });
    AwaitWaiting(m_World.Answers(Answer::Login), Answer::Login);
    EXPECT_EQ(m_World.Requests(Answer::Login), 1);
    // Each kind has its own count, so a log-in must not show up as a verify.
    EXPECT_EQ(m_World.Requests(Answer::Verify), 0);
    m_World.ReleaseHeld(Answer::Login);
    poster.join();
    EXPECT_EQ(status, 200);
    EXPECT_FALSE(body.empty());
}

TEST_F(LocalWorldSwitchesTest, StoppingTheAccountServiceLetsAHeldHandlerEnd)
{
    m_World.HoldAnswers(Answer::ServerList);
    std::thread poster(
        [&]
        {
            httplib::Client client("127.0.0.1", m_World.Account.Port());
            (void)client.Post(LocalWorld::LocalAccountService::ServerListPath, "Username=lan", "text/plain");
        });
    AwaitWaiting(m_World.Answers(Answer::ServerList), Answer::ServerList);
    // No release is given here, so Stop itself has to let the handler go; otherwise the join would
    // never return. The result of the Post is left open, as only the end of the handler matters.
    m_World.Account.Stop();
    poster.join();
    EXPECT_EQ(m_World.Requests(Answer::ServerList), 1);
}

TEST_F(LocalWorldSwitchesTest, HeldRoleListAndCreateRoleGoOutAtTheRelease)
{
    m_World.HoldAnswers(Answer::RoleList);
    m_World.HoldAnswers(Answer::CreateRole);
    RawConnection connection(m_World.Game.Port());
    ASSERT_TRUE(connection.Connected());
    // The log-in has to be granted first: a role list asked for before that is refused with a
    // close, as the silent server test shows.
    connection.Send(TCPGameServerCmds::CMD_LOGIN, LoginText());
    const auto admitted = connection.Read();
    ASSERT_TRUE(admitted);
    EXPECT_EQ(admitted->Payload, "1");
    connection.Send(TCPGameServerCmds::CMD_ROLE_LIST, "");
    AwaitWaiting(m_World.Login.Answers(), Answer::RoleList);
    EXPECT_EQ(m_World.Requests(Answer::RoleList), 1);
    m_World.ReleaseHeld(Answer::RoleList);
    const auto list = connection.Read();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Cmd, static_cast<int>(TCPGameServerCmds::CMD_ROLE_LIST));
    EXPECT_NE(list->Payload.find(*m_Account.Roles[0].RoleName), std::string::npos);
    // No create-role command was sent, and a hold by itself must not count as a request.
    EXPECT_EQ(m_World.Requests(Answer::CreateRole), 0);
}

TEST_F(LocalWorldSwitchesTest, HeldInitGameIsHandledWholeAtTheRelease)
{
    m_World.HoldAnswers(Answer::InitGame);
    RawConnection connection(m_World.Game.Port());
    ASSERT_TRUE(connection.Connected());
    // Init-game brings the log-in fields itself, followed by the role id and one field of parts
    // split by bars, so no CMD_LOGIN goes first on this connection.
    connection.Send(TCPGameServerCmds::CMD_INIT_GAME,
                    LoginText() + ":" + std::to_string(m_Account.Roles[0].RoleID) + ":a|b|c|d|e|95");
    AwaitWaiting(m_World.Game.Answers(), Answer::InitGame);
    EXPECT_EQ(m_World.Requests(Answer::InitGame), 1);
    EXPECT_EQ(m_World.Game.LeaderMapID(), 0) << "nothing of the init-game is handled while it is held";
    m_World.ReleaseHeld(Answer::InitGame);
    const auto reply = connection.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Cmd, static_cast<int>(TCPGameServerCmds::CMD_INIT_GAME));
    EXPECT_EQ(m_World.Game.LeaderMapID(), m_Account.Roles[0].MapID);
    EXPECT_TRUE(m_World.Game.Refusals().empty());
}

TEST_F(LocalWorldSwitchesTest, SilentLoginServerAnswersNeitherARightNorAWrongLogIn)
{
    m_World.Login.SetSilent(true);
    // A right log-in and one with wrong tokens, each on a fresh connection because the server
    // closes it at the end of the round.
    for (const std::string& text : {LoginText(), std::string("1:lan:wrong:wrong:") + AppKey})
    {
        RawConnection connection(m_World.Game.Port());
        ASSERT_TRUE(connection.Connected());
        connection.Send(TCPGameServerCmds::CMD_LOGIN, text);
        // The next command comes before any log-in was granted and is refused with a close, so the close is the
        // first and only thing the connection sees.
        connection.Send(TCPGameServerCmds::CMD_ROLE_LIST, "");
        EXPECT_EQ(connection.Read(), std::nullopt) << text;
    }
    // Both texts did reach the login server, so the silence was its own and not a lost command.
    EXPECT_EQ(m_World.Login.LoginTexts().size(), 2U);
}

class BrokenBundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name keep apart the folders of tests that run at the same
        // time.
        m_Folder =
            std::filesystem::temp_directory_path() / ("localworld-bundles-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Folder);
        for (const char* file : {"Config.native3d", "Interface.native3d", "Resources.bundle"})
        {
            // The stream is a temporary, closed at the end of the statement, so the files are
            // complete before a bundle is offered.
            std::ofstream(m_Folder / file, std::ios::binary) << "bundle " << file << " with its bytes";
        }
        ASSERT_TRUE(m_Patch.Start());
    }
    void TearDown() override
    {
        m_Patch.Stop();
        std::filesystem::remove_all(m_Folder);
    }
    static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

    std::filesystem::path m_Folder;
    LocalWorld::LocalPatchService m_Patch;
};

TEST_F(BrokenBundleTest, ServesTheBundleBrokenUnderItsOwnEntry)
{
    using Patch = LocalWorld::LocalPatchService;
    struct Case
    {
        std::string Bundle;
        Patch::Breakage How;
        Patch::Listing Listing;
    };
    // Listing decides which bytes the update list describes. With Served, size and MD5 fit the
    // broken file, so a download check against the list passes. With Intact they are those of the
    // good file.
    const std::vector<Case> cases{{"Config", Patch::Breakage::Truncated, Patch::Listing::Served},
                                  {"Interface", Patch::Breakage::FlippedByte, Patch::Listing::Served},
                                  {"Resources", Patch::Breakage::FlippedByte, Patch::Listing::Intact}};
    int id = 1;
    for (const Case& c : cases)
    {
        std::string error;
        ASSERT_TRUE(m_Patch.OfferBrokenBundle(id++, m_Folder.string(), c.Bundle, c.How, c.Listing, error)) << error;
        const std::string file = *Patch::BundleFile(c.Bundle);
        const std::string intact = "bundle " + file + " with its bytes";
        httplib::Client client("127.0.0.1", m_Patch.Port());
        const auto served = client.Get("/android/Zip/" + file);
        ASSERT_TRUE(served);
        ASSERT_EQ(served->status, 200);
        if (c.How == Patch::Breakage::Truncated)
        {
            // Half is rounded down: the Config text has 37 bytes, so the first 18 are served,
            // "bundle Config.nati".
            EXPECT_EQ(served->body, intact.substr(0, intact.size() / 2));
        }
        else
        {
            // A flipped byte keeps the size. For Resources, listed as intact, the 38 bytes served
            // still match FileSize and only the MD5 gives the damage away.
            ASSERT_EQ(served->body.size(), intact.size());
            int differing = 0;
            for (std::size_t i = 0; i < intact.size(); ++i)
            {
                differing += served->body[i] != intact[i] ? 1 : 0;
            }
            EXPECT_EQ(differing, 1) << file;
        }
        // The expected entry is built from the bytes the list should describe and must appear in
        // the document with its attributes in exactly this order.
        const std::string& listed = c.Listing == Patch::Listing::Served ? served->body : intact;
        const std::string entry =
            "FileSize=\"" + std::to_string(listed.size()) + "\" Name=\"" + file + "\" IsEncryption=\"false\" MD5=\"" +
            Brannock::Engine::Utilities::BKCrypto::MD5Crypto::MakeBytesMD5Hash(Bytes(listed)) + "\"";
        EXPECT_NE(m_Patch.UpdateListDocument().find(entry), std::string::npos) << m_Patch.UpdateListDocument();
    }
}

TEST_F(BrokenBundleTest, RefusesAnUnknownBundleOrAMissingFile)
{
    using Patch = LocalWorld::LocalPatchService;
    std::string error;
    EXPECT_FALSE(m_Patch.OfferBrokenBundle(1, m_Folder.string(), "Sounds", Patch::Breakage::Truncated,
                                           Patch::Listing::Served, error));
    EXPECT_NE(error.find("Sounds"), std::string::npos);
    EXPECT_FALSE(m_Patch.OfferBrokenBundle(1, (m_Folder / "none").string(), "Config", Patch::Breakage::Truncated,
                                           Patch::Listing::Served, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    // A refused offer must leave no entry behind.
    EXPECT_EQ(m_Patch.UpdateListDocument().find("Config"), std::string::npos);
}

} // namespace
