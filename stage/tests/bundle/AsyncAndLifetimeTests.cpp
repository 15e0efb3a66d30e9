/*
 * Follows assets from a bundle built in memory through loading, releasing, unloading and
 * reloading. Asynchronous requests finish after a set number of frames, and unloading either
 * leaves loaded assets alive or kills them all. A released asset keeps its object and gets its
 * payload back on the next load, while a killed one is replaced by a new object. The last tests
 * look up assets by path across mounted bundles and check that mounts do not carry over into the
 * next test's world.
 */
#include "stage/asset/AssetRegistry.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/asset/TextAsset.h"
#include "stage/bundle/Bundle.h"
#include "stage/render/Sprite.h"
#include "testsupport/stage/BundleBuilder.h"
#include "testsupport/stage/WorldFixture.h"

using namespace Stage;

namespace
{
class BundleLifetimeTest : public Testing::WorldFixture
{
protected:
    // The PNG entry carries two sprite rectangles, so loading "Icons" with its sub-assets yields
    // three objects: the texture, "Red" and "Also".
    static std::vector<std::uint8_t> SampleBytes()
    {
        return Testing::BundleBuilder("sample")
            .Text("Scripts/Main.lua", "print('hi')")
            .Text("Config/Items.xml", "<Items/>")
            .PngTexture("UI/Icons.png", 4, 2, Color32{255, 0, 0, 255}, {{"Red", {0, 0, 2, 2}}, {"Also", {2, 0, 2, 2}}})
            .Build();
    }
};
} // namespace

TEST_F(BundleLifetimeTest, AsyncRequestsCompleteAtTheirLatency)
{
    struct Case
    {
        int Latency;
    };
    for (Case c : {Case{1}, Case{3}})
    {
        // Set before the requests are made, which then need this many steps. With 3, two steps
        // leave the request open and the third completes it; with 1, the loop below does not run
        // at all.
        Bundle::SetAsyncLatencyFrames(c.Latency);
        auto open = Bundle::LoadFromMemoryAsync(SampleBytes());
        for (int frame = 1; frame < c.Latency; ++frame)
        {
            Step();
            EXPECT_FALSE(open->IsDone()) << c.Latency;
            EXPECT_EQ(open->Bundle(), nullptr);
        }
        Step();
        ASSERT_TRUE(open->IsDone());
        ASSERT_NE(open->Bundle(), nullptr);
        auto bundle = open->Bundle();

        int completions = 0;
        auto single = bundle->LoadAssetAsync<TextAsset>("Main");
        auto all = bundle->LoadAllAssetsAsync<Sprite>();
        auto withSubs = bundle->LoadAssetWithSubAssetsAsync<Asset>("Icons");
        // Added while the request is still open. The handler refers to the local counter, which
        // must therefore live until the steps below are done.
        single->Completed.Add([&completions](AsyncOperation&) { ++completions; });
        StepFrames(c.Latency - 1);
        EXPECT_FALSE(single->IsDone());
        EXPECT_EQ(single->Progress(), 0.0f);
        Step();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(single->Progress(), 1.0f);
        // Both ways of loading give the same object, not two copies.
        EXPECT_EQ(single->Asset(), bundle->LoadAsset<TextAsset>("Main"));
        ASSERT_EQ(all->AllAssets().size(), 2u);
        EXPECT_EQ(all->AllAssetsAs<Sprite>()[1]->Name(), "Also");
        // The texture comes first and its two sprites follow.
        ASSERT_EQ(withSubs->AllAssets().size(), 3u);
        EXPECT_TRUE(withSubs->AllAssets()[0]->Is<Texture2D>());
    }
    Bundle::SetAsyncLatencyFrames(-1);
    // A request whose bundle was unloaded meanwhile gives null and an error line.
    auto bundle = Bundle::LoadFromMemory(SampleBytes());
    auto late = bundle->LoadAssetAsync<TextAsset>("Main");
    bundle->Unload(false);
    // One step completes the request under the latency set above. It counts as done even though
    // there is nothing to deliver.
    Step();
    EXPECT_TRUE(late->IsDone());
    EXPECT_EQ(late->Asset(), nullptr);
    EXPECT_EQ(CountContaining(LogType::Error, "unloaded"), 1u);
}

