/*
 * Damages valid bundles byte by byte and checks how opening and loading respond. Faults in the
 * header or the table make opening return null with one error line, whereas faults inside a
 * payload appear only when that asset is loaded. The helpers find fields by walking the table and
 * recompute checksums, so that a change gets past the CRC check to the one it is meant for. A
 * final test applies 400 rounds of cuts and byte changes from a fixed seed and loads everything
 * from the bundles that still open.
 */
#include "stage/asset/TextAsset.h"
#include "stage/bundle/Bundle.h"
#include "stage/bundle/BundleFormat.h"
#include "testsupport/stage/BundleBuilder.h"
#include "testsupport/stage/WorldFixture.h"

#include <functional>
#include <random>

using namespace Stage;

namespace
{
using Bytes = std::vector<std::uint8_t>;

// The cases below address entries by index, with A at 0, B at 1 and C at 2, so the order of these
// calls matters.
Bytes Valid()
{
    return Testing::BundleBuilder("broken")
        .Text("A.txt", "alpha")
        .Text("B.txt", "bravo")
        .PngTexture("C.png", 3, 3, Color32{1, 2, 3, 255}, {{"S", {0, 0, 2, 2}}})
        .Prefab("D.prefab", "<Prefab><Object name=\"D\"><Transform position=\"1,2,3\"/></Object></Prefab>")
        .Build();
}

// Puts the lowest byte first: the bytes 0x39 0x05 give 0x39 + 0x05 * 256 = 1337. There is no
// bounds check, so the caller must make sure that `size` bytes exist from `at` on.
std::uint64_t ReadLe(const Bytes& b, std::size_t at, int size)
{
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i)
    {
        v |= static_cast<std::uint64_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
    }
    return v;
}

