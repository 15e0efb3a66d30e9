/*
 * Tests the registry of sprites and static objects, its half-second tick pass, the limits that
 * control states set, drags and delayed actions, and what destroying a sprite cleans up. Objects
 * are made through the fixture's helpers, acted on directly or through the static ObjectManager,
 * and judged by the Log and Ticks the sprites record. Time is advanced by hand through the
 * stepper, so the expected values follow from the step size set beforehand. Destroyed scene
 * objects are checked after a step.
 */
#include "data/sound/AudioPlayerBase.h"
#include "stage/scene/ComponentRegistry.h"
#include "world/WorldComponents.h"
#include "world/tests/WorldTestSupport.h"

#include <stdexcept>

namespace WorldTesting
{
namespace
{
using Brannock::Game::Logic::ObjectManager;
using Brannock::Game::Objects::StateType;

// Adds nothing to its base: being a distinct type is what lets lookups by kind tell it from a
// plain TestSprite.
class OtherSprite : public TestSprite
{
public:
    using TestSprite::TestSprite;
};

class ObjectTest : public WorldTest
{
};

TEST_F(ObjectTest, RegistryLooksUpByIdAndKind)
{
    auto sprite = MakeSprite(5);
    auto other = MakeSprite<OtherSprite>(6);
    // Id 5 is now held by both a sprite and a static object. Neither displaces the other, and only
    // the untyped Find has to choose between them.
    auto object = GStaticObject::Create<TestStatic>(5, NewObject("Portal"));
    EXPECT_EQ(ObjectManager::Find(5), sprite) << "the sprite before the static object";
    EXPECT_EQ(ObjectManager::FindStaticObject(5), object);
    EXPECT_EQ(ObjectManager::FindSprite<OtherSprite>(6), other);
    EXPECT_EQ(ObjectManager::FindSprite<OtherSprite>(5), nullptr) << "another kind";
    EXPECT_EQ(ObjectManager::FindStaticObject<TestStatic>(5), object);
    EXPECT_EQ(ObjectManager::Find(9), nullptr);
    int seen = 0;
    // Sprites 5 and 6 are registered, but the typed search calls the predicate for 6 alone, so
    // seen ends at 1 and not 2.
    const auto others = ObjectManager::FindSprites<OtherSprite>(
        [&seen](const OtherSprite& s)
        {
            ++seen;
            return s.RoleID() > 0;
        });
    EXPECT_EQ(others.size(), 1u);
    EXPECT_EQ(seen, 1) << "the predicate sees only its kind";
    EXPECT_EQ(ObjectManager::FindSprites([](const GSprite& s) { return s.RoleID() >= 5; }).size(), 2u);
    EXPECT_EQ(ObjectManager::FindSprite([](const GSprite& s) { return s.RoleID() == 6; }), other);

    // A second sprite under a taken id replaces the entry; removing the old one keeps the new entry.
    auto replacement = MakeSprite(5, "Again");
    EXPECT_EQ(ObjectManager::FindSprite(5), replacement);
    // Id 5 now belongs to the replacement, so removal has to compare the object itself; going by
    // the id alone would drop the wrong sprite.
    ObjectManager::Remove(*sprite);
    EXPECT_EQ(ObjectManager::FindSprite(5), replacement) << "only its own entry is dropped";
    EXPECT_EQ(sprite->Log, (std::vector<std::string>{"destroy"})) << "OnDestroy runs without an entry";
}

TEST_F(ObjectTest, TickRunsEveryHalfSecondOverASnapshot)
{
    auto first = MakeSprite(1);
    auto second = MakeSprite(2);
    auto third = MakeSprite(3);
    std::shared_ptr<TestSprite> late;
    // Ticks already counts the current call when this runs, hence 1 for the first tick. Without
    // the guard, later ticks would put further sprites under id 4.
    first->OnTickDo = [&]
    {
        if (first->Ticks == 1)
        {
            second->Destroy();
            late = MakeSprite(4);
        }
    };
    // The exception must end up in the log without stopping the pass or the passes after it; Ticks
    // has counted the call before it is thrown.
    third->OnTickDo = [] { throw std::runtime_error("broken tick"); };
    Stepper().SetStep(0.1);
    Stepper().Frame(); // the first pass at the manager's start
    EXPECT_EQ(first->Ticks, 1);
    EXPECT_EQ(second->Ticks, 0) << "removed earlier in the pass";
    EXPECT_EQ(third->Ticks, 1) << "the pass goes on";
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->Ticks, 0) << "added during the pass";
    EXPECT_EQ(CountContaining(Stage::LogType::Exception, "broken tick"), 1u);
    // Four more frames make 0.4 s since the first pass, short of the half second; the fifth
    // reaches 0.5 s and runs the second pass.
    Stepper().Frames(4);
    EXPECT_EQ(first->Ticks, 1);
    Stepper().Frame();
    EXPECT_EQ(first->Ticks, 2);
    EXPECT_EQ(late->Ticks, 1);
    EXPECT_EQ(third->Ticks, 2) << "the tick routine survived the exception";
}

TEST_F(ObjectTest, ClearDestroysEveryObjectOnce)
{
    auto sprite = MakeSprite(1);
    auto shadowed = MakeSprite(2);
    auto replacement = MakeSprite(2, "Again");
    auto object = GStaticObject::Create<TestStatic>(8, NewObject("Pack"));
    const auto spriteObject = sprite->Object3D();
    const auto staticObject = object->Object3D();
    ObjectManager::Clear();
    EXPECT_EQ(sprite->Log, (std::vector<std::string>{"destroy"}));
    EXPECT_TRUE(shadowed->Log.empty()) << "a replaced sprite is no longer the registry's";
    EXPECT_EQ(replacement->Log, (std::vector<std::string>{"destroy"}));
    EXPECT_EQ(object->Destroyed, 1);
    EXPECT_EQ(ObjectManager::Find(1), nullptr);
    EXPECT_EQ(ObjectManager::Find(8), nullptr);
    Step();
    EXPECT_FALSE(spriteObject);
    EXPECT_FALSE(staticObject);
}

TEST_F(ObjectTest, ControlStatesGateMovesSkillsAndItems)
{
    struct Case
    {
        StateType State;
        bool CanMove, CanPositiveMove, CanUseSkill, CanUseItem;
    };
    // The four flags follow the struct's order: Silence blocks skills alone, while Immobile blocks
    // both kinds of move and leaves skills and items usable. Blind is the one row where the two
    // move checks differ.
    for (const Case& c : std::vector<Case>{{StateType::Immobile, false, false, true, true},
                                           {StateType::Paralyse, false, false, false, false},
                                           {StateType::Blind, true, false, false, false},
                                           {StateType::Silence, true, true, false, true},
                                           {StateType::Sleep, false, false, false, false},
                                           {StateType::Slow, true, true, true, true}})
    {
        SCOPED_TRACE(static_cast<int>(c.State));
        auto sprite = MakeSprite(1);
        sprite->AddState(c.State, 10);
        // The same state is now held twice, under 10 and 11. Removing 10 leaves it in force
        // through 11, and it ends when both are gone.
        sprite->AddState(c.State, 11);
        EXPECT_EQ(sprite->CanMove(), c.CanMove);
        EXPECT_EQ(sprite->CanPositiveMove(), c.CanPositiveMove);
        EXPECT_EQ(sprite->CanUseSkill(), c.CanUseSkill);
        EXPECT_EQ(sprite->CanUseItem(), c.CanUseItem);
        sprite->RemoveState(c.State, 10);
        EXPECT_TRUE(sprite->HasState(c.State));
        sprite->RemoveState(c.State, 11);
        EXPECT_FALSE(sprite->HasState(c.State));
        EXPECT_TRUE(sprite->CanMove() && sprite->CanUseSkill());
    }
}

TEST_F(ObjectTest, DragsAndDelaysRunOnTheMainThread)
{
    auto sprite = MakeSprite(1);
    sprite->SetPosition({0.0f, 0.0f});
    // A duration of 0 places the sprite at once, with no frame needed and no busy time.
    sprite->DoDragToPosition(50.0f, 60.0f, 0);
    EXPECT_EQ(sprite->Position(), (Stage::Vector2{50.0f, 60.0f}));
    EXPECT_FALSE(sprite->IsBusy());

    Stepper().SetStep(0.1);
    sprite->DoDragToPosition(150.0f, 60.0f, 400);
    EXPECT_TRUE(sprite->IsBusy());
    EXPECT_FALSE(sprite->CanMove());
    Stepper().Frames(2);
    EXPECT_NEAR(sprite->Position().x, 100.0f, 1e-3f) << "half of the way after 200 ms";
    sprite->DoDragToPosition(50.0f, 60.0f, 250); // replaces the running drag, from where the sprite is
    Stepper().Frame();
    // The new drag starts at x = 100 and covers 50 units in 250 ms, so 100 ms gives 100 - 50 * 0.4
    // = 80. After 200 ms the sprite is still busy; the third frame, at 300 ms, passes the end and
    // must land exactly on 50.
    EXPECT_NEAR(sprite->Position().x, 80.0f, 1e-3f);
    Stepper().Frame();
    EXPECT_TRUE(sprite->IsBusy());
    Stepper().Frame();
    EXPECT_EQ(sprite->Position(), (Stage::Vector2{50.0f, 60.0f}));
    EXPECT_FALSE(sprite->IsBusy());
    EXPECT_EQ(sprite->DragRoutine(), -1);

    std::vector<int> ran;
    const int a = sprite->ExecuteDelay(0.15, [&ran] { ran.push_back(1); });
    // Falls due in the same frame as the first delay; its exception is logged and the other delays
    // keep their own course.
    const int b = sprite->ExecuteDelay(0.15, [] { throw std::runtime_error("late failure"); });
    const int c = sprite->ExecuteDelay(0.5, [&ran] { ran.push_back(3); });
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    Stepper().Frames(2);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_EQ(CountContaining(Stage::LogType::Exception, "late failure"), 1u);
    // Only 0.2 s have passed, so the 0.5 s delay is still pending. The ten frames after this cover
    // 1 s and would have run it.
    sprite->StopRoutine(c);
    Stepper().Frames(10);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_EQ(sprite->RunningRoutines(), 0u);
    EXPECT_GT(sprite->ExecuteDelay(1.0, {}), c) << "ids keep growing";
}

TEST_F(ObjectTest, DestroyCleansUpEveryStepAndReleasesTheSelection)
{
    auto scene = SampleScene();
    Stepper().Frames(2); // the map object and its selection decoration exist
    ASSERT_NE(scene->SelectTargetDecoration(), nullptr);
    auto sprite = MakeSprite(3);
    auto decoration = Stage::Ref<Stage::SceneObject>(scene->SelectTargetDecoration());
    // Puts the scene's decoration under the sprite, where destroying the sprite's object would
    // take it along unless it is moved away first.
    decoration->GetTransform().SetParent(&sprite->Object3D()->GetTransform(), false);
    decoration->SetActive(true);
    scene->SelectTarget(sprite);
    bool delayed = false;
    sprite->ExecuteDelay(1.0, [&delayed] { delayed = true; });
    auto& sound = Stage::Scene::CreateObject("Sound").AddComponent<Brannock::Game::Components::AudioPlayerBase>();
    sprite->AddCustomActionSound(Stage::Ref<Brannock::Game::Components::AudioPlayerBase>(&sound));
    const auto soundObject = Stage::Ref<Stage::SceneObject>(&sound.GetSceneObject());
    const auto object = sprite->Object3D();
    sprite->Destroy();
    Step();
    EXPECT_FALSE(object);
    EXPECT_FALSE(soundObject);
    EXPECT_TRUE(decoration) << "moved back under the map before its target went";
    EXPECT_EQ(decoration->ParentObject(), scene->MapObject());
    EXPECT_FALSE(decoration->ActiveSelf());
    EXPECT_EQ(scene->SelectedTarget(), nullptr);
    EXPECT_EQ(sprite->RunningRoutines(), 0u);
    // Runs past the 1 s delay set before the destruction, to show that it was cancelled and is not
    // merely waiting.
    Stepper().For(2.0);
    EXPECT_FALSE(delayed);
    EXPECT_EQ(sprite->Position(), (Stage::Vector2{0.0f, 0.0f})) << "a sprite without its object stands at (0, 0)";
    EXPECT_EQ(sprite->Log, (std::vector<std::string>{"destroy"})) << "no idle for a destroyed sprite";
}

TEST_F(ObjectTest, StartSceneNamesTheWorldServices)
{
    Brannock::Game::Logic::WorldComponents::Register();
    Brannock::Game::Logic::WorldComponents::Register();
    Stage::SceneObject& object = Stage::Scene::CreateObject("Start");
    for (const char* name : {"ObjectManager", "StoryBoardManager"})
    {
        Stage::Component* component = Stage::ComponentRegistry::Create(object, name);
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->TypeName(), name);
    }
}

} // namespace
} // namespace WorldTesting