TEST_F(BundleLifetimeTest, PngTexturesDecodeOnLoad)
{
    auto bundle = Bundle::LoadFromMemory(SampleBytes());
    ASSERT_NE(bundle, nullptr);
    auto texture = bundle->LoadAsset<Texture2D>("Icons");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 2);
    // The far corner of the 4 by 2 image, so the whole picture has to be decoded, not just its
    // first pixel.
    EXPECT_EQ(texture->GetPixel(3, 1), Color::Red());
    // The sprite refers to the same texture object that loading by name returned.
    EXPECT_EQ(bundle->LoadAsset<Sprite>("Red")->Texture(), texture);
}

TEST_F(BundleLifetimeTest, UnloadKeepsOrKillsLoadedAssets)
{
    for (bool killAll : {false, true})
    {
        auto bundle = Bundle::LoadFromMemory(SampleBytes());
        auto text = bundle->LoadAsset<TextAsset>("Main");
        auto sprite = bundle->LoadAsset<Sprite>("Red");
        // Reached only through the sprite and not loaded by name, yet it shares the fate of the
        // other assets on unload.
        auto texture = sprite->Texture();
        bundle->Unload(killAll);
        EXPECT_FALSE(bundle->IsLoaded());
        EXPECT_EQ(IsAlive(text), !killAll);
        EXPECT_EQ(IsAlive(sprite), !killAll);
        EXPECT_EQ(IsAlive(texture), !killAll);
        // Handles to killed assets can still be asked: they answer with an empty text and a width
        // of 0.
        EXPECT_EQ(text->Text(), killAll ? "" : "print('hi')");
        EXPECT_EQ(texture->Width(), killAll ? 0 : 4);
        EXPECT_EQ(bundle->LoadAsset<TextAsset>("Main"), nullptr);
    }
    // One error for each round, from the load tried on the unloaded bundle.
    EXPECT_EQ(CountContaining(LogType::Error, "unloaded"), 2u);
}

TEST_F(BundleLifetimeTest, ReleasedPayloadsComeBackIntoTheSameObject)
{
    auto bundle = Bundle::LoadFromMemory(SampleBytes());
    auto text = bundle->LoadAsset<TextAsset>("Main");
    BuiltinResources::UnloadAsset(text);
    EXPECT_TRUE(IsAlive(text));
    EXPECT_FALSE(text->HasPayload());
    EXPECT_TRUE(text->Bytes().empty());
    // Loading again refills the released object, so handles taken earlier see the text again.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Main"), text);
    EXPECT_EQ(text->Text(), "print('hi')");

    // A killed asset is gone for good; its bundle makes a new object.
    DestroyImmediate(text, false);
    // Without the second argument set, destroying an asset is refused with an error and the asset
    // stays alive.
    EXPECT_TRUE(IsAlive(text));
    EXPECT_EQ(CountOf(LogType::Error), 1u);
    DestroyImmediate(text, true);
    EXPECT_FALSE(IsAlive(text));
    auto again = bundle->LoadAsset<TextAsset>("Main");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, text);
    EXPECT_EQ(again->Text(), "print('hi')");
}

TEST_F(BundleLifetimeTest, TextOutlivesItsUnloadedBundle)
{
    auto bundle = Bundle::LoadFromMemory(SampleBytes());
    auto text = bundle->LoadAsset<TextAsset>("Main");
    ASSERT_NE(text, nullptr);
    bundle->Unload(false);
    // Drops the test's own handle as well, so the text has to stand without the bundle object.
    bundle.reset();
    EXPECT_EQ(text->Text(), "print('hi')");
    EXPECT_EQ(text->Bytes().size(), 11u);
}