// Keeps only the lowest `size` bytes of the value, and like ReadLe needs them to lie inside the
// buffer.
void WriteLe(Bytes& b, std::size_t at, std::uint64_t v, int size)
{
    for (int i = 0; i < size; ++i)
    {
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// Rewrites the table CRC so a change inside the table reaches the checks behind it.
void FixTableCrc(Bytes& b)
{
    // The header holds the table's size at byte 12 and its CRC at byte 24, and the table starts at
    // byte 32. The size is taken from the buffer itself, so the buffer must really hold 32 + size
    // bytes.
    auto size = static_cast<std::size_t>(ReadLe(b, 12, 4));
    WriteLe(b, 24, BundleFormat::Crc32(std::span<const std::uint8_t>(b.data() + 32, size)), 4);
}

// Offset of entry `index` in the table.
std::size_t EntryAt(const Bytes& b, std::size_t index)
{
    std::size_t at = 32;
    // The table opens with one text, stored as a 2-byte length and its characters. If that text
    // has 6 characters, entry 0 lies at 32 + 2 + 6 = 40.
    at += 2 + ReadLe(b, at, 2);
    for (std::size_t i = 0; i < index; ++i)
    {
        // An entry is a 2-byte path length, the path and 32 bytes of fixed fields. With "A.txt" at
        // 40, the next entry lies at 40 + 2 + 5 + 32 = 79.
        at += 2 + ReadLe(b, at, 2) + 32;
    }
    return at;
}

// Payload offset field of entry `index`.
std::size_t PayloadFieldOf(const Bytes& b, std::size_t index)
{
    std::size_t at = EntryAt(b, index);
    // Skips the path and the first 4 fixed bytes, which begin with the asset type. For "A.txt" at
    // 40 this gives 40 + 2 + 5 + 4 = 51.
    return at + 2 + ReadLe(b, at, 2) + 4;
}

class MalformedBundleTest : public Testing::WorldFixture
{
};
} // namespace

TEST_F(MalformedBundleTest, RefusedContainersGiveNullAndOneErrorLine)
{
    struct Case
    {
        const char* Name;
        std::function<void(Bytes&)> Corrupt;
        const char* Reason;
        // Left empty where the case does not fix the position; the line must then merely mention
        // some offset.
        const char* Offset;
    };
    // Cases that change only the header need no new table CRC, because it covers the bytes from 32
    // on. Those that edit the table call FixTableCrc last, except the one that tests the CRC
    // itself.
    const Case cases[] = {
        {"empty file", [](Bytes& b) { b.clear(); }, "empty file", "offset 0"},
        {"short header", [](Bytes& b) { b.resize(20); }, "truncated header", "offset 20"},
        {"bad magic", [](Bytes& b) { b[0] = 'X'; }, "bad magic", "offset 0"},
        {"version 99", [](Bytes& b) { WriteLe(b, 4, 99, 2); }, "version 99", "offset 4"},
        {"truncated table", [](Bytes& b) { b.resize(40); }, "table of contents outside the file", "offset 16"},
        {"bad table CRC", [](Bytes& b) { b[EntryAt(b, 0) + 2] ^= 0x01; }, "CRC mismatch", "offset 24"},
        {"count too large for the table", [](Bytes& b) { WriteLe(b, 8, 1000, 4); }, "inconsistent with the table size",
         "offset 8"},
        {"count above the limit", [](Bytes& b) { WriteLe(b, 8, 2000000, 4); }, "above 1000000", "offset 8"},
        {"payload out of range",
         [](Bytes& b)
         {
             // Two bytes before the end of the file leave no room for the 5 bytes of "bravo".
             WriteLe(b, PayloadFieldOf(b, 1), b.size() - 2, 8);
             FixTableCrc(b);
         },
         "outside the file", ""},
        {"payload inside the table",
         [](Bytes& b)
         {
             // Byte 32 is inside the file but is where the table starts, so a check against the
             // file's end alone would miss it.
             WriteLe(b, PayloadFieldOf(b, 0), 32, 8);
             FixTableCrc(b);
         },
         "outside the file", ""},
        {"duplicate path",
         [](Bytes& b)
         {
             b[EntryAt(b, 1) + 2] = 'a'; // "B.txt" -> "a.txt", equal to "A.txt" without regard to case
             FixTableCrc(b);
         },
         "duplicate path", ""},
        {"invalid path",
         [](Bytes& b)
         {
             b[EntryAt(b, 0) + 2] = '/';
             FixTableCrc(b);
         },
         "not relative", ""},
        {"unknown type",
         [](Bytes& b)
         {
             std::size_t at = EntryAt(b, 0);
             // The type is the first byte behind the path.
             b[at + 2 + ReadLe(b, at, 2)] = 42;
             FixTableCrc(b);
         },
         "unknown asset type 42", ""},
    };
    for (const Case& c : cases)
    {
        // Clears the lines of the case before, so that the count of one holds for this case alone.
        GetWorld().Console().ClearMessages();
        Bytes bytes = Valid();
        c.Corrupt(bytes);
        EXPECT_EQ(Bundle::LoadFromMemory(std::move(bytes)), nullptr) << c.Name;
        // Stops the test if there is no line, since back() below needs at least one message.
        ASSERT_EQ(CountOf(LogType::Error), 1u) << c.Name << "\n" << ConsoleText();
        const std::string line = Messages().back().Message;
        EXPECT_NE(line.find(c.Reason), std::string::npos) << c.Name << ": " << line;
        EXPECT_NE(line.find(*c.Offset ? c.Offset : "offset "), std::string::npos) << c.Name << ": " << line;
    }
}

TEST_F(MalformedBundleTest, PayloadFaultsShowOnFirstLoad)
{
    struct Case
    {
        const char* Name;
        std::function<void(Bytes&)> Corrupt;
        const char* Asset;
        AssetType Type;
        const char* Reason;
    };
    const Case cases[] = {
        {"bad payload CRC", [](Bytes& b) { b[static_cast<std::size_t>(ReadLe(b, PayloadFieldOf(b, 0), 8))] ^= 0x20; },
         "A", AssetType::TextAsset, "CRC mismatch"},
        {"damaged image",
         [](Bytes& b)
         {
             // Overwrite the PNG signature behind the descriptor and make the CRC agree again.
             std::size_t field = PayloadFieldOf(b, 2);
             // The offset is an 8-byte field, followed by the 8-byte size; the payload's CRC lies
             // 24 bytes behind the start of the offset.
             auto offset = static_cast<std::size_t>(ReadLe(b, field, 8));
             auto size = static_cast<std::size_t>(ReadLe(b, field + 8, 8));
             auto descriptor = static_cast<std::size_t>(ReadLe(b, offset, 4));
             // The payload is a 4-byte descriptor length, the descriptor and then the image, so
             // this hits the second byte of the PNG signature.
             b[offset + 4 + descriptor + 1] = 'X';
             // The order matters: this CRC is stored in the table, so the table's own CRC can only
             // be computed afterwards.
             WriteLe(b, field + 24, BundleFormat::Crc32(std::span<const std::uint8_t>(b.data() + offset, size)), 4);
             FixTableCrc(b);
         },
         "C", AssetType::Texture2D, "texture descriptor"},
    };
    for (const Case& c : cases)
    {
        GetWorld().Console().ClearMessages();
        Bytes bytes = Valid();
        c.Corrupt(bytes);
        auto bundle = Bundle::LoadFromMemory(std::move(bytes));
        // Opening succeeds because payloads are not checked until they are loaded.
        ASSERT_NE(bundle, nullptr) << c.Name << ConsoleText();
        EXPECT_EQ(bundle->LoadAsset(c.Asset, c.Type), nullptr) << c.Name;
        // The repeated load fails again but adds no second error line, as the count below shows.
        EXPECT_EQ(bundle->LoadAsset(c.Asset, c.Type), nullptr) << c.Name;
        EXPECT_EQ(CountOf(LogType::Error), 1u) << c.Name << ConsoleText();
        EXPECT_EQ(CountContaining(LogType::Error, c.Reason), 1u) << c.Name << ConsoleText();
        // The other entries still load.
        EXPECT_NE(bundle->LoadAsset<TextAsset>("B"), nullptr) << c.Name;
    }
}

TEST_F(MalformedBundleTest, TruncationsAndByteFlipsNeverCrash)
{
    // Mixes text, PNG, raw texture and prefab entries in a compressed bundle, so the damage can
    // hit several decoding paths.
    Bytes valid = Testing::BundleBuilder("fuzz")
                      .Text("A.txt", std::string(300, 'a'))
                      .PngTexture("C.png", 5, 4, Color32{9, 8, 7, 255}, {{"S", {1, 1, 2, 2}}})
                      .Texture("T.tex", 8, 8)
                      .Prefab("D.prefab", "<Prefab><Object name=\"D\"><Transform position=\"1,2,3\"/>"
                                          "<Object name=\"E\" active=\"false\"/></Object></Prefab>")
                      .Deflate()
                      .Build();
    // The fixed seed gives the same damage on each run with the same standard library, so a
    // failing round can be repeated.
    std::mt19937 random(20261226u);
    int opened = 0;
    for (int round = 0; round < 400; ++round)
    {
        Bytes bytes = valid;
        switch (round % 3)
        {
        case 0:
            // The new size is at most one less than the old, so at least one byte is cut off. Zero
            // is possible and gives an empty file.
            bytes.resize(std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random));
            break;
        case 1:
        case 2:
        {
            int flips = std::uniform_int_distribution<int>(1, 4)(random);
            for (int i = 0; i < flips; ++i)
            {
                std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
                // XOR with 1 to 255 changes the byte each time; a 0 would leave it as it was.
                bytes[at] ^= static_cast<std::uint8_t>(std::uniform_int_distribution<int>(1, 255)(random));
            }
            // Every other round the table CRC agrees again, so the checks behind it are reached too.
            if (round % 3 == 2 && bytes.size() > 32 && ReadLe(bytes, 12, 4) <= bytes.size() - 32)
            {
                FixTableCrc(bytes);
            }
            break;
        }
        }
        auto bundle = Bundle::LoadFromMemory(std::move(bytes));
        if (bundle)
        {
            ++opened;
            bundle->GetAllAssetNames();
            // The results are ignored. What counts is that loading damaged entries returns at all.
            bundle->LoadAllAssets<Asset>();
            for (const std::string& name : bundle->GetAllAssetShortNames())
            {
                bundle->LoadAssetWithSubAssets<Asset>(name);
            }
        }
    }
    // Without this the test could pass with each round refused at opening, and the loading above
    // would never have run.
    EXPECT_GT(opened, 0);
}
