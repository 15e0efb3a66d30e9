/*
 * Checks the login scenery in three respects: how a role-list entry decodes into looks, how role
 * models and the highlight come and go with the two maps, and whether reloads leave anything
 * behind. Each test gets a scenery started in SetUp and works on its LoginMap. Loading a model is
 * a request rather than a result, so tests step frames until PreviewRole returns the role's
 * container and then inspect the scene. The last test compares counts of assets, cached resources,
 * bundles and root objects between rounds of loading.
 */
#include "data/cache/ResourcesManager.h"
#include "data/cache/SpriteCacheManager.h"
#include "data/cache/UIResourcesManager.h"
#include "data/items/ItemManager.h"
#include "data/session/Global.h"
#include "data/settings/GameSetting.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "render/FXRenderer.h"
#include "render/map/MapRenderer.h"
#include "render/roles/RoleRenderer.h"
#include "stage/asset/AssetRegistry.h"
#include "stage/scene/Layers.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"
#include "world/login/LoginMap.h"
#include "world/tests/WorldTestSupport.h"
#include "world/tests/login/LoginScenery.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Brannock::Engine::Logic::GameSetting;
using Brannock::Engine::Templates::WeaponType;
using Brannock::Engine::Utilities::AssetBundleUtils;
using Brannock::Game::Components::LoginMap;
using Brannock::Game::Components::LoginRoleLooks;
using Brannock::Game::Entities::Sex;
using Brannock::Game::Network::Data::RoleDataPortable;
using Brannock::Game::Renderers::MapRenderer;
using Brannock::Game::Renderers::RoleRenderer;

// A man of the sample: face 1, hair 1, in newbie cloth 2001, cuffs 1003 and shoes 1002.
RoleDataPortable Entry(std::string equipVisual, std::string wings = "")
{
    RoleDataPortable entry;
    entry.Sex = static_cast<int>(Sex::Man);
    entry.FaceID = 1;
    entry.HairID = 1;
    entry.HairColor = "#402010";
    // These three ids show through where the equip visual names nothing for the slot, as the plain
    // entry in the decoding test expects.
    entry.NewbieClothID = 2001;
    entry.NewbieCuffID = 1003;
    entry.NewbieShoesID = 1002;
    entry.EquipVisualData = std::move(equipVisual);
    entry.WingsData = std::move(wings);
    return entry;
}

// The login scenery over the sample content.
class LoginMapTest : public WorldTesting::WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        m_Login = &WorldTesting::StartLoginScenery();
    }

    // Counts rather than looks up, so that two containers with one name show as 2. Roots already
    // marked for destruction are skipped, since they can still be listed.
    std::size_t RootsNamed(const std::string& name) const
    {
        std::size_t count = 0;
        for (const Stage::SceneObject* root : Stage::Scene::GetRootObjects())
        {
            count += root->Name() == name && !root->IsPendingDestroy() ? 1 : 0;
        }
        return count;
    }

    // Not owned: the component sits on the "Start Scene" object that StartLoginScenery creates.
    LoginMap* m_Login = nullptr;
};

