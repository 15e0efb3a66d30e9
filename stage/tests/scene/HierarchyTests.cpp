/*
 * Checks the scene tree: how activation travels down it, how objects and components are found, how
 * parenting treats placement, and how rotations, derived transforms and layers behave. Trees are
 * built with Make and changed through their transforms, and results are read straight after each
 * call. No test here advances the world, so hook lines carry frame 0. A refused operation is
 * expected to log an error and leave the earlier state in place.
 */
#include "stage/core/World.h"
#include "stage/scene/DumpHierarchy.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/Layers.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"
#include "testsupport/stage/HookProbe.h"
#include "testsupport/stage/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Stage
{
namespace
{
using ::testing::ElementsAre;
using Testing::HookLog;
using Testing::HookProbe;

class HierarchyTest : public Testing::WorldFixture
{
protected:
    // Parenting keeps the local placement, so the parent's position, rotation and scale apply on
    // top of the object's own.
    SceneObject& Make(const std::string& name, SceneObject* parent = nullptr)
    {
        SceneObject& object = Scene::CreateObject(name);
        if (parent != nullptr)
        {
            object.GetTransform().SetParent(&parent->GetTransform(), false);
        }
        return object;
    }
};

// Compares each axis by itself with an absolute tolerance, since rotated values seldom come out
// exact in floats.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(HierarchyTest, ActivationRunsHooksInPreOrderAndStopsAtInactiveChildren)
{
    SceneObject& root = Make("Root");
    root.SetActive(false);
    SceneObject& a = Make("A", &root);
    SceneObject& a1 = Make("A1", &a);
    SceneObject& b = Make("B", &root);
    b.SetActive(false);
    // The probes are added under an inactive root, so none wakes yet and the whole activation
    // order shows up in one SetActive call below.
    for (SceneObject* object : {&root, &a, &a1, &b})
    {
        object->AddComponent<HookProbe>();
    }
    HookLog log;
    root.SetActive(true);
    EXPECT_THAT(log.Lines, ElementsAre("0 Awake Root", "0 OnEnable Root", "0 Awake A", "0 OnEnable A", "0 Awake A1",
                                       "0 OnEnable A1"));
    // B's own flag is off, so activating Root neither wakes it nor makes it active in the
    // hierarchy.
    EXPECT_FALSE(b.ActiveInHierarchy());
    log.Clear();
    root.SetActive(false);
    EXPECT_THAT(log.Lines, ElementsAre("0 OnDisable Root", "0 OnDisable A", "0 OnDisable A1"));
    log.Clear();
    // Moving under an inactive parent counts as deactivation, and back out as activation.
    root.SetActive(true);
    SceneObject& parked = Make("Parked");
    parked.SetActive(false);
    log.Clear();
    a.GetTransform().SetParent(&parked.GetTransform(), false);
    EXPECT_THAT(log.Lines, ElementsAre("0 OnDisable A", "0 OnDisable A1"));
    log.Clear();
    a.GetTransform().SetParent(nullptr, false);
    // Awake already ran at the first activation, so coming back gives OnEnable alone.
    EXPECT_THAT(log.Lines, ElementsAre("0 OnEnable A", "0 OnEnable A1"));
}

TEST_F(HierarchyTest, FindSiblingOrderAndComponentQueries)
{
    SceneObject& root = Make("Root");
    SceneObject& a = Make("A", &root);
    SceneObject& b = Make("B", &root);
    SceneObject& c = Make("C", &b);
    c.SetActive(false);
    b.AddComponent<HookProbe>().Label = "b";
    c.AddComponent<HookProbe>().Label = "c";

    // Find follows a path one level at a time. "C" alone fails because C is a grandchild of Root,
    // not a child.
    EXPECT_EQ(root.GetTransform().Find("B/C"), &c.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("C"), nullptr);
    EXPECT_EQ(root.GetTransform().Find("B/X"), nullptr);
    EXPECT_EQ(Scene::FindObject("C"), nullptr) << "inactive objects are not found by FindObject";
    EXPECT_EQ(Scene::FindObject("B"), &b);
    // C is inactive, so its probe is counted only when inactive objects are asked for.
    EXPECT_EQ(root.GetComponentsInChildren<HookProbe>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<HookProbe>(true).size(), 2u);
    // The search starts at the object itself. With inactive objects included C's own probe wins;
    // without them C is passed over and B's is found.
    EXPECT_EQ(c.GetComponentInParent<HookProbe>(true)->Label, "c");
    EXPECT_EQ(c.GetComponentInParent<HookProbe>(), &*b.GetComponent<HookProbe>());

    EXPECT_EQ(b.GetTransform().GetSiblingIndex(), 1);
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(&root.GetTransform().GetChild(0), &b.GetTransform());
    // Moving B to the front shifts A from index 0 to 1.
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1);
    b.GetTransform().SetAsLastSibling();
    EXPECT_EQ(&root.GetTransform().GetChild(1), &b.GetTransform());

    // Parenting under a descendant, or between scene and template, is refused.
    root.GetTransform().SetParent(&c.GetTransform(), true);
    SceneObject& templateObject = Scene::CreateTemplateObject("T");
    a.GetTransform().SetParent(&templateObject.GetTransform(), false);
    // One error comes from the cycle, Root under its own descendant C, and one from mixing scene
    // and template.
    EXPECT_EQ(CountOf(LogType::Error), 2u);
    EXPECT_EQ(root.GetTransform().Parent(), nullptr);
    EXPECT_EQ(a.GetTransform().Parent(), &root.GetTransform());

    // B was last moved to the end, so A is printed first. Each level indents by two spaces, and
    // the text also shows that the refused moves changed nothing.
    EXPECT_EQ(DumpHierarchy(root), "Root [active] layer 0: Transform\n"
                                   "  A [active] layer 0: Transform\n"
                                   "  B [active] layer 0: Transform, HookProbe\n"
                                   "    C [inactive] layer 0: Transform, HookProbe\n");
}

TEST_F(HierarchyTest, SetParentKeepsLocalOrWorldPlacementUnderARotatedScaledParent)
{
    SceneObject& parent = Make("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});

    // The world offset from the parent is (0, 0, 4). Undoing the turn of 90 about Y gives (-4, 0,
    // 0), and dividing by the scale of 2 gives the local position (-2, 0, 0). The local scale
    // becomes 4 / 2 = 2 in the same way.
    SceneObject& keepWorld = Make("KeepWorld");
    keepWorld.GetTransform().SetPosition({10, 0, 4});
    keepWorld.GetTransform().SetLocalScale({4, 4, 4});
    keepWorld.GetTransform().SetParent(&parent.GetTransform(), true);
    ExpectNear(keepWorld.GetTransform().Position(), {10, 0, 4});
    ExpectNear(keepWorld.GetTransform().LossyScale(), {4, 4, 4});
    ExpectNear(keepWorld.GetTransform().LocalScale(), {2, 2, 2});
    ExpectNear(keepWorld.GetTransform().LocalPosition(), {-2, 0, 0});
    EXPECT_TRUE(Quaternion::Approximately(keepWorld.GetTransform().Rotation(), Quaternion::Identity()));

    SceneObject& keepLocal = Make("KeepLocal");
    keepLocal.GetTransform().SetPosition({0, 0, 1});
    keepLocal.GetTransform().SetParent(&parent.GetTransform(), false);
    ExpectNear(keepLocal.GetTransform().LocalPosition(), {0, 0, 1});
    // Rotated 90 about Y turns +Z into +X; scale 2.
    ExpectNear(keepLocal.GetTransform().Position(), {12, 0, 0});
    ExpectNear(keepLocal.GetTransform().Forward(), {1, 0, 0});

    const Vector3 point{1.5f, -2.0f, 3.0f};
    ExpectNear(keepLocal.GetTransform().InverseTransformPoint(keepLocal.GetTransform().TransformPoint(point)), point);
    // A vector takes the parent's rotation and scale, so its length becomes 2. A direction takes
    // the rotation only and keeps length 1. Neither is moved by the parent's position.
    ExpectNear(parent.GetTransform().TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(parent.GetTransform().TransformDirection({0, 0, 1}), {1, 0, 0});
    // The child itself is not touched, so its version must change through the parent. Code that
    // caches by version would otherwise keep an outdated matrix.
    const std::uint64_t version = keepLocal.GetTransform().Version();
    parent.GetTransform().Translate({0, 1, 0}, Space::World);
    EXPECT_NE(keepLocal.GetTransform().Version(), version) << "a parent's move changes the child's world matrix";
    // The child rises by just 1: the parent's scale of 2 applies to offsets below it, not to its
    // own position.
    ExpectNear(keepLocal.GetTransform().Position(), {12, 1, 0});
}

// Angles in degrees as set, and as they are expected to be read afterwards.
struct EulerCase
{
    Vector3 Written;
    Vector3 ReadBack;
};

// Each angle is brought into the range from 0 up to but not including 360: 450 - 360 = 90, and -10
// + 360 = 350. The case with X at 90 is gimbal lock, where a quaternion no longer tells Y from Z,
// so the written angles must be remembered. The literal 359.99999f already rounds to 360 as a
// float and so reads as 0.
TEST_F(HierarchyTest, EulerAnglesReadBackAsWrittenNormalised)
{
    const EulerCase cases[] = {
        {{0, 0, 450}, {0, 0, 90}},  {{-90, 0, 0}, {270, 0, 0}},      {{30, 720, -10}, {30, 0, 350}},
        {{90, 45, 0}, {90, 45, 0}}, {{0, 359.99999f, 0}, {0, 0, 0}},
    };
    SceneObject& object = Make("Turned");
    for (const EulerCase& item : cases)
    {
        object.GetTransform().SetLocalEulerAngles(item.Written);
        ExpectNear(object.GetTransform().LocalEulerAngles(), item.ReadBack);
        // The object has no parent, so world and local angles must agree.
        ExpectNear(object.GetTransform().EulerAngles(), item.ReadBack);
    }
    // Once the rotation changes another way the angles come from the quaternion.
    object.GetTransform().SetLocalEulerAngles({0, 0, 450});
    object.GetTransform().Rotate(Vector3::Up(), 90.0f, Space::World);
    // Different angle triples can describe one rotation, so the test rebuilds a quaternion and
    // compares what it does to three axes instead of comparing angles.
    const Vector3 derived = object.GetTransform().LocalEulerAngles();
    const Quaternion rebuilt = Quaternion::Euler(derived);
    for (Vector3 axis : {Vector3::Forward(), Vector3::Up(), Vector3::Right()})
    {
        ExpectNear(rebuilt * axis, object.GetTransform().LocalRotation() * axis);
    }
}

// A point to look at and the unit direction expected from the origin.
struct LookCase
{
    Vector3 Target;
    Vector3 Forward;
};

// The looker stays at the origin, so the forward direction is the target divided by its length:
// (3, 4, 0) / 5 = (0.6, 0.8, 0).
TEST_F(HierarchyTest, LookAtPointsForwardAtTheTarget)
{
    const LookCase cases[] = {
        {{0, 0, 5}, {0, 0, 1}},
        {{5, 0, 0}, {1, 0, 0}},
        {{0, 0, -3}, {0, 0, -1}},
        {{3, 4, 0}, {0.6f, 0.8f, 0}},
    };
    SceneObject& looker = Make("Looker");
    for (const LookCase& item : cases)
    {
        looker.GetTransform().LookAt(item.Target);
        ExpectNear(looker.GetTransform().Forward(), item.Forward);
        // Looking the right way is not enough; the looker must not end up upside down. The small
        // negative bound allows for rounding.
        EXPECT_GT(Vector3::Dot(looker.GetTransform().Up(), Vector3::Up()), -1e-4f);
    }
    // A target at the looker's own position gives a zero direction, which has no heading. The
    // rotation must then stay exactly as it was.
    const Quaternion before = looker.GetTransform().Rotation();
    looker.GetTransform().LookAt(looker.GetTransform().Position());
    EXPECT_EQ(looker.GetTransform().Rotation(), before) << "looking at its own position changes nothing";
}

// A derived transform kind, as the canvas's rect transform is.
class PanelTransform : public Transform
{
public:
    // Counts the change notifications. The replacement test expects 1 after a single
    // SetLocalPosition, so taking over the old placement must not be counted.
    int Changes = 0;

protected:
    void OnTransformChanged() override { ++Changes; }
};

// Adding this to an object brings in a PanelTransform and a HookProbe. An object has one
// transform, so the panel kind has to replace the plain one.
class NeedsPanel : public Component
{
public:
    using RequiredComponents = ComponentList<PanelTransform, HookProbe>;
};

TEST_F(HierarchyTest, DerivedTransformReplacesThePlainOneKeepingPlacementAndHierarchy)
{
    SceneObject& parent = Make("Parent");
    SceneObject& object = Make("Object", &parent);
    SceneObject& child = Make("Child", &object);
    object.GetTransform().SetLocalPosition({1, 2, 3});
    object.GetTransform().SetLocalEulerAngles({0, 0, 450});
    // Watches the plain transform, which the replacement destroys. References to it taken earlier
    // must not be used after that, so the transform is fetched again below.
    Ref<Transform> oldTransform(&object.GetTransform());

    object.AddComponent<NeedsPanel>();
    auto* panel = dynamic_cast<PanelTransform*>(&object.GetTransform());
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(oldTransform) << "the plain transform is gone";
    EXPECT_NE(object.GetComponent<HookProbe>(), nullptr) << "required companions are added first";
    EXPECT_EQ(panel->Parent(), &parent.GetTransform());
    EXPECT_EQ(&parent.GetTransform().GetChild(0), panel);
    EXPECT_EQ(child.GetTransform().Parent(), panel);
    ExpectNear(panel->LocalPosition(), {1, 2, 3});
    // The written 450 degrees survive the replacement and read back as 90.
    ExpectNear(panel->LocalEulerAngles(), {0, 0, 90});
    panel->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(panel->Changes, 1);

    // Neither the same derived kind nor the plain one may be added once a derived transform is in
    // place.
    object.AddComponent<PanelTransform>();
    object.AddComponent<Transform>();
    EXPECT_EQ(CountOf(LogType::Error), 2u) << "a second transform is refused";
    EXPECT_EQ(&object.GetTransform(), panel);

    // Copies keep the derived kind.
    SceneObject& copy = Instantiate(object, nullptr);
    EXPECT_NE(dynamic_cast<PanelTransform*>(&copy.GetTransform()), nullptr);
}

// Names are case sensitive. An unknown name gives -1 and an unknown layer an empty string, without
// an error.
TEST_F(HierarchyTest, LayersByNameAndRange)
{
    Layers::SetLayerName(8, "UI");
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 8);
    EXPECT_EQ(Layers::NameToLayer("ui"), -1);
    EXPECT_EQ(Layers::LayerToName(8), "UI");
    EXPECT_EQ(Layers::LayerToName(40), "");
    // UI sets bit 8 and Default bit 0, which makes 257. The missing name adds no bit.
    EXPECT_EQ(LayerMask::GetMask("UI", "Missing", "Default"), (1 << 8) | 1);
    SceneObject& object = Make("Layered");
    object.SetLayer(8);
    // Layer 32 is out of range, so this logs the one expected error and the object stays on 8.
    object.SetLayer(32);
    EXPECT_EQ(object.Layer(), 8);
    EXPECT_EQ(CountOf(LogType::Error), 1u);
}

// Install forgets names set earlier but keeps Default, which the rows do not mention. The first
// row to use a name wins: UI stays on 5, the second UI is refused, and layer 9 is still free for
// Game Objects.
TEST_F(HierarchyTest, AnInstalledLayerTableReplacesTheOldNames)
{
    Layers::SetLayerName(3, "Old");
    const LayerName rows[] = {{5, "UI"}, {8, "Terrain Objects"}, {40, "Too High"},
                              {9, "UI"}, {-1, "Negative"},       {9, "Game Objects"}};
    Layers::Install(rows);
    struct Case
    {
        std::string_view Name;
        int Layer;
    };
    const Case cases[] = {{"Default", 0}, {"UI", 5},        {"Terrain Objects", 8}, {"Game Objects", 9},
                          {"Old", -1},    {"Too High", -1}, {"Negative", -1}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Layers::NameToLayer(c.Name), c.Layer) << c.Name;
    }
    // The layer's own entry is cleared too, not just the lookup by name.
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(CountOf(LogType::Error), 3u) << "out of range twice, a repeated name once";
}
} // namespace
} // namespace Stage
