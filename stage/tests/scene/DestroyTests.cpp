/*
 * Pins down when a destroyed object or component really goes and which hooks it gets on the way.
 * Destroy only queues a request, which is carried out by a flush late in Step, while
 * DestroyImmediate acts during the call. The tests build probes, advance the world with Step and
 * compare the HookLog lines, whose leading number counts the steps taken. Ref handles are taken
 * beforehand, because a plain reference cannot be asked whether its object still lives.
 */
#include "stage/core/World.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"
#include "stage/time/Time.h"
#include "testsupport/stage/HookProbe.h"
#include "testsupport/stage/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace Stage
{
namespace
{
using ::testing::ElementsAre;
using Testing::HookLog;
using Testing::HookProbe;

class DestroyTest : public Testing::WorldFixture
{
protected:
    // The object is parented before the probe is added, so hooks raised by adding it already see
    // the final hierarchy.
    HookProbe& Probe(const std::string& name, Transform* parent = nullptr)
    {
        SceneObject& object = Scene::CreateObject(name);
        if (parent != nullptr)
        {
            object.GetTransform().SetParent(parent, false);
        }
        return object.AddComponent<HookProbe>();
    }
};

TEST_F(DestroyTest, DestroyDuringUpdateKeepsTargetsUsableUntilTheFlush)
{
    // Destroying itself, a later sibling and its own parent from Update: all still update in this frame
    // and go at the flush, in the order the destroys were asked for.
    HookProbe& parent = Probe("Parent");
    HookProbe& self = Probe("Self", &parent.GetTransform());
    HookProbe& sibling = Probe("Sibling", &parent.GetTransform());
    // This step gets the first frame's hooks out of the way before the log exists, so the lines
    // compared below belong to frame 2.
    Step();
    HookLog log;
    Ref<HookProbe> selfRef(&self);
    self.Actions["Update"] = [&](HookProbe& me)
    {
        Destroy(me.GetSceneObject());
        Destroy(sibling.GetSceneObject());
        Destroy(parent.GetSceneObject());
        // A repeated request must not give a second OnDisable or OnDestroy: the expected list has
        // one pair for each object.
        Destroy(parent.GetSceneObject());
        EXPECT_TRUE(IsAlive(Ref<HookProbe>(&me)));
        EXPECT_TRUE(me.GetSceneObject().IsPendingDestroy());
    };
    Step();
    EXPECT_FALSE(IsAlive(selfRef));
    EXPECT_TRUE(Scene::GetRootObjects().empty());
    EXPECT_THAT(log.Only({"Update", "OnDisable", "OnDestroy"}),
                ElementsAre("2 Update Parent", "2 Update Self", "2 Update Sibling", "2 OnDisable Self",
                            "2 OnDestroy Self", "2 OnDisable Sibling", "2 OnDestroy Sibling", "2 OnDisable Parent",
                            "2 OnDestroy Parent"));
}

// The flush goes by the hierarchy it finds, not by the one at the time of the Destroy call. A
// child moved to the root in between is no longer part of the doomed tree.
TEST_F(DestroyTest, ChildMovedOutBeforeTheFlushSurvives)
{
    HookProbe& parent = Probe("Parent");
    HookProbe& child = Probe("Child", &parent.GetTransform());
    Ref<HookProbe> childRef(&child);
    Destroy(parent.GetSceneObject());
    child.GetTransform().SetParent(nullptr, true);
    Step();
    ASSERT_TRUE(IsAlive(childRef));
    EXPECT_THAT(Scene::GetRootObjects(), ElementsAre(&child.GetSceneObject()));
}

// Second vanishes while the update pass is still on First, so the pass must cope with an entry
// removed ahead of it.
TEST_F(DestroyTest, DestroyImmediateOfALaterComponentSkipsItsUpdate)
{
    HookProbe& first = Probe("First");
    HookProbe& second = Probe("Second");
    Step();
    HookLog log;
    first.Actions["Update"] = [&second](HookProbe&) { DestroyImmediate(second.GetSceneObject()); };
    Step();
    EXPECT_THAT(log.Only({"Update", "OnDestroy"}), ElementsAre("2 Update First", "2 OnDestroy Second"));
}

TEST_F(DestroyTest, DestroyImmediateOfSelfInsideItsOwnUpdate)
{
    HookProbe& probe = Probe("Self");
    Ref<HookProbe> ref(&probe);
    Step();
    HookLog log;
    probe.Actions["Update"] = [](HookProbe& me)
    {
        DestroyImmediate(me.GetSceneObject());
        // Still readable until the hook returns.
        EXPECT_EQ(me.Name(), "Self");
    };
    Step();
    EXPECT_FALSE(IsAlive(ref));
    // The unfiltered log is compared, so any logged hook after OnDestroy would fail the test too.
    EXPECT_THAT(log.Lines, ElementsAre("2 Update Self", "2 OnDisable Self", "2 OnDestroy Self"));
}

// The object is inactive before the probe is added, so Awake never runs. OnDestroy is owed only to
// components that woke, hence the empty log.
TEST_F(DestroyTest, NeverAwakeComponentGetsNoOnDestroy)
{
    SceneObject& object = Scene::CreateObject("Sleeper");
    object.SetActive(false);
    object.AddComponent<HookProbe>();
    HookLog log;
    Destroy(object);
    Step();
    EXPECT_TRUE(log.Lines.empty());
    EXPECT_TRUE(Scene::GetRootObjects().empty());
}

// The request arrives while the flush is already running, so the flush has to go on until no
// requests are left. A single Step must be enough.
TEST_F(DestroyTest, DestroyRequestedInOnDestroyIsFlushedInTheSameFrame)
{
    HookProbe& first = Probe("First");
    HookProbe& second = Probe("Second");
    Ref<HookProbe> secondRef(&second);
    first.Actions["OnDestroy"] = [&second](HookProbe&) { Destroy(second.GetSceneObject()); };
    Destroy(first.GetSceneObject());
    Step();
    EXPECT_FALSE(IsAlive(secondRef));
    EXPECT_TRUE(Scene::GetRootObjects().empty());
}

TEST_F(DestroyTest, ComponentAloneAndTransformRefused)
{
    SceneObject& object = Scene::CreateObject("Holder");
    HookProbe& a = object.AddComponent<HookProbe>();
    HookProbe& b = object.AddComponent<HookProbe>();
    Ref<HookProbe> aRef(&a);
    Ref<HookProbe> bRef(&b);
    Destroy(a);
    Destroy(object.GetTransform());
    EXPECT_EQ(CountContaining(LogType::Error, "transform cannot be destroyed"), 1u);
    Step();
    EXPECT_FALSE(IsAlive(aRef));
    EXPECT_TRUE(IsAlive(bRef));
    // The transform counts as a component, so it and b make two.
    EXPECT_EQ(object.ComponentCount(), 2u);
    EXPECT_EQ(object.GetComponent<HookProbe>(), &b);
}

TEST_F(DestroyTest, HandlesResolveToNothingAfterTheFlushAndAfterSlotReuse)
{
    SceneObject& object = Scene::CreateObject("Gone");
    HookProbe& probe = object.AddComponent<HookProbe>();
    Ref<SceneObject> objectRef(&object);
    Ref<Component> componentRef(&probe);
    Ref<Transform> transformRef(&object.GetTransform());
    Destroy(Ref<SceneObject>{});
    Destroy(objectRef);
    Step();
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(componentRef.Get(), nullptr) << "a component handle dies with its object";
    EXPECT_EQ(transformRef.Get(), nullptr);

    // New objects take the freed slots; the old handles stay null and never repeat an instance id.
    std::set<int> ids;
    // Creating and destroying at once makes slots come free again and again. A failed insert would
    // mean that an instance id was handed out twice.
    for (int i = 0; i < 200; ++i)
    {
        SceneObject& made = Scene::CreateObject("Again");
        EXPECT_TRUE(ids.insert(made.InstanceId()).second);
        EXPECT_GT(made.InstanceId(), 0);
        DestroyImmediate(made);
        EXPECT_FALSE(objectRef);
        EXPECT_FALSE(componentRef);
    }
    SceneObject& latest = Scene::CreateObject("Latest");
    // Same slot, yet unequal handles: a Ref must identify its object by more than the slot index.
    EXPECT_EQ(objectRef.SlotIndex(), Ref<SceneObject>(&latest).SlotIndex()) << "slot reused";
    EXPECT_FALSE(objectRef);
    EXPECT_NE(objectRef, Ref<SceneObject>(&latest));
    // Destroying through the stale handle must not hit the slot's new owner.
    Destroy(objectRef);
    Step();
    EXPECT_EQ(Scene::FindRootObject("Latest"), &latest);
}

// Without the flag both calls log an error and leave the template alone, even after a Step.
TEST_F(DestroyTest, DestroyingATemplateNeedsTheAssetFlag)
{
    SceneObject& templateRoot = Scene::CreateTemplateObject("Template");
    Ref<SceneObject> ref(&templateRoot);
    Destroy(templateRoot);
    DestroyImmediate(templateRoot);
    EXPECT_EQ(CountOf(LogType::Error), 2u);
    Step();
    EXPECT_TRUE(IsAlive(ref));
    DestroyImmediate(templateRoot, true);
    EXPECT_FALSE(IsAlive(ref));
}
} // namespace
} // namespace Stage
