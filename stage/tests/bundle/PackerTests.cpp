/*
 * Writes small source trees into a temporary folder, packs them and checks the resulting bytes,
 * entry order, payloads and refusals. Files must be written before Pack is called, because each
 * call packs the folder as it stands at that moment; one test uses this to add an order file and
 * pack again. Results are checked by opening the packed bytes with Bundle and, for audio and
 * meshes, by splitting the raw payload into its descriptor and blob. A source that cannot be
 * packed is expected to throw BundleError, whereas an order line that matches nothing only adds a
 * warning.
 */
#include "stage/bundle/Bundle.h"
#include "stage/bundle/BundleError.h"
#include "stage/bundle/BundleFormat.h"
#include "stage/bundle/BundlePacker.h"
#include "stage/render/ImageCodec.h"
#include "stage/render/Sprite.h"
#include "testsupport/stage/TempFolder.h"
#include "testsupport/stage/WorldFixture.h"

#include <fstream>

using namespace Stage;

namespace
{
class PackerTest : public Testing::WorldFixture
{
protected:
    // Creates the parent folders first, as ofstream does not. The stream closes on return, so the
    // content is on disk for the next Pack.
    void Write(const std::string& relative, std::string_view content)
    {
        std::filesystem::path file = m_Folder / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    void WritePng(const std::string& relative, int width, int height)
    {
        std::vector<Color32> pixels(static_cast<std::size_t>(width * height), Color32{0, 255, 0, 255});
        std::vector<std::uint8_t> png = ImageCodec::EncodePng(width, height, pixels);
        Write(relative, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }
    BundlePacker::Result Pack(bool deflate = false) { return BundlePacker::Pack(m_Folder.Path(), {"packed", deflate}); }
    // Bytes that do not open as a bundle give an empty list, so the caller's comparison fails
    // instead of dereferencing null.
    std::vector<std::string> PackedNames()
    {
        auto bundle = Bundle::LoadFromMemory(Pack().Bytes);
        return bundle ? bundle->GetAllAssetNames() : std::vector<std::string>{};
    }

    Testing::TempFolder m_Folder{"stage-pack"};
};

// Builds a mono, 8000 Hz, 16-bit PCM file. The byte rate is 8000 * 2 = 16000, and 36 covers
// everything between the RIFF size field and the samples. Ten frames give 20 data bytes and a RIFF
// size of 56.
std::string Wav16(int frames)
{
    std::string data(static_cast<std::size_t>(frames) * 2, '\x01');
    auto le = [](std::uint32_t v, int size)
    {
        std::string s;
        for (int i = 0; i < size; ++i)
        {
            // Lowest byte first whatever the host's byte order: 16000 (0x3E80) in 4 bytes becomes
            // 80 3E 00 00.
            s.push_back(static_cast<char>(v >> (8 * i)));
        }
        return s;
    };
    return "RIFF" + le(36 + static_cast<std::uint32_t>(data.size()), 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) +
           le(1, 2) + le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2) + "data" +
           le(static_cast<std::uint32_t>(data.size()), 4) + data;
}
} // namespace

TEST_F(PackerTest, OutputIsByteIdenticalAndOrdered)
{
    Write("b.txt", "b");
    Write("a/z.lua", "z");
    Write("a/y.lua", "y");
    Write("Z.txt", "Z");
    Write("m/One.mat.xml", "<Material shader=\"S\"/>");
    WritePng("UI/Icons.png", 8, 4);
    Write("UI/Icons.png.sprites.xml", "<Sprites><Sprite name=\"B\" rect=\"4,0,4,4\"/><Sprite name=\"A\" "
                                      "rect=\"0,0,4,4\"/></Sprites>");
    Write("Sounds/Beep.wav", Wav16(10));
    EXPECT_EQ(Pack().Bytes, Pack().Bytes);
    EXPECT_EQ(Pack(true).Bytes, Pack(true).Bytes);
    // The added 1 turns "less than" into "not larger than": deflating may gain nothing but must
    // not grow the bundle.
    EXPECT_LT(Pack(true).Bytes.size(), Pack().Bytes.size() + 1);
    // Sorting goes by the bytes of the source path, so upper-case "Sounds", "UI" and "Z" come
    // before "a"; lower-casing happens only in the listed names. Eight files give seven entries,
    // because the sprite table is folded into its image.
    EXPECT_EQ(PackedNames(), (std::vector<std::string>{"sounds/beep.wav", "ui/icons.png", "z.txt", "a/y.lua", "a/z.lua",
                                                       "b.txt", "m/one.mat"}));

    Write("bundle.order", "# first\nb.txt\n\na/*\nmissing.txt\n");
    BundlePacker::Result ordered = Pack();
    ASSERT_EQ(ordered.Warnings.size(), 1u);
    EXPECT_NE(ordered.Warnings[0].find("missing.txt"), std::string::npos);
    EXPECT_EQ(PackedNames(), (std::vector<std::string>{"b.txt", "a/y.lua", "a/z.lua", "sounds/beep.wav", "ui/icons.png",
                                                       "z.txt", "m/one.mat"}));

    auto bundle = Bundle::LoadFromMemory(ordered.Bytes);
    ASSERT_NE(bundle, nullptr);
    auto sprites = bundle->LoadAssetWithSubAssets<Sprite>("Icons");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->Name(), "B");
    EXPECT_EQ(sprites[0]->Texture()->GetPixel(0, 0), Color::Green());
    // Entry 3 is the sound, after b.txt, a/y.lua and a/z.lua.
    EXPECT_EQ(bundle->Entry(3).Type, AssetType::AudioClip);
    std::vector<std::uint8_t> clip = BundleReader::ReadPayload(ordered.Bytes, bundle->Entry(3));
    auto described = BundleFormat::SplitDescribedPayload(clip);
    EXPECT_NE(std::string(described.Descriptor).find("frames=\"10\""), std::string::npos);
    // Ten frames of 2 bytes: the blob holds the samples without the WAV header.
    EXPECT_EQ(described.Blob.size(), 20u);
}