TEST_F(LoginMapTest, RoleListEntriesDecodeIntoLooks)
{
    // No visual data: the newbie costume, no hat, no weapon.
    LoginRoleLooks plain = LoginRoleLooks::Decode(Entry(""));
    EXPECT_EQ(plain.ClothID, 2001);
    EXPECT_EQ(plain.GlovesID, 1003);
    EXPECT_EQ(plain.ShoesID, 1002);
    EXPECT_EQ(plain.HatID, -1);
    EXPECT_EQ(plain.WeaponID, -1);
    EXPECT_EQ(plain.WeaponType, WeaponType::None);
    EXPECT_EQ(plain.FashionID, -1);
    EXPECT_EQ(plain.HairColor, "#402010");

    // Cloth 105 with its gem, the fashion 110 over it, the weapon 101, the hat 102; an unknown item and
    // a five-field item that is no fashion are skipped.
    LoginRoleLooks dressed = LoginRoleLooks::Decode(Entry("105_9;110_2_11_12_13;101_5;102_0;555_1;101_1_2_3_4"));
    // The plain entry gives 2001 as well, so it is the gem id 9 below that shows that 105_9 was
    // read.
    EXPECT_EQ(dressed.ClothID, 2001);
    EXPECT_EQ(dressed.ClothFirstGemID, 9);
    EXPECT_EQ(dressed.FashionID, 1001);
    // A fashion entry has five fields, the item, a colour and three gems, so 110_2_11_12_13 gives
    // colour 2 and the gems 11, 12 and 13.
    EXPECT_EQ(dressed.FashionColorIndex, 2);
    EXPECT_EQ(dressed.FashionGems, (std::array<int, 3>{11, 12, 13}));
    EXPECT_EQ(dressed.WeaponID, 1001);
    // The last entry, 101_1_2_3_4, names the same weapon; were it not skipped, it could replace
    // the gem 5 taken from 101_5.
    EXPECT_EQ(dressed.WeaponGemID, 5);
    EXPECT_EQ(dressed.WeaponType, WeaponType::LongBlade);
    EXPECT_EQ(dressed.HatID, 1002);

    // Souls: a defined series and fusion level pick the model; series 7 gives none.
    EXPECT_EQ(LoginRoleLooks::Decode(Entry("106_0_1")).SoulID, 30011);
    EXPECT_EQ(LoginRoleLooks::Decode(Entry("106_1_0")).SoulID, 30020);
    EXPECT_EQ(LoginRoleLooks::Decode(Entry("106_7_1")).SoulID, -1);

    // Wings: the first is the wing, the rest sub-wings, in order.
    EXPECT_EQ(LoginRoleLooks::Decode(Entry("", "12;40")).Wings, (std::vector<int>{12, 40}));

    // An empty string as a whole means nothing worn, but an empty piece inside a list is an error:
    // 101_5;;102_0 has one in the middle and 12; has one at the end. The other two pairs hold a
    // piece that is no number. Unknown items are skipped, while these make Decode throw.
    for (const auto& [visual, wings] : std::vector<std::pair<std::string, std::string>>{
             {"101_x", ""}, {"101_5;;102_0", ""}, {"", "12;a"}, {"", "12;"}})
    {
        EXPECT_THROW((void)LoginRoleLooks::Decode(Entry(visual, wings)), std::invalid_argument) << visual << wings;
    }
}

// The throw has to leave no container behind. The five frames give a load that had been started
// after all the time to show up, under PreviewRole or as a root.
TEST_F(LoginMapTest, AnEntryWithBadWingsLoadsNothingAndLeavesNoContainer)
{
    EXPECT_THROW(m_Login->LoadRolePreviewModel("Lan", Entry("", "12;a"), {1, 0, 0}), std::invalid_argument);
    StepFrames(5);
    EXPECT_EQ(m_Login->PreviewRole("Lan"), nullptr);
    EXPECT_EQ(RootsNamed("Lan"), 0u);
}

TEST_F(LoginMapTest, ARoleModelStandsInItsNamedContainer)
{
    m_Login->LoadRolePreviewModel("Lan", Sex::Man, 1, 1, "#402010", -1, 2001, 1002, 1003, {3, 0, 4});
    // PreviewRole returns null until the model is there. The ASSERT ends the test on a timeout,
    // before the null container would be used below.
    ASSERT_TRUE(StepUntil([this] { return m_Login->PreviewRole("Lan") != nullptr; }, 30));
    Stage::SceneObject* container = m_Login->PreviewRole("Lan");
    EXPECT_EQ(container->GetTransform().LocalPosition(), (Stage::Vector3{3, 0, 4}));
    Stage::Transform* model = container->GetTransform().Find("Model");
    ASSERT_NE(model, nullptr);
    // The position is set on the container, the scale and the layer on its Model child.
    EXPECT_FLOAT_EQ(model->LocalScale().x, 0.39f);
    EXPECT_EQ(model->GetSceneObject().Layer(), Brannock::Engine::Logic::Global::ModelPreviewLayer());
    m_Login->DestroyRolePreviewModel("Lan");
    StepFrames(1);
    EXPECT_EQ(RootsNamed("Lan"), 0u);
}

TEST_F(LoginMapTest, ANewerRequestForANameSupersedesOneStillLoading)
{
    // Asynchronous loading leaves the first request open when the second one for the same name
    // arrives.
    GameSetting::SetUseAsyncLoad(true);
    m_Login->LoadRolePreviewModel("Lan", Entry(""), {1, 0, 0});
    m_Login->LoadRolePreviewModel("Lan", Entry(""), {2, 0, 0});
    ASSERT_TRUE(StepUntil([this] { return m_Login->PreviewRole("Lan") != nullptr; }, 60));
    // The extra 30 frames let the superseded load finish late. If it still placed its model, there
    // would be two roots named Lan or a container at x = 1.
    StepFrames(30);
    EXPECT_EQ(RootsNamed("Lan"), 1u);
    EXPECT_FLOAT_EQ(m_Login->PreviewRole("Lan")->GetTransform().LocalPosition().x, 2.0f);
}

