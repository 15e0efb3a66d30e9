/*
 * Runs raw fuzz input through the frame cutter, the record codec, the reply records and the
 * saved-account file. The checks compare the code with itself, so no expected output is needed:
 * one stream cut in two ways, one record encoded twice, one account saved and read again. The two
 * cutters and the account component live in statics and carry over from input to input, so each
 * run has to clear or overwrite what the last one left. The seed builders supply starting inputs
 * at the size limits and valid records.
 */
#include "net/tests/fuzz/FuzzEntries.h"

#include "data/protocol/KeyValue.h"
#include "data/protocol/ProtocolCodec.h"
#include "data/records/CreateRoleData.h"
#include "data/records/RoleData.h"
#include "foundation/crypto/BKCrypto.h"
#include "foundation/io/FileUtils.h"
#include "net/DataHelper.h"
#include "net/TCPInPacket.h"
#include "net/account/LoadSavedAccountInfo.h"
#include "net/detail/NetLog.h"
#include "net/sdk/data/SDKLoginData.h"
#include "net/sdk/data/SDKRegisterData.h"
#include "net/sdk/data/SDKServerListData.h"
#include "net/sdk/data/SDKVerifyAccountData.h"
#include "stage/scene/Scene.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Brannock::Engine::Network::Fuzz
{
namespace
{

using Stage::Testing::Fuzz::Check;
using Stage::Testing::Fuzz::Seeds;

// Owns a copy of its payload, so frames can still be compared after the cutter has moved on.
struct Delivered
{
    int Cmd;
    std::vector<std::uint8_t> Payload;
    bool operator==(const Delivered&) const = default;
};

// One cutter with what it delivered; kept from input to input (its frame buffer is 128 KiB).
struct Run
{
    TCPInPacket InPacket;
    std::vector<Delivered> Frames;
    // The verdict of the last WriteData; it stays true when nothing was written.
    bool Good = true;

    void Restart()
    {
        // The constructor's event handler is not set again here, so this counts on Reset leaving
        // it in place.
        InPacket.Reset();
        Frames.clear();
        Good = true;
    }

    Run()
    {
        // The handler captures this, so a Run must stay at the address where it was built.
        InPacket.SetTCPCmdPacketEvent(
            [this](TCPInPacket& in)
            {
                const auto payload = in.PacketBytes();
                Check(payload.size() == static_cast<std::size_t>(in.PacketDataSize()), "payload size");
                // The frame length also counts the two bytes of the command id, which leaves
                // MaxFrameLength - 2 for the payload.
                Check(in.PacketDataSize() >= 0 && in.PacketDataSize() <= TCPInPacket::MaxFrameLength - 2,
                      "payload limit");
                Frames.push_back({in.PacketCmdID(), {payload.begin(), payload.end()}});
                return true;
            });
    }
};

void QuietLog()
{
    // The static initialiser runs once, so later inputs do not install the sink again. Nothing
    // here puts the old sink back.
    static const bool s_Set = []
    {
        detail::SetLogSink([](std::string_view) {});
        return true;
    }();
    (void)s_Set;
}

} // namespace

int FrameCutter(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    // The first byte picks the read sizes; the rest is the stream. Cutting must not depend on them.
    const std::size_t step = static_cast<std::size_t>(data[0] % 23) + 1;
    const std::span<const std::uint8_t> stream(data + 1, size - 1);

    static Run s_Whole;
    static Run s_Chunked;
    Run& whole = s_Whole;
    Run& chunked = s_Chunked;
    whole.Restart();
    chunked.Restart();
    // For a one-byte input the stream is empty: this call still runs while the loop below does
    // not, so an empty write has to succeed.
    whole.Good = whole.InPacket.WriteData(stream);

    for (std::size_t at = 0, n = 0; at < stream.size() && chunked.Good; at += n)
    {
        // Chunks are 1 to 29 bytes long: with first byte 0 the step is 1, and at = 0, 1, 3 gives
        // 1, 2 and 4 bytes. n is at least 1 while bytes remain, so the loop ends.
        n = std::min(stream.size() - at, step + (at % 7));
        chunked.Good = chunked.InPacket.WriteData(stream.subspan(at, n));
    }
    Check(whole.Good == chunked.Good, "verdict depends on read sizes");
    Check(whole.Frames == chunked.Frames, "frames depend on read sizes");
    // After a refusal only the verdict and the delivered frames are compared; the leftover state
    // counts only for an accepted stream.
    if (whole.Good)
    {
        Check(whole.InPacket.CmdHeaderSize() == chunked.InPacket.CmdHeaderSize(), "header state");
        Check(whole.InPacket.PacketDataHaveSize() == chunked.InPacket.PacketDataHaveSize(), "payload state");
    }
    return 0;
}

int BytesToObject(const std::uint8_t* data, std::size_t size)
{
    using Server::Tools::DataHelper;
    using namespace Brannock::Game::Network::Data;
    QuietLog();
    const std::span<const std::uint8_t> bytes(data, size);

    if (const auto role = DataHelper::BytesToObject<RoleData>(bytes))
    {
        const auto again = DataHelper::ObjectToBytes(role);
        Check(again.has_value(), "a decoded role encodes");
        // An empty encoding may read back as null; if there are bytes, null fails the check.
        Check(DataHelper::BytesToObject<RoleData>(*again) != nullptr || again->empty(), "a re-encoded role decodes");
    }
    if (const auto list = DataHelper::BytesToObject<std::vector<std::shared_ptr<CreateRoleData>>>(bytes))
    {
        Check(DataHelper::ObjectToBytes(*list).has_value(), "a decoded list encodes");
    }
    (void)DataHelper::BytesToObject<KeyValue<std::shared_ptr<CreateRoleData>>>(bytes);
    // Leaves out the first and last byte and needs at least one between them: size 3 gives offset
    // 1 and count 1.
    if (size > 2)
    {
        (void)DataHelper::BytesToObject<CreateRoleData>(bytes, 1, static_cast<int>(size) - 2);
    }
    return 0;
}

namespace
{

using Server::Tools::DataHelper;
namespace Sdk = Brannock::Network::SDK::Data;

// A record that decodes encodes, reads back, and encodes to the same bytes again.
template <class R> void RoundTrip(std::span<const std::uint8_t> bytes)
{
    const auto record = DataHelper::BytesToObject<R>(bytes);
    if (!record)
    {
        return;
    }
    // The first encoding is not compared with the input, which may spell the same record
    // differently; only the codec's own output has to be stable.
    const auto once = DataHelper::ObjectToBytes(record);
    Check(once.has_value(), "a decoded record encodes");
    const auto again = DataHelper::BytesToObject<R>(*once);
    Check(again != nullptr || once->empty(), "a re-encoded record decodes");
    if (again)
    {
        const auto twice = DataHelper::ObjectToBytes(again);
        Check(twice.has_value() && *twice == *once, "a record encodes the same way twice");
    }
}

template <class R> void AddSeed(Seeds& seeds, std::string name, const R& record)
{
    const auto bytes = DataHelper::ObjectToBytes(record);
    Check(bytes.has_value(), "a seed record encodes");
    seeds.push_back({std::move(name), *bytes});
}

Seeds SdkSeeds()
{
    Seeds seeds;
    AddSeed(seeds, "login", Sdk::SDKLoginData{0, "Đăng nhập thành công"});
    AddSeed(seeds, "register_refused", Sdk::SDKRegisterData{3, "Tài khoản đã tồn tại"});
    AddSeed(seeds, "verify", Sdk::SDKVerifyAccountData{1, "42", "lan", "token-abc"});
    Sdk::SDKServerListData list;
    list.LastServerID = 2;
    // Servers holds no list until emplace makes one, and the loop below needs it.
    list.Servers.emplace();
    for (std::int16_t id = 1; id <= 6; ++id)
    {
        auto server = std::make_shared<Sdk::SDKServerData>();
        server->Name = "Máy chủ " + std::to_string(id);
        server->IPAddress = "127.0.0." + std::to_string(id);
        server->Port = 7000 + id;
        server->State = static_cast<std::int16_t>(id % 3);
        server->Recommended = id == 2;
        server->Hint = "Bảo trì lúc 02:00";
        server->ServerID = id;
        list.Servers->push_back(std::move(server));
    }
    // Long enough to go out compressed.
    AddSeed(seeds, "server_list", list);
    Sdk::SDKServerListData one;
    one.Servers.emplace().push_back(std::make_shared<Sdk::SDKServerData>());
    AddSeed(seeds, "server_list_default_entry", one);
    return seeds;
}

} // namespace

int SavedAccount(const std::uint8_t* data, std::size_t size)
{
    using Utilities::BKCrypto;
    using Utilities::FileUtils;
    const auto input = Stage::Testing::Fuzz::FuzzWorld::Instance().Input();
    // One component serves every input, so ReadData must replace the values of the input before.
    static LoadSavedAccountInfo& s_Info =
        Stage::Scene::CreateObject("Load Saved Account Info").AddComponent<LoadSavedAccountInfo>();
    const std::string_view text = Stage::Testing::Fuzz::Text(data, size);
    const std::string path = LoadSavedAccountInfo::FilePath();

    // The input as the decrypted XML.
    Check(FileUtils::WriteAllText(path, BKCrypto::StringCrypto::Encrypt(text, LoadSavedAccountInfo::PassPhrase())),
          "the encrypted file is written");
    s_Info.ReadData();
    Check(!std::filesystem::exists(path), "reading removes the file");
    Check(s_Info.Username().has_value() == s_Info.Password().has_value(), "both values or neither", text);
    if (s_Info.Username())
    {
        // Copies, because the next ReadData replaces the component's values and the check has to
        // compare against the earlier ones.
        const std::string account = *s_Info.Username();
        const std::string password = *s_Info.Password();
        s_Info.SaveData(account, password);
        s_Info.ReadData();
        Check(s_Info.Username() == account && s_Info.Password() == password, "saved values read back", text);
    }

    // The input as the file's stored text.
    Check(FileUtils::WriteAllText(path, text), "the file is written");
    // Arbitrary stored text need not decrypt, so no values are checked here: the read has to
    // return and remove the file.
    s_Info.ReadData();
    Check(!std::filesystem::exists(path), "reading removes the file");
    return 0;
}

int SdkRecords(const std::uint8_t* data, std::size_t size)
{
    QuietLog();
    const std::span<const std::uint8_t> bytes(data, size);
    // Each type is tried on the same bytes; RoundTrip returns at once when they do not decode to
    // it.
    RoundTrip<Sdk::SDKLoginData>(bytes);
    RoundTrip<Sdk::SDKRegisterData>(bytes);
    RoundTrip<Sdk::SDKVerifyAccountData>(bytes);
    RoundTrip<Sdk::SDKServerListData>(bytes);
    RoundTrip<Sdk::SDKServerData>(bytes);
    return 0;
}

namespace
{

// A frame header: int32 length (command id and payload), uint16 command id.
void AppendHeader(std::vector<std::uint8_t>& bytes, std::int32_t length, std::uint16_t cmd)
{
    // Unsigned, so the shifts take plain bit patterns whatever the sign of length; 12 goes out as
    // 0C 00 00 00.
    const auto value = static_cast<std::uint32_t>(length);
    for (int shift = 0; shift < 32; shift += 8)
    {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    bytes.push_back(static_cast<std::uint8_t>(cmd));
    bytes.push_back(static_cast<std::uint8_t>(cmd >> 8));
}

// The step byte, one frame whose length field is `length` (with as many payload bytes as it claims, or
// `payloadBytes`), then the next frame's header.
std::vector<std::uint8_t> FrameSeed(std::uint8_t step, std::int32_t length, std::size_t payloadBytes)
{
    std::vector<std::uint8_t> bytes{step};
    AppendHeader(bytes, length, 12);
    bytes.insert(bytes.end(), payloadBytes, 0xAB);
    // Length 2 covers the command id alone, so this header announces an empty payload.
    AppendHeader(bytes, 2, 5);
    return bytes;
}

// Whole frames at the cutter's limit (the largest frame, 131,075 bytes, and the next header behind it)
// and one past it, cut in small and in large steps.
Seeds FrameSeeds()
{
    constexpr std::int32_t Max = TCPInPacket::MaxFrameLength;
    const auto whole = static_cast<std::size_t>(Max - 2);
    // In the seed with a missing byte, the 02 that begins the next header is taken as the last
    // payload byte, and five header bytes are left over. Step byte 0 gives a base step of 1, and
    // 22 a base step of 23.
    return {{"max_frame_then_header", FrameSeed(0, Max, whole)},
            {"max_frame_then_header_step_23", FrameSeed(22, Max, whole)},
            {"max_frame_missing_one_byte", FrameSeed(5, Max, whole - 1)},
            {"past_max_frame", FrameSeed(0, Max + 1, whole + 1)}};
}

// A role record whose encoding is exactly `size` bytes (its name fills it), compressed.
std::vector<std::uint8_t> CompressedRole(std::size_t size)
{
    using Brannock::Game::Network::Data::ProtocolCodec;
    using Brannock::Game::Network::Data::RoleData;
    RoleData role;
    role.RoleID = 42;
    // size must be at least 64, or the subtraction wraps around.
    role.RoleName = std::string(size - 64, 'a');
    for (int tries = 0; tries < 4; ++tries)
    {
        const std::size_t encoded = ProtocolCodec::Encode(role).size();
        if (encoded == size)
        {
            break;
        }
        // Corrects the name by the measured gap: for size 1000 the name starts at 936, and an
        // encoding of 950 would lengthen it by 50. The result is measured again, and the check
        // after the loop catches a size that never settles.
        role.RoleName->resize(role.RoleName->size() + size - encoded);
    }
    const auto encoding = ProtocolCodec::Encode(role);
    Check(encoding.size() == size, "a seed role has the size asked");
    const auto compressed = DataHelper::Compress(encoding);
    Check(compressed.has_value(), "a seed role compresses");
    return *compressed;
}

// Compressed payloads that inflate to the allowance of a small payload and to one byte more.
Seeds PayloadSeeds()
{
    // The repeated letter compresses well. The seeds sit on the limit only while their compressed
    // length has the same allowance as a single byte.
    const std::size_t allowance = DataHelper::InflateAllowance(1);
    return {{"inflates_to_allowance", CompressedRole(allowance)},
            {"inflates_past_allowance", CompressedRole(allowance + 1)}};
}

} // namespace

Seeds MadeSeeds(std::string_view target)
{
    if (target == "frame_cutter")
    {
        return FrameSeeds();
    }
    if (target == "bytes_to_object")
    {
        return PayloadSeeds();
    }
    // An unknown target gets an empty set rather than an error.
    return target == "sdk_records" ? SdkSeeds() : Seeds{};
}

} // namespace Brannock::Engine::Network::Fuzz
