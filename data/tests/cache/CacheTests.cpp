/*
 * Runs the asset caches against small bundles built in memory or written as scrambled files.
 * ResourcesManager is tested through its two lists, temporary and permanent, which loads add to
 * and the clearing calls empty. The sprite caches form two layers: SpriteCache answers first from
 * sprites added by name, then from the icon bundles that SpriteCacheManager has registered.
 * UIResourcesManager counts the users of each bundle, and an unused one goes once it has been idle
 * long enough and a collection runs. The caches are reached through static calls, so the order of
 * calls within a test matters.
 */
#include "data/cache/LoadAssetAsyncRoutine.h"
#include "data/cache/ResourcesManager.h"
#include "data/cache/SpriteCache.h"
#include "data/cache/SpriteCacheManager.h"
#include "data/cache/UIResourcesManager.h"
#include "data/tests/support/DataFixture.h"
#include "stage/asset/Prefab.h"
#include "stage/render/Texture2D.h"
#include "stage/scene/Scene.h"

#include <gtest/gtest.h>

namespace
{

using namespace Brannock::Engine::Managers;
using Brannock::Engine::Utilities::AssetBundleUtils;
using Stage::Testing::BundleBuilder;
using CacheType = ResourcesManager::CacheType;

class CacheTest : public Brannock::Testing::DataFixture
{
};

// Lays the sprites side by side in 16-pixel steps, so three names start at x = 0, 16 and 32. The
// sheet is 128 pixels wide, which leaves room for eight. The sheet's file name is the bundle's
// name, the match that icon registration relies on.
BundleBuilder IconBundle(const std::string& name, std::vector<std::string> sprites)
{
    std::vector<BundleBuilder::SpriteInfo> infos;
    float x = 0;
    for (std::string& sprite : sprites)
    {
        infos.push_back({std::move(sprite), Stage::Rect(x, 0, 16, 16)});
        x += 16;
    }
    BundleBuilder builder(name);
    builder.Texture("Interface/Icons/" + name + ".png", 128, 16, infos);
    return builder;
}

std::shared_ptr<Stage::Bundle> OpenIcons(const std::string& name, std::vector<std::string> sprites)
{
    auto bundle = IconBundle(name, std::move(sprites)).Load();
    // The name has to equal that of the sheet inside, or SpriteCacheManager::Load skips the bundle
    // with a warning, as the "Broken" bundle further down shows.
    bundle->SetName(name);
    return bundle;
}

TEST_F(CacheTest, SingleAssetsAreListedAndTheirBundlesUnloaded)
{
    // The texture lists no sprites of its own, yet it can be loaded as a Sprite under its file
    // name, without folder or extension.
    auto bundle = BundleBuilder("Minimap").Texture("Maps/7/Minimap.png", 8, 8).Load();
    auto sprite = ResourcesManager::LoadAsset<Stage::Sprite>(bundle, "Minimap", CacheType::Temporary);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_EQ(ResourcesManager::CachedAssets(CacheType::Temporary).size(), 1U);

    // A missing asset still unloads the bundle.
    auto other = BundleBuilder("Minimap").Texture("Maps/7/Minimap.png", 8, 8).Load();
    EXPECT_EQ(ResourcesManager::LoadAsset<Stage::Sprite>(other, "Nothing", CacheType::Temporary), nullptr);
    EXPECT_FALSE(other->IsLoaded());
    // A null bundle is an accepted argument: the call logs an error with the asset's name and
    // returns null instead of throwing.
    EXPECT_EQ(ResourcesManager::LoadAsset<Stage::Sprite>(Brannock::Engine::Utilities::AssetBundlePtr(), "SkyBox",
                                                         CacheType::Permenantly),
              nullptr);
    EXPECT_EQ(Logged(Stage::LogType::Error, "Load asset SkyBox failed, AssetBundle does not exist!"), 1U);
    EXPECT_TRUE(ResourcesManager::LoadAllAssets<Stage::Sprite>(Brannock::Engine::Utilities::AssetBundlePtr(),
                                                               CacheType::Temporary)
                    .empty());
    EXPECT_EQ(Logged(Stage::LogType::Error, "Load all assets failed, AssetBundle does not exist!"), 1U);
    // Still the one sprite from the first load: neither the missing asset nor the load of all
    // assets from a null bundle left an entry in the list.
    EXPECT_EQ(ResourcesManager::CachedAssets(CacheType::Temporary).size(), 1U);

    // The path form opens the scrambled bundle itself.
    WriteScrambled("Interface/SkyBox.native3d", BundleBuilder("SkyBox").Texture("SkyBox.png", 4, 4));
    EXPECT_NE(
        ResourcesManager::LoadAsset<Stage::Texture2D>("Interface/SkyBox.native3d", "SkyBox", CacheType::Permenantly),
        nullptr);
    // The failed "SkyBox" request above was meant for this list too, so a count of 1 also shows
    // that it added nothing.
    EXPECT_EQ(ResourcesManager::CachedAssets(CacheType::Permenantly).size(), 1U);
}

// Routines are started on a component, so the test needs one; it has no behaviour of its own.
struct RoutineHost : Stage::Component
{
};

TEST_F(CacheTest, AsynchronousLoadsCacheWhatTheyRead)
{
    auto& host = Stage::Scene::CreateObject("Host").AddComponent<RoutineHost>();
    auto bundle = BundleBuilder("Icons").Texture("A.png", 4, 4).Texture("B.png", 4, 4).Load();
    // This call only prepares the load and returns an object to watch. The work is done by the
    // routine from its Load(), which has to be started on a host and then given frames.
    auto one = ResourcesManager::LoadAssetAsync<Stage::Texture2D>(bundle, "B", CacheType::Temporary);
    // The bundle holds only "A", so the request for "Nothing" gets as far as an open bundle and
    // fails on the asset.
    auto missing = ResourcesManager::LoadAssetAsync<Stage::Texture2D>(
        BundleBuilder("Icons").Texture("A.png", 4, 4).Load(), "Nothing", CacheType::Temporary);
    auto none = ResourcesManager::LoadAllAssetsAsync<Stage::Sprite>(Brannock::Engine::Utilities::AssetBundlePtr(),
                                                                    CacheType::Temporary);
    // The callback below captures this vector by reference and fills it while the frames are
    // stepped, so the vector has to be alive until then.
    std::vector<Stage::AssetPtr<Stage::Texture2D>> all;
    (void)host.StartRoutine(one->Load());
    (void)host.StartRoutine(missing->Load());
    (void)host.StartRoutine(none->Load());
    (void)host.StartRoutine(ResourcesManager::LoadAssetAsync<Stage::Texture2D>(
        BundleBuilder("More").Texture("C.png", 4, 4).Texture("D.png", 4, 4).Load(),
        [&all](std::vector<Stage::AssetPtr<Stage::Texture2D>> assets) { all = std::move(assets); },
        CacheType::Permenantly));
    // Starting the routine is not enough to finish it; the result is there only after some frames
    // have passed.
    EXPECT_FALSE(one->Completed);
    StepFrames(3);

    EXPECT_TRUE(one->Completed);
    ASSERT_NE(one->Asset, nullptr);
    EXPECT_EQ(one->Asset->Name(), "B");
    EXPECT_FALSE(bundle->IsLoaded());
    // A failed load leaves Completed false even after its error has been logged. The flag marks
    // success, not the end of the routine, so code that waits for it alone would go on waiting
    // after a failure.
    EXPECT_FALSE(missing->Completed);
    EXPECT_EQ(Logged(Stage::LogType::Error, "Load asset Nothing failed, Asset does not exist!"), 1U);
    EXPECT_FALSE(none->Completed);
    EXPECT_EQ(Logged(Stage::LogType::Error, "Load all assets failed, AssetBundle does not exist!"), 1U);
    EXPECT_EQ(all.size(), 2U);
    // Of the three temporary requests only "B" succeeded, which gives 1. The callback form put
    // both "C" and "D" in the permanent list, which gives 2.
    EXPECT_EQ(ResourcesManager::CachedAssets(CacheType::Temporary).size(), 1U);
    EXPECT_EQ(ResourcesManager::CachedAssets(CacheType::Permenantly).size(), 2U);
}

TEST_F(CacheTest, RemovingAndClearingTouchOnlyWhatTheyName)
{
    auto bundle = BundleBuilder("Assets")
                      .Texture("A.png", 4, 4)
                      .Texture("B.png", 4, 4)
                      .Prefab("Tree.prefab", R"(<Prefab><Object name="Tree"><Transform/></Object></Prefab>)")
                      .Load();
    auto a = bundle->LoadAsset<Stage::Texture2D>("A");
    auto b = bundle->LoadAsset<Stage::Texture2D>("B");
    auto tree = bundle->LoadAsset<Stage::Prefab>("Tree");
    ASSERT_TRUE(a && b && tree);
    ResourcesManager::Add(a, CacheType::Temporary);
    // Adding the same asset twice makes two entries, since the lists do not drop duplicates.
    // Before the removal the temporary list is a, a and the permanent one a, b, so taking one
    // entry from each leaves one in each.
    ResourcesManager::Add(a, CacheType::Temporary);
    ResourcesManager::Add(a, CacheType::Permenantly);
    ResourcesManager::Add(b, CacheType::Permenantly);

    // One entry of each list goes.
    ResourcesManager::RemoveAsset(a);
    EXPECT_EQ(ResourcesManager::CachedAssets(CacheType::Temporary).size(), 1U);
    EXPECT_EQ(ResourcesManager::CachedAssets(CacheType::Permenantly).size(), 1U);
    // The payload goes at once, although the temporary list still has an entry for this texture.
    EXPECT_FALSE(a->HasPayload());

    ResourcesManager::Add(tree, CacheType::Temporary);
    ResourcesManager::ClearTemporary();
    EXPECT_TRUE(ResourcesManager::CachedAssets(CacheType::Temporary).empty());
    // The temporary list now held the second entry of a and the prefab. Clearing empties the list,
    // but the prefab object itself stays alive.
    EXPECT_TRUE(tree->IsAlive());
    EXPECT_TRUE(b->HasPayload()); // the permanent list is never touched by a map change
    ResourcesManager::ClearAll();
    // ClearAll reaches the permanent list as well, so b loses the payload that the temporary
    // clearing had left alone.
    EXPECT_FALSE(b->HasPayload());
    EXPECT_TRUE(ResourcesManager::CachedAssets(CacheType::Permenantly).empty());
}

TEST_F(CacheTest, IconsComeFromTheFirstRegisteredBundleAndBadBundlesAreSkipped)
{
    auto weapons = OpenIcons("Weapons", {"Sword", "Bow"});
    // "sword" differs from the first bundle's "Sword" only in letter case, so both bundles offer
    // the same icon and the order of registration has to decide.
    auto shields = OpenIcons("Shields", {"sword", "Shield"});
    // The sheet is called "Other" while the bundle is called "Broken", and this mismatch is what
    // makes the registration refuse it.
    auto misnamed = BundleBuilder("Broken").Texture("Interface/Icons/Other.png", 16, 16).Load();
    misnamed->SetName("Broken");
    // The texture is fetched before the bundle is registered so that the test can watch the
    // payload of this one object through unloading, reloading and collection.
    auto sheet = weapons->LoadAsset<Stage::Texture2D>("Weapons");
    ASSERT_NE(sheet, nullptr);
    SpriteCacheManager::Load(weapons);
    SpriteCacheManager::Load(misnamed);
    SpriteCacheManager::Load(shields);
    EXPECT_EQ(Logged(Stage::LogType::Warning, "Icon bundle Broken skipped"), 1U);

    // Registering only learns the names: the sheet is unloaded again.
    EXPECT_FALSE(sheet->HasPayload());

    // Names are matched without regard to letter case, and the first bundle registered under a
    // name keeps it: the later "sword" of the shields does not take over.
    EXPECT_EQ(SpriteCacheManager::FindAssetBundle("SWORD"), weapons);
    EXPECT_EQ(SpriteCacheManager::FindAssetBundle("shield"), shields);
    // A skipped bundle leaves no names behind, so its icon is unknown to both cache classes.
    EXPECT_EQ(SpriteCacheManager::FindAssetBundle("Other"), nullptr);
    EXPECT_TRUE(SpriteCache::HasSprite("Bow"));
    EXPECT_FALSE(SpriteCache::HasSprite("Other"));

    auto sword = SpriteCache::GetSprite("Sword");
    ASSERT_NE(sword, nullptr);
    // Asking for the sprite brings the sheet's pixels back into the same texture object, not into
    // a new one, which is why the earlier pointer can be compared.
    EXPECT_EQ(sword->Texture(), sheet);
    EXPECT_TRUE(sheet->HasPayload());
    // The second request, in another letter case, gives back the same sprite object instead of
    // making a new one.
    EXPECT_EQ(SpriteCache::GetSprite("sWORD"), sword);
    EXPECT_TRUE(SpriteCacheManager::GetSprite("shield") != nullptr);

    // Collection unloads the sheet although the test still holds a sprite cut from it. The
    // registered names survive, so the next request for "bow" can load the sheet again.
    SpriteCacheManager::CollectGarbages();
    EXPECT_FALSE(sheet->HasPayload());
    EXPECT_TRUE(SpriteCacheManager::HasSprite("bow")); // still registered
    EXPECT_NE(SpriteCacheManager::GetSprite("bow"), nullptr);
}

TEST_F(CacheTest, MinimapSitsInFrontOfTheIcons)
{
    SpriteCacheManager::Load(OpenIcons("Maps", {"Minimap"}));
    auto minimap =
        BundleBuilder("Minimap").Texture("Maps/7/Minimap.png", 8, 8).Load()->LoadAsset<Stage::Sprite>("Minimap");
    ASSERT_NE(minimap, nullptr);
    // The registered icon is remembered so that the end of the test can prove it was only covered
    // by the added sprite and not replaced.
    auto icon = SpriteCache::GetSprite("minimap");
    ASSERT_NE(icon, nullptr);

    // An added sprite wins over a registered icon of the same name, in whatever letter case it is
    // asked for.
    SpriteCache::Add("Minimap", minimap);
    EXPECT_EQ(SpriteCache::GetSprite("MINIMAP"), minimap);
    EXPECT_TRUE(SpriteCache::HasSprite("minimap"));
    // Only the added sprite is taken away, so the same name falls through to the icon again.
    SpriteCache::Remove("MiniMap");
    EXPECT_EQ(SpriteCache::GetSprite("Minimap"), icon);

    // An empty name is ignored on every path: the sprite is not stored, the look-ups find nothing,
    // and removing it has no effect and must not throw.
    SpriteCache::Add("", minimap);
    EXPECT_FALSE(SpriteCache::HasSprite(""));
    EXPECT_EQ(SpriteCache::GetSprite(""), nullptr);
    SpriteCache::Remove("");
}

// Gives each test a scrambled bundle with two atlases: "Common", cut into "Ok" and "Cancel", and
// "Close" in a subfolder, which lists no sprites. The file is only written here; each test opens
// it through the manager.
class UIResourcesTest : public CacheTest
{
protected:
    void SetUp() override
    {
        CacheTest::SetUp();
        WriteScrambled("Interface/Buttons.native3d",
                       BundleBuilder("Buttons")
                           .Texture("Interface/Buttons/Common.png", 64, 32,
                                    {{"Ok", Stage::Rect(0, 0, 32, 32)}, {"Cancel", Stage::Rect(32, 0, 32, 32)}})
                           .Texture("Interface/Buttons/Extra/Close.png", 16, 16));
    }
};

TEST_F(UIResourcesTest, SpritesByAtlasFileNameAndMessages)
{
    UIResourcesManager::LoadBundle("Interface/Buttons.native3d");
    const UIResourcesManager::SpriteBundle* bundle = UIResourcesManager::GetBundle("Interface/Buttons.native3d");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->ReferenceCount, 1);
    // The bundle has one user and has not been released, so no idle time is recorded yet.
    EXPECT_EQ(bundle->LastUsedTicks, 0);
    std::vector<std::string> keys;
    for (const auto& [key, sprite] : bundle->Sprites)
    {
        keys.push_back(key);
    }
    // A key is the atlas file name in lower case, an underscore and the sprite name as written:
    // "Common.png" with "Ok" gives "common_Ok". The folder "Extra" plays no part, and an atlas
    // without sprites gives one sprite with its own name, "close_Close". Iteration follows the
    // order of the keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"close_Close", "common_Cancel", "common_Ok"}));
    // The atlas name is lowered before the look-up, so "COMMON" and "Common" lead to the same key.
    EXPECT_NE(UIResourcesManager::GetSprite("Interface/Buttons.native3d", "COMMON", "Ok"), nullptr);

