/*
 * Runs the same prebuilt bundle through listing, name lookup, typed loading and readback. The
 * fixture reads the bundle file into memory and opens it before each test, so no test sees objects
 * loaded by another. ExpectedNames is the shared yardstick: its position i stands for entry i of
 * the bundle, and tests use that to turn a path into an entry index or to pick an entry by number.
 * Loads are mostly judged by pointer equality, which works because one open bundle hands out the
 * same object for an asset however it was asked for.
 */
#include "stage/asset/TextAsset.h"
#include "stage/audio/AudioClip.h"
#include "stage/bundle/Bundle.h"
#include "stage/render/Material.h"
#include "stage/render/Mesh.h"
#include "stage/render/Shader.h"
#include "stage/render/Sprite.h"
#include "stage/render/Texture2D.h"
#include "testsupport/stage/WorldFixture.h"

#include <fstream>
#include <iterator>
#include <span>

using namespace Stage;

namespace
{
// Copies the view because std::span has no operator==, while vectors compare by content and print
// in a failed EXPECT_EQ.
std::vector<std::uint8_t> ToVector(std::span<const std::uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Binary mode keeps the bytes free of newline translation. A path that cannot be opened raises
// nothing here: the iterators meet at once and the result is an empty vector.
std::vector<std::uint8_t> ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PackedBundleTest : public Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        m_Bundle = Bundle::LoadFromMemory(ReadFile(STAGE_TEST_BUNDLE_BASIC));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below may
        // dereference m_Bundle without checking it again.
        ASSERT_NE(m_Bundle, nullptr) << ConsoleText();
    }

    std::shared_ptr<Bundle> m_Bundle;
};

// Listed (lower-case) names in bundle order: bundle.order first ("Scripts/Boot.lua", then "Config/*"),
// the rest by byte-wise path; ".xml" dropped from typed descriptor files.
const std::vector<std::string> ExpectedNames = {
    "scripts/boot.lua",
    "config/luashared/items.xml",
    "config/safearea.txt",
    "data/table.bytes",
    "materials/object.mat",
    "meshes/quad.mesh",
    "models/tri.obj",
    "scripts/main.lua",
    "shaders/standard.shader",
    "sounds/click.clip",
    "templates/box.prefab",
    "ui/atlas.tex",
    "ui/items.tex",
    "ui/minimap.tex",
};
} // namespace

// Short names keep the case of the source path and lose folder and extension, in the same order as
// the full names. They need not be unique: "Items" stands at index 1 for the xml and at index 12
// for the texture. Contains is stricter than LoadAsset, as it refuses "safearea" while LoadAsset
// accepts "items".
TEST_F(PackedBundleTest, ListsEntriesInBundleOrder)
{
    EXPECT_EQ(m_Bundle->Name(), "basic");
    EXPECT_EQ(m_Bundle->GetAllAssetNames(), ExpectedNames);
    const std::vector<std::string> shortNames = {"Boot", "Items",    "SafeArea", "Table", "Object", "Quad",  "Tri",
                                                 "Main", "Standard", "Click",    "Box",   "Atlas",  "Items", "Minimap"};
    EXPECT_EQ(m_Bundle->GetAllAssetShortNames(), shortNames);
    EXPECT_TRUE(m_Bundle->Contains("SafeArea"));
    EXPECT_FALSE(m_Bundle->Contains("safearea"));
    EXPECT_FALSE(m_Bundle->Contains("SafeArea.txt"));
}