TEST_F(BundleLifetimeTest, SweepReleasesWhatNothingHolds)
{
    auto bundle = Bundle::LoadFromMemory(SampleBytes());
    auto main = bundle->LoadAsset<TextAsset>("Main");
    bundle->LoadAsset<TextAsset>("Items");       // held by the bundle's table only
    auto red = bundle->LoadAsset<Sprite>("Red"); // holds the texture
    // Items is unused; the texture is reached through the held sprite.
    EXPECT_EQ(BuiltinResources::UnloadUnusedAssets(), 1);
    auto texture = red->Texture();
    EXPECT_TRUE(texture->HasPayload());
    EXPECT_TRUE(main->HasPayload());
    // Items has already lost its payload, so a second sweep does not count it again.
    EXPECT_EQ(BuiltinResources::UnloadUnusedAssets(), 0);

    red.reset();
    // Both handles must go: the sprite alone would keep the texture in use, and so would the
    // texture's own handle.
    texture.reset();
    EXPECT_EQ(BuiltinResources::UnloadUnusedAssets(), 1); // the texture's pixels
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("Icons")->GetPixel(0, 0), Color::Red());
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Items")->Text(), "<Items/>");
    EXPECT_GE(AssetRegistry::LiveCount(), 5u);
}

TEST_F(BundleLifetimeTest, BuiltinResourcesByPathWithoutExtension)
{
    auto first = Testing::BundleBuilder("first")
                     .Text("Components/UI/UICircleImage.prefab", "first")
                     .Text("Fonts/UI - Border.txt", "font")
                     .Load();
    auto second = Testing::BundleBuilder("second")
                      .Text("Components/UI/UICircleImage.txt", "second")
                      .Text("Other.txt", "other")
                      .PngTexture("Icons/Minimap.png", 2, 2, Color32{0, 0, 255, 255})
                      .Load();
    BuiltinResources::Mount(first);
    BuiltinResources::Mount(second);
    struct Case
    {
        const char* Path;
        const char* Text; // null: nothing
    };
    // Both bundles hold the first path, with different extensions, so the bundle mounted first
    // decides. The second case shows that letter case does not matter.
    const Case cases[] = {
        {"Components/UI/UICircleImage", "first"}, // mounts in mount order
        {"components/ui/uicircleimage", "first"},
        {"Fonts/UI - Border", "font"},
        {"Other", "other"},
        {"UICircleImage", nullptr}, // short names do not count
        {"Components/UI/UICircleImage.prefab", nullptr},
        {"Missing", nullptr},
    };
    for (const Case& c : cases)
    {
        auto text = BuiltinResources::Load<TextAsset>(c.Path);
        // A missing asset is compared as an empty text. Every text mounted here has content, so a
        // hit and a miss cannot be confused.
        EXPECT_EQ(text ? text->Text() : "", c.Text ? c.Text : "") << c.Path;
    }
    // This PNG entry lists no sprites, yet it loads as one and takes its name from the file.
    auto sprite = BuiltinResources::Load<Sprite>("Icons/Minimap");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "Minimap");
}

TEST_F(BundleLifetimeTest, AFreshWorldStartsWithoutMounts)
{
    // The mount is left in place on purpose for the next test, which needs it to show that a new
    // world starts empty.
    BuiltinResources::Mount(Testing::BundleBuilder().Text("A.txt", "a").Load());
    EXPECT_EQ(BuiltinResources::Mounts().size(), 1u);
}

TEST_F(BundleLifetimeTest, AFreshWorldStartsWithoutMountsAgain)
{
    // Runs after the test above in the same process: nothing leaks from one World to the next.
    EXPECT_TRUE(BuiltinResources::Mounts().empty());
    EXPECT_EQ(BuiltinResources::Load<TextAsset>("A"), nullptr);
}