    // The same bundle answers short-name questions exactly.
    auto opened = AssetBundleUtils::LoadWithCrypto("Interface/Buttons.native3d");
    EXPECT_TRUE(AssetBundleUtils::HasAsset(opened, "Common"));
    EXPECT_FALSE(AssetBundleUtils::HasAsset(opened, "common"));

    // Only the atlas part ignores letter case. The sprite name is used as given, so the key
    // becomes "common_ok", which does not match "common_Ok".
    EXPECT_EQ(UIResourcesManager::GetSprite("Interface/Buttons.native3d", "Common", "ok"), nullptr);
    EXPECT_EQ(Logged(Stage::LogType::Error, "Can not find sprite common_ok."), 1U);
    EXPECT_EQ(UIResourcesManager::GetSprite("Interface/Nope.native3d", "Common", "Ok"), nullptr);
    UIResourcesManager::LoadBundle("Interface/Nope.native3d");
    UIResourcesManager::UnloadAssetBundle("Interface/Nope.native3d");
    // One error for each of the three calls on the unknown path: the sprite request, the load and
    // the release.
    EXPECT_EQ(Logged(Stage::LogType::Error, "Can not find AssetBundle at Interface/Nope.native3d"), 3U);
    // The failed load leaves no entry for its path, so only the good bundle is listed.
    EXPECT_EQ(UIResourcesManager::LoadedBundles(), (std::vector<std::string>{"Interface/Buttons.native3d"}));
}