// Both sources describe the same square and must give the same counts. The four-cornered OBJ face
// is split into two triangles, and "triangles" counts indices, hence 6.
TEST_F(PackerTest, MeshesFromXmlAndObj)
{
    Write("Quad.mesh.xml",
          "<Mesh><Vertices>0,0,0 1,0,0 1,1,0 0,1,0</Vertices><Triangles>0 1 2 0 2 3</Triangles></Mesh>");
    Write("Square.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf 1/1 2/2 3/3 4/4\n");
    BundlePacker::Result result = Pack();
    auto bundle = Bundle::LoadFromMemory(result.Bytes);
    ASSERT_NE(bundle, nullptr);
    for (std::size_t i = 0; i < bundle->EntryCount(); ++i)
    {
        EXPECT_EQ(bundle->Entry(i).Type, AssetType::Mesh);
        std::vector<std::uint8_t> payload = BundleReader::ReadPayload(result.Bytes, bundle->Entry(i));
        auto described = BundleFormat::SplitDescribedPayload(payload);
        std::string descriptor(described.Descriptor);
        EXPECT_NE(descriptor.find("vertices=\"4\""), std::string::npos) << descriptor;
        EXPECT_NE(descriptor.find("triangles=\"6\""), std::string::npos) << descriptor;
    }
}

TEST_F(PackerTest, RefusalsNameTheFile)
{
    struct Case
    {
        const char* File;
        std::string Content;
        const char* Reason;
    };
    const Case cases[] = {
        {"Bad.png", "not an image", "unreadable image"},
        {"Broken.prefab.xml", "<Prefab><Object>", "does not parse"},
        {"Wrong.mat.xml", "<Shader/>", "root element must be <Material>"},
        {"Lonely.png.sprites.xml", "<Sprites/>", "without its image"},
        {"Pixels.tex.xml", "<Texture width=\"2\" height=\"2\" encoding=\"png\"/>", "no pixels"},
        {"Mesh.mesh.xml", "<Mesh><Vertices>0,0,0</Vertices><Triangles>0 0 1</Triangles></Mesh>",
         "outside the vertices"},
        {"Bad.wav", "RIFF....WAVEjunk", "WAVE"},
        {"Caf\xc3\xa9.txt", "x", "not printable ASCII"},
    };
    for (const Case& c : cases)
    {
        // A folder of its own for each case, so one bad file cannot cause the refusal expected of
        // another. The good file beside it shows that a single bad source stops the whole pack.
        Testing::TempFolder folder("stage-pack-refusal");
        std::filesystem::path file = folder / c.File;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // Pack reads it.
        std::ofstream(file, std::ios::binary) << c.Content;
        std::ofstream(folder / "fine.txt") << "fine";
        try
        {
            BundlePacker::Pack(folder.Path(), {});
            ADD_FAILURE() << c.File << " was packed";
        }
        catch (const BundleError& error)
        {
            std::string what = error.what();
            EXPECT_NE(what.find(std::string("\"") + c.File + "\""), std::string::npos) << what;
            EXPECT_NE(what.find(c.Reason), std::string::npos) << what;
        }
    }
    // Two sources that become one entry path clash.
    Write("Same.mat.xml", "<Material shader=\"S\"/>");
    // "Same.mat.xml" loses its ".xml" and lands on the path that this plain file already has.
    Write("Same.mat", "text");
    try
    {
        Pack();
        ADD_FAILURE() << "clashing paths were packed";
    }
    catch (const BundleError& error)
    {
        EXPECT_NE(std::string(error.what()).find("clashes"), std::string::npos) << error.what();
    }
}