// A name matches either as the short name or as the whole path, with or without extension, in any
// case. A partial path such as "LuaShared/Items" does not match. The type then filters the
// candidates, so "Items" leads to two different entries depending on what is asked for.
TEST_F(PackedBundleTest, NameRules)
{
    struct Case
    {
        const char* Name;
        AssetType Type;
        const char* ExpectedPath; // null: no asset
    };
    const Case cases[] = {
        {"Items", AssetType::TextAsset, "config/luashared/items.xml"},
        {"items", AssetType::TextAsset, "config/luashared/items.xml"},
        {"Config/LuaShared/Items.xml", AssetType::TextAsset, "config/luashared/items.xml"},
        {"config/luashared/items", AssetType::TextAsset, "config/luashared/items.xml"},
        {"Items", AssetType::Texture2D, "ui/items.tex"},
        {"UI/Items", AssetType::Texture2D, "ui/items.tex"},
        {"ui/items.tex", AssetType::Texture2D, "ui/items.tex"},
        {"Items", AssetType::None, "config/luashared/items.xml"}, // any type: the first in bundle order
        {"Minimap", AssetType::TextAsset, nullptr},               // only a texture of that name
        {"Items.xml", AssetType::TextAsset, nullptr},             // a file name with extension is no rule
        {"LuaShared/Items", AssetType::TextAsset, nullptr},
        {"Missing", AssetType::None, nullptr},
    };
    for (const Case& c : cases)
    {
        AssetPtr<Asset> asset = m_Bundle->LoadAsset(c.Name, c.Type);
        if (c.ExpectedPath == nullptr)
        {
            EXPECT_EQ(asset, nullptr) << c.Name;
            continue;
        }
        ASSERT_NE(asset, nullptr) << c.Name;
        // Turns the expected path into an entry index, e.g. "ui/items.tex" gives 12. Each
        // ExpectedPath must occur in ExpectedNames, or the index ends one past the table.
        std::size_t index = 0;
        for (; index < ExpectedNames.size() && ExpectedNames[index] != c.ExpectedPath; ++index)
        {
        }
        // Loading by the entry's own full path gives the reference object, and equal pointers
        // prove that the name under test reached that very entry.
        EXPECT_EQ(asset, m_Bundle->LoadAsset(m_Bundle->Entry(index).Path, AssetType::None)) << c.Name;
    }
    auto items = m_Bundle->LoadAsset<TextAsset>("Items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->Name(), "Items");
    // The non-ASCII text must come through packing and loading with its bytes unchanged.
    EXPECT_NE(items->Text().find("Kiếm gỗ"), std::string::npos);
    // The name exists, but as a script: a type that does not fit gives null instead of an object
    // of another kind.
    EXPECT_EQ(m_Bundle->LoadAsset<Texture2D>("Boot"), nullptr);
    EXPECT_EQ(m_Bundle->LoadAsset<TextAsset>("Items"), items); // the same object on every load
}

TEST_F(PackedBundleTest, TexturesAndSprites)
{
    auto minimap = m_Bundle->LoadAsset<Texture2D>("Minimap");
    ASSERT_NE(minimap, nullptr);
    EXPECT_EQ(minimap->Width(), 256);
    EXPECT_EQ(minimap->Height(), 128);
    // This texture has a size but no pixels to read, so GetPixel answers with clear.
    EXPECT_FALSE(minimap->HasPixelData());
    EXPECT_EQ(minimap->GetPixel(3, 3), Color::Clear());
    EXPECT_EQ(minimap->GetPixel(4, 4), Color::Clear());
    // Two reads above, one warning: the message is not repeated for each GetPixel call.
    EXPECT_EQ(CountContaining(LogType::Warning, "Minimap"), 1u);

    // A texture without a sprite table has one sprite covering it, named like the texture.
    auto implicit = m_Bundle->LoadAsset<Sprite>("Minimap");
    ASSERT_NE(implicit, nullptr);
    EXPECT_EQ(implicit->Texture(), minimap);
    EXPECT_EQ(implicit->Rect(), (Rect{0, 0, 256, 128}));

    auto atlas = m_Bundle->LoadAssetWithSubAssets<Sprite>("UI/Atlas");
    ASSERT_EQ(atlas.size(), 3u);
    EXPECT_EQ(atlas[0]->Name(), "Icon_Sword");
    EXPECT_EQ(atlas[1]->Name(), "Icon_Shield");
    EXPECT_EQ(atlas[2]->Name(), "Icon_Potion");
    EXPECT_EQ(atlas[1]->Rect(), (Rect{32, 0, 16, 16}));
    EXPECT_EQ(atlas[1]->PixelsPerUnit(), 32.0f);
    EXPECT_EQ(atlas[1]->Pivot(), Vector2(0, 0));
    EXPECT_EQ(atlas[2]->Border(), Vector4(1, 2, 3, 4));
    EXPECT_EQ(atlas[0]->Bounds().size, Vector3(0.32f, 0.32f, 0));
    // A sprite from the table can be loaded by its own name, in any case, though it is no bundle
    // entry itself.
    EXPECT_EQ(m_Bundle->LoadAsset<Sprite>("icon_shield"), atlas[1]);
    EXPECT_EQ(m_Bundle->LoadAsset<Sprite>("Atlas"), nullptr); // the atlas has a table: no implicit sprite

    // Asking for the base type also returns the main asset, placed first: one texture plus three
    // sprites makes four.
    auto withTexture = m_Bundle->LoadAssetWithSubAssets<Asset>("Atlas");
    ASSERT_EQ(withTexture.size(), 4u);
    EXPECT_TRUE(withTexture[0]->Is<Texture2D>());
    EXPECT_EQ(withTexture[1], atlas[0]);

    // Every sprite, each right after its texture's place in bundle order.
    auto sprites = m_Bundle->LoadAllAssets<Sprite>();
    std::vector<std::string> names;
    for (const auto& sprite : sprites)
    {
        names.push_back(sprite->Name());
    }
    // Three textures give five sprites: the atlas contributes its three in table order, Items and
    // Minimap one each.
    EXPECT_EQ(names, (std::vector<std::string>{"Icon_Sword", "Icon_Shield", "Icon_Potion", "Items", "Minimap"}));
    auto all = m_Bundle->LoadAllAssets<Asset>();
    ASSERT_GE(all.size(), 3u);
    std::vector<std::string> textures;
    for (const auto& t : m_Bundle->LoadAllAssets<Texture2D>())
    {
        textures.push_back(t->Name());
    }
    EXPECT_EQ(textures, (std::vector<std::string>{"Atlas", "Items", "Minimap"}));
}

// Opens the deflated bundle beside the plain one and loads each readable entry from both, so that
// compression must not change names, types or text bytes. Asynchronous work, both the open and the
// loads, completes in Step and not at the call.
TEST_F(PackedBundleTest, EveryEntryLoadsByNameAndTypeSyncAndAsync)
{
    auto open = Bundle::LoadFromFileAsync(STAGE_TEST_BUNDLE_BASIC_DEFLATED);
    EXPECT_FALSE(open->IsDone());
    Step();
    ASSERT_TRUE(open->IsDone());
    auto deflated = open->Bundle();
    ASSERT_NE(deflated, nullptr);
    EXPECT_EQ(deflated->GetAllAssetNames(), ExpectedNames);
    std::vector<std::shared_ptr<AssetRequest>> requests;
    for (std::size_t i = 0; i < m_Bundle->EntryCount(); ++i)
    {
        const BundleEntry& entry = m_Bundle->Entry(i);
        // Kinds without a reader yet are carried and listed; the rest load.
        if (AssetReaders::Find(entry.Type) == nullptr)
        {
            continue;
        }
        AssetPtr<Asset> plain = m_Bundle->LoadAsset(entry.Path, entry.Type);
        AssetPtr<Asset> packed = deflated->LoadAsset(entry.Path, entry.Type);
        ASSERT_NE(plain, nullptr) << entry.Path << ConsoleText();
        ASSERT_NE(packed, nullptr) << entry.Path;
        EXPECT_EQ(plain->Type(), entry.Type);
        EXPECT_NE(plain, packed); // each open has its own objects
        if (auto text = std::dynamic_pointer_cast<TextAsset>(plain))
        {
            // The static cast relies on both objects having been loaded with the same entry.Type;
            // the dynamic cast above has already shown that this type is a TextAsset.
            EXPECT_EQ(ToVector(text->Bytes()), ToVector(std::static_pointer_cast<TextAsset>(packed)->Bytes()))
                << entry.Path;
        }
        requests.push_back(deflated->LoadAssetAsync(entry.Path, entry.Type));
        // The synchronous load above already produced this asset, yet the request still reports
        // done no earlier than the next Step.
        EXPECT_FALSE(requests.back()->IsDone());
    }
    // Guards the loop below from passing with nothing to check, and requests[0] from being read
    // out of an empty vector.
    ASSERT_FALSE(requests.empty());
    Step();
    for (const auto& request : requests)
    {
        EXPECT_TRUE(request->IsDone());
        EXPECT_NE(request->Asset(), nullptr);
    }
    // requests[0] belongs to entry 0 only as long as that entry's kind has a reader, since skipped
    // kinds add no request.
    EXPECT_EQ(requests[0]->Asset(), deflated->LoadAsset(deflated->Entry(0).Path, AssetType::None));
    EXPECT_EQ(CountOf(LogType::Error), 0u) << ConsoleText();
}

TEST_F(PackedBundleTest, MaterialsMeshesShadersAndClipsReadBack)
{
    // Index 4 is "materials/object.mat" in ExpectedNames, so a change to the bundle's order must
    // be followed here.
    EXPECT_EQ(m_Bundle->Entry(4).Type, AssetType::Material);
    auto material = m_Bundle->LoadAsset<Material>("Object");
    ASSERT_NE(material, nullptr) << ConsoleText();
    ASSERT_NE(material->Shader(), nullptr);
    EXPECT_EQ(material->Shader()->Name(), "Standard");
    // The material's references resolve to the bundle's shared objects, not to private copies.
    EXPECT_EQ(material->Shader(), m_Bundle->LoadAsset<Shader>("Standard"));
    EXPECT_EQ(material->MainTexture(), m_Bundle->LoadAsset<Texture2D>("Minimap"));
    // Compared as 8-bit channels, so float rounding of 128/255 does not matter.
    EXPECT_EQ(Color32(material->Color()), Color32(255, 128, 0, 255));
    auto quad = m_Bundle->LoadAsset<Mesh>("Quad");
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->VertexCount(), 4);
    EXPECT_EQ(quad->Uv().size(), 4u);
    auto tri = m_Bundle->LoadAsset<Mesh>("Tri");
    ASSERT_NE(tri, nullptr);
    // Triangles() counts indices, so one triangle gives 3.
    EXPECT_EQ(tri->Triangles().size(), 3u);
    auto click = m_Bundle->LoadAsset<AudioClip>("Click");
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(click->Length(), 0.1f);
    EXPECT_EQ(CountOf(LogType::Error), 0u) << ConsoleText();
}