TEST_F(UIResourcesTest, AnUnusedBundleGoesAfterTenSecondsIdle)
{
    const std::string path = "Interface/Buttons.native3d";
    UIResourcesManager::LoadBundle(path);
    // A second load of the same path raises the count to 2 instead of opening another entry, so
    // two releases are needed before the bundle is unused.
    UIResourcesManager::LoadBundle(path);
    auto cancel = UIResourcesManager::GetSprite(path, "Common", "Cancel");
    Step(1.0);
    // The count drops to 1, and 20 idle seconds do not matter while a user is left.
    UIResourcesManager::UnloadAssetBundle(path);
    Step(20.0);
    UIResourcesManager::CollectUnused();
    ASSERT_NE(UIResourcesManager::GetBundle(path), nullptr) << "one user is left";

    // The count reaches 0 and the idle time starts here. After 9.999 seconds the bundle stays;
    // another 0.001 makes exactly 10, which is enough for it to go.
    UIResourcesManager::UnloadAssetBundle(path);
    Step(9.999);
    UIResourcesManager::CollectUnused();
    EXPECT_NE(UIResourcesManager::GetBundle(path), nullptr);
    Step(0.001);
    // A widget still shows "Ok"; "Cancel" has no holder left but this test's.
    auto ok = UIResourcesManager::GetSprite(path, "Common", "Ok");
    // A weak pointer watches the sprite without keeping it, so that resetting the strong pointer
    // really removes the test's hold before the collection.
    const std::weak_ptr<Stage::Sprite> cancelSeen = cancel;
    cancel.reset();
    UIResourcesManager::CollectUnused();
    const auto cancelLeft = cancelSeen.lock();
    // Either outcome counts: the sprite object is gone, or something else still holds it but it
    // has been destroyed.
    EXPECT_TRUE(cancelLeft == nullptr || !cancelLeft->IsAlive());
    // Fetching "Ok" a moment before did not restart the idle time, or the bundle would still be
    // here.
    EXPECT_EQ(UIResourcesManager::GetBundle(path), nullptr);
    ASSERT_NE(ok, nullptr);
    // A sprite that is still held outlives its bundle's entry, and so does the texture it draws
    // from.
    EXPECT_TRUE(ok->IsAlive());
    EXPECT_TRUE(ok->Texture()->IsAlive());
}