TEST_F(LoginMapTest, TheHighlightMovesOnTheSelectionMapAndGoesWithIt)
{
    m_Login->LoadSelectRoleMap();
    ASSERT_NE(m_Login->CurrentMap(), nullptr);
    EXPECT_EQ(m_Login->CurrentMap()->Name(), "SelectRoleScene");
    ASSERT_NE(m_Login->Highlight(), nullptr);
    m_Login->LoadRolePreviewModel("Lan", Sex::Man, 1, 1, "", -1, 2001, 1002, 1003, {5, 0, 6});
    ASSERT_TRUE(StepUntil([this] { return m_Login->PreviewRole("Lan") != nullptr; }, 30));
    m_Login->HighlightRolePreviewModel("Lan");
    EXPECT_EQ(m_Login->Highlight()->GetTransform().Position(), (Stage::Vector3{5, 0, 6}));
    // A name without a container leaves the highlight where it was.
    m_Login->HighlightRolePreviewModel("Nobody");
    EXPECT_EQ(m_Login->Highlight()->GetTransform().Position(), (Stage::Vector3{5, 0, 6}));

    // Taken while the highlight still exists: the Ref reads null once its object is destroyed,
    // where a plain pointer would dangle.
    const Stage::Ref<Stage::SceneObject> highlight(m_Login->Highlight());
    m_Login->LoadLoginMap();
    StepFrames(1);
    EXPECT_EQ(highlight.Get(), nullptr);
    EXPECT_EQ(m_Login->PreviewRole("Lan"), nullptr);
    EXPECT_EQ(RootsNamed("Lan"), 0u);
    ASSERT_NE(m_Login->CurrentMap(), nullptr);
    EXPECT_EQ(m_Login->CurrentMap()->Name(), "LoginScene");
    EXPECT_EQ(RootsNamed("SelectRoleScene"), 0u);
}

// What a scenery reload could keep: the assets that exist, the resource caches' lists, the loaded UI
// bundles and the scene's root objects.
struct Held
{
    std::size_t Assets = 0;
    std::size_t Temporary = 0;
    std::size_t Permanent = 0;
    std::size_t UIBundles = 0;
    std::size_t Roots = 0;

    // The values are matched to the fields by position. All five have the same type, so a changed
    // order on one side alone would still compile.
    static Held Now()
    {
        using Brannock::Engine::Managers::ResourcesManager;
        return Held{Stage::AssetRegistry::Assets().size(),
                    ResourcesManager::CachedAssets(ResourcesManager::CacheType::Temporary).size(),
                    ResourcesManager::CachedAssets(ResourcesManager::CacheType::Permenantly).size(),
                    Brannock::Engine::Managers::UIResourcesManager::LoadedBundles().size(),
                    Stage::Scene::GetRootObjects().size()};
    }
    // Compares all five counts, so a single asset or root too many makes two samples differ.
    bool operator==(const Held&) const = default;
};

// Lets a failed comparison print the counts in words; it is found because it shares the namespace
// of Held.
std::ostream& operator<<(std::ostream& out, const Held& held)
{
    return out << held.Assets << " assets, " << held.Temporary << " temporary and " << held.Permanent
               << " permanent cached assets, " << held.UIBundles << " UI bundles, " << held.Roots << " roots";
}

TEST_F(LoginMapTest, EveryReloadGivesBackWhatItTook)
{
    // A role list: the selection scenery with a role model and its highlight; a trip back to the server
    // list: the login scenery.
    const auto roleList = [this]
    {
        m_Login->LoadSelectRoleMap();
        m_Login->LoadRolePreviewModel("Lan", Entry("101_5;102_0"), {1, 0, 2});
        // A failing ASSERT returns from the lambda and not from the test, which is why the lambda
        // must return void.
        ASSERT_TRUE(StepUntil([this] { return m_Login->PreviewRole("Lan") != nullptr; }, 30));
        m_Login->HighlightRolePreviewModel("Lan");
        StepFrames(3);
    };
    const auto backToServers = [this]
    {
        m_Login->LoadLoginMap();
        StepFrames(3);
    };
    roleList();
    // Sampled after the first list and not before it, because what a first load puts into the
    // caches may stay. Three more rounds must then add nothing.
    const Held afterFirstList = Held::Now();
    for (int i = 0; i < 3; ++i)
    {
        roleList();
    }
    EXPECT_EQ(Held::Now(), afterFirstList) << "role lists in a row";

    backToServers();
    roleList();
    // A new baseline, since the login map has now been loaded too and may have left its own share
    // in the caches.
    const Held afterFirstTrip = Held::Now();
    for (int i = 0; i < 3; ++i)
    {
        backToServers();
        roleList();
    }
    EXPECT_EQ(Held::Now(), afterFirstTrip) << "trips back to the server list and in again";
}

} // namespace