TEST_F(UIResourcesTest, ReleasingMoreThanLoadingKeepsTheCountAtZero)
{
    const std::string path = "Interface/Buttons.native3d";
    UIResourcesManager::LoadBundle(path);
    UIResourcesManager::UnloadAssetBundle(path);
    UIResourcesManager::UnloadAssetBundle(path);
    // The count goes 1, 0, 0: the extra release logs a warning and does not push it below zero.
    EXPECT_EQ(UIResourcesManager::GetBundle(path)->ReferenceCount, 0);
    EXPECT_EQ(Logged(Stage::LogType::Warning, "released more often than it was loaded"), 1U);
    // One load makes it used again.
    UIResourcesManager::LoadBundle(path);
    // If the extra release had made the count -1, this load would only bring it to 0, and the
    // collection after 30 seconds would remove a bundle that is in use.
    EXPECT_EQ(UIResourcesManager::GetBundle(path)->ReferenceCount, 1);
    Step(30.0);
    UIResourcesManager::CollectUnused();
    EXPECT_NE(UIResourcesManager::GetBundle(path), nullptr);
}

TEST_F(UIResourcesTest, TheCollectorRunsEveryTenSeconds)
{
    const std::string path = "Interface/Buttons.native3d";
    // Adding the component makes it the shared instance, and its routine then collects by itself
    // as time passes, with no call to CollectUnused from the test.
    auto& manager = Stage::Scene::CreateObject("UIResourcesManager").AddComponent<UIResourcesManager>();
    EXPECT_EQ(UIResourcesManager::Instance(), &manager);
    UIResourcesManager::LoadBundle(path);
    auto ok = UIResourcesManager::GetSprite(path, "Common", "Ok");
    Step(0.5); // the collector starts; its passes come at 10.5 s and 20.5 s
    Step(0.1);
    UIResourcesManager::UnloadAssetBundle(path);
    ok.reset();
    // The release came at 0.6 s and 99 steps of 0.1 s lead to 10.5 s. That pass finds 9.9 idle
    // seconds, just short of the limit, and leaves the bundle.
    StepFrames(99, 0.1); // 10.5 s: unused for 9.9 s
    EXPECT_NE(UIResourcesManager::GetBundle(path), nullptr);
    // The time is now 20.4 s and the bundle has been idle for 19.8 s. It is still there because
    // removal waits for the next pass, so an unused bundle can stay for nearly 20 seconds.
    StepFrames(99, 0.1);
    EXPECT_NE(UIResourcesManager::GetBundle(path), nullptr);
    Step(0.1); // 20.5 s
    EXPECT_EQ(UIResourcesManager::GetBundle(path), nullptr);
}

} // namespace
