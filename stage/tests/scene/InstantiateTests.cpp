/*
 * Checks how object trees are copied: what a copy carries over, where it is placed and when its
 * hooks run. Linker stands for a component with references, filled either by CloneFrom from
 * another instance or by Deserialize from a FieldReader, which MapReader provides. BuildTree makes
 * the same small tree as scene objects or as templates. The last test joins these parts, filling
 * components on templates and then loading the templates as a start scene.
 */
#include "stage/core/World.h"
#include "stage/scene/CloneContext.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"
#include "testsupport/stage/HookProbe.h"
#include "testsupport/stage/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace Stage
{
namespace
{
using ::testing::ElementsAre;
using Testing::HookLog;
using Testing::HookProbe;

// A serialisable component holding references, as client components do.
class Linker : public Component
{
public:
    // Both handles may point into the copied tree or out of it, so CloneFrom has to pass them
    // through the context.
    Ref<SceneObject> Target;
    Ref<HookProbe> Probe;
    int Value = 0;
    std::string Text;
    // Filled by code at run time: never copied.
    std::vector<int> RuntimeCache;
    // Set by Awake and not passed on by CloneFrom, so a copy shows what its own Awake saw.
    std::size_t ComponentsSeenInAwake = 0;

    // Transforms and components on inactive descendants are counted as well.
    void Awake() override { ComponentsSeenInAwake = GetSceneObject().GetComponentsInChildren<Component>(true).size(); }

    // A field left out here keeps its default in the copy, as RuntimeCache does. Remap turns a
    // handle into the copied tree into its counterpart and leaves one to an outside object as it
    // is. Plain assignment would leave the copy pointing at the original's children.
    void CloneFrom(const Linker& original, CloneContext& context)
    {
        Target = context.Remap(original.Target);
        Probe = context.Remap(original.Probe);
        Value = original.Value;
        Text = original.Text;
    }

    // Target is assigned directly, so with MapReader a missing "Target" replaces the old handle
    // with an empty one.
    void Deserialize(const FieldReader& reader)
    {
        reader.ReadInto(reader.Int("Value"), Value);
        reader.ReadInto(reader.Text("Text"), Text);
        Target = reader.ObjectField("Target");
    }
};

// Fields from a plain map, as a prefab loader would offer them.
class MapReader final : public FieldReader
{
public:
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> Values;
    // Handles cannot be written as text, so they have a map of their own, and Has looks in both.
    std::map<std::string, Ref<SceneObject>, std::less<>> Objects;

    bool Has(std::string_view name) const override { return Values.count(name) != 0 || Objects.count(name) != 0; }
    // A missing name gives nullopt, which differs from a stored false. Any text other than exactly
    // "true" reads as false.
    std::optional<bool> Bool(std::string_view name) const override
    {
        auto it = Values.find(name);
        return it == Values.end() ? std::nullopt : std::optional<bool>(it->second == "true");
    }
    // std::stoi throws on text that does not start with a number, so values read this way must be
    // numeric.
    std::optional<int> Int(std::string_view name) const override
    {
        auto it = Values.find(name);
        return it == Values.end() ? std::nullopt : std::optional<int>(std::stoi(it->second));
    }
    std::optional<float> Float(std::string_view name) const override
    {
        auto it = Values.find(name);
        return it == Values.end() ? std::nullopt : std::optional<float>(std::stof(it->second));
    }
    std::optional<std::string> Text(std::string_view name) const override
    {
        auto it = Values.find(name);
        return it == Values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // The kinds of field from here on that Linker does not read are reported as absent.
    std::optional<Vector2> Vector2Field(std::string_view) const override { return std::nullopt; }
    std::optional<Vector3> Vector3Field(std::string_view) const override { return std::nullopt; }
    std::optional<Vector4> Vector4Field(std::string_view) const override { return std::nullopt; }
    std::optional<Color> ColorField(std::string_view) const override { return std::nullopt; }
    std::shared_ptr<Asset> AssetField(std::string_view) const override { return nullptr; }
    Ref<SceneObject> ObjectField(std::string_view name) const override
    {
        auto it = Objects.find(name);
        return it == Objects.end() ? Ref<SceneObject>{} : it->second;
    }
    Ref<Component> ComponentField(std::string_view) const override { return {}; }
    std::size_t ListSize(std::string_view) const override { return 0; }
    // Goes with ListSize returning 0: a caller that loops up to the size never asks for an item.
    std::unique_ptr<FieldReader> ListItem(std::string_view, std::size_t) const override { return nullptr; }
};

class InstantiateTest : public Testing::WorldFixture
{
protected:
    // Root (Linker -> Child and Child's probe, Outside kept) / Child (probe) / Child/Leaf (inactive)
    SceneObject& BuildTree(bool asTemplate)
    {
        // One choice serves all three objects, because parenting between a scene object and a
        // template is refused.
        auto make = [asTemplate](const std::string& name) -> SceneObject&
        { return asTemplate ? Scene::CreateTemplateObject(name) : Scene::CreateObject(name); };
        SceneObject& root = make("Root");
        SceneObject& child = make("Child");
        SceneObject& leaf = make("Leaf");
        child.GetTransform().SetParent(&root.GetTransform(), false);
        leaf.GetTransform().SetParent(&child.GetTransform(), false);
        root.GetTransform().SetLocalPosition({1, 2, 3});
        root.GetTransform().SetLocalEulerAngles({0, 0, 450});
        child.GetTransform().SetLocalPosition({0, 5, 0});
        child.SetLayer(5);
        child.SetTag("Player");
        child.SetStatic(true);
        // Leaf is switched off before it gets its probe, so that probe does not wake even when the
        // tree is built in the scene.
        leaf.SetActive(false);
        auto& probe = child.AddComponent<HookProbe>();
        leaf.AddComponent<HookProbe>();
        auto& linker = root.AddComponent<Linker>();
        linker.Target = Ref<SceneObject>(&child);
        linker.Probe = Ref<HookProbe>(&probe);
        linker.Value = 42;
        // Filled so that a copy which wrongly took the cache along would be noticed.
        linker.RuntimeCache = {1, 2, 3};
        return root;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(InstantiateTest, CopiesTheWholeTreeAndRemapsInternalReferences)
{
    for (bool asTemplate : {false, true})
    {
        SCOPED_TRACE(asTemplate ? "from a template" : "from a scene object");
        SceneObject& original = BuildTree(asTemplate);
        SceneObject& outside = Scene::CreateObject("Outside");
        // Root's link now leads out of the tree while its Probe still points inside, and Child
        // gets a link to Leaf. One copy thus shows both kept and remapped handles.
        original.GetComponent<Linker>()->Target = Ref<SceneObject>(&outside);
        original.GetTransform().Find("Child")->GetSceneObject().AddComponent<Linker>().Target =
            Ref<SceneObject>(&original.GetTransform().Find("Child/Leaf")->GetSceneObject());

        // Created after the original, whose own Awake lines would otherwise appear in the scene
        // object round.
        HookLog log;
        SceneObject& copy = Instantiate(original);
        EXPECT_EQ(copy.Name(), "Root(Clone)");
        EXPECT_FALSE(copy.IsAsset());
        Transform* child = copy.GetTransform().Find("Child");
        ASSERT_NE(child, nullptr);
        Transform* leaf = copy.GetTransform().Find("Child/Leaf");
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(child->GetSceneObject().Layer(), 5);
        EXPECT_TRUE(child->GetSceneObject().CompareTag("Player"));
        EXPECT_TRUE(child->GetSceneObject().IsStatic());
        EXPECT_FALSE(leaf->GetSceneObject().ActiveSelf());
        ExpectNear(copy.GetTransform().Position(), {1, 2, 3});
        ExpectNear(copy.GetTransform().LocalEulerAngles(), {0, 0, 90});
        ExpectNear(child->LocalPosition(), {0, 5, 0});

        const Linker* rootLinker = copy.GetComponent<Linker>();
        ASSERT_NE(rootLinker, nullptr);
        EXPECT_EQ(rootLinker->Value, 42);
        EXPECT_TRUE(rootLinker->RuntimeCache.empty());
        EXPECT_EQ(rootLinker->Target.Get(), &outside) << "references outside the copy are kept";
        EXPECT_EQ(rootLinker->Probe.Get(), child->GetSceneObject().GetComponent<HookProbe>()) << "remapped";
        const Linker* childLinker = child->GetSceneObject().GetComponent<Linker>();
        EXPECT_EQ(childLinker->Target.Get(), &leaf->GetSceneObject());
        // Root has a transform and a Linker, Child a transform, a probe and a Linker, and Leaf a
        // transform and a probe: 2 + 3 + 2 = 7.
        EXPECT_EQ(rootLinker->ComponentsSeenInAwake, 7u) << "Awake sees every component of the copy";

        // Only the active copies wake, after the whole copy exists.
        EXPECT_THAT(log.Lines, ElementsAre("0 Awake Child", "0 OnEnable Child"));
        // Clears the scene for the next round. The original may be a template, which is destroyed
        // only with the flag set.
        DestroyImmediate(copy);
        DestroyImmediate(outside);
        DestroyImmediate(original, true);
    }
}

TEST_F(InstantiateTest, PlacementWithAndWithoutParentAndInactiveTemplate)
{
    SceneObject& parent = Scene::CreateObject("Parent");
    parent.GetTransform().SetPosition({100, 0, 0});
    SceneObject& original = Scene::CreateObject("Original");
    original.GetTransform().SetParent(&parent.GetTransform(), false);
    original.GetTransform().SetLocalPosition({1, 0, 0});
    original.AddComponent<HookProbe>();

    // Without a parent argument the world placement is kept: 100 + 1 = 101, although the copy is a
    // root.
    SceneObject& atWorld = Instantiate(original);
    ExpectNear(atWorld.GetTransform().Position(), {101, 0, 0});
    EXPECT_EQ(atWorld.GetTransform().Parent(), nullptr);
    // An explicit null parent keeps the local placement instead, so the copy lands at 1.
    SceneObject& asRootLocal = Instantiate(original, nullptr);
    ExpectNear(asRootLocal.GetTransform().Position(), {1, 0, 0});
    SceneObject& underParent = Instantiate(original, &parent.GetTransform());
    ExpectNear(underParent.GetTransform().Position(), {101, 0, 0});
    EXPECT_EQ(underParent.GetTransform().Parent(), &parent.GetTransform());
    // Copying a component copies the whole object it sits on and returns the matching component of
    // the copy.
    HookProbe& copiedProbe = Instantiate(*original.GetComponent<HookProbe>());
    EXPECT_EQ(copiedProbe.GetSceneObject().Name(), "Original(Clone)");

    original.SetActive(false);
    HookLog log;
    SceneObject& inactive = Instantiate(original);
    EXPECT_FALSE(inactive.ActiveSelf());
    Step();
    EXPECT_TRUE(log.Only({"Awake", "OnEnable"}).empty()) << "an inactive copy gets no hooks until activated";
    inactive.SetActive(true);
    // Waking happens inside SetActive. The 1 is the frame count after the Step above, not the
    // frame of the copying.
    EXPECT_THAT(log.Only({"Awake", "OnEnable"}), ElementsAre("1 Awake Original(Clone)", "1 OnEnable Original(Clone)"));
}

TEST_F(InstantiateTest, AsyncCopiesAppearAtCompletion)
{
    SceneObject& original = Scene::CreateTemplateObject("Template");
    auto operation = InstantiateAsync(original, 2);
    EXPECT_FALSE(operation->IsDone());
    // The template itself is not listed among the scene's roots.
    EXPECT_TRUE(Scene::GetRootObjects().empty());
    Step();
    ASSERT_TRUE(operation->IsDone());
    ASSERT_EQ(operation->Result().size(), 2u);
    EXPECT_EQ(operation->Result()[0]->Name(), "Template(Clone)");
    EXPECT_EQ(Scene::GetRootObjects().size(), 2u);

    // The original dies before the operation completes. The operation must still finish, with an
    // empty result, so that code waiting for it is not held up for good.
    auto late = InstantiateAsync(original);
    DestroyImmediate(original, true);
    Step();
    EXPECT_TRUE(late->IsDone());
    EXPECT_TRUE(late->Result().empty());
}

TEST_F(InstantiateTest, StartSceneWakesEverythingBeforeTheFirstStart)
{
    // Create finds component types by their registered name, so this must come before the calls
    // below.
    ComponentRegistry::Register<Linker>("Linker");
    ComponentRegistry::Register<HookProbe>("HookProbe");
    SceneObject& scene = Scene::CreateTemplateObject("StartScene");
    SceneObject& first = Scene::CreateTemplateObject("MainGame");
    SceneObject& second = Scene::CreateTemplateObject("MainThread");
    SceneObject& nested = Scene::CreateTemplateObject("Nested");
    first.GetTransform().SetParent(&scene.GetTransform(), false);
    second.GetTransform().SetParent(&scene.GetTransform(), false);
    nested.GetTransform().SetParent(&second.GetTransform(), false);
    for (SceneObject* object : {&first, &second, &nested})
    {
        // Create also attaches the new component to the object; an unknown name gives null and an
        // error.
        ASSERT_NE(ComponentRegistry::Create(*object, "HookProbe"), nullptr);
    }
    Component* linker = ComponentRegistry::Create(first, "Linker");
    ASSERT_NE(linker, nullptr);
    MapReader reader;
    reader.Values = {{"Value", "7"}, {"Text", "xin chào"}};
    reader.Objects["Target"] = Ref<SceneObject>(&nested);
    EXPECT_TRUE(ComponentRegistry::Deserialize(*linker, reader));
    EXPECT_EQ(ComponentRegistry::Create(first, "NoSuchType"), nullptr);
    EXPECT_EQ(CountContaining(LogType::Error, "NoSuchType"), 1u);

    HookLog log;
    // Besides showing that templates stay silent, this moves the frame count to 1, which is the
    // number on the Awake lines at the end.
    Step();
    EXPECT_TRUE(log.Lines.empty()) << "templates get no hooks and are never updated";
    GetWorld().LoadStartScene(scene);
    std::vector<std::string> names;
    for (SceneObject* root : Scene::GetRootObjects())
    {
        names.push_back(root->Name());
    }
    // The children of the scene template become the roots, in their order and without a "(Clone)"
    // suffix. StartScene itself does not appear.
    EXPECT_THAT(names, ElementsAre("MainGame", "MainThread"));
    const Linker* loaded = Scene::FindRootObject("MainGame")->GetComponent<Linker>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Value, 7);
    EXPECT_EQ(loaded->Text, "xin chào");
    // The link runs from one root to a child of another, so handles must be remapped across the
    // whole loaded scene, not root by root.
    EXPECT_EQ(loaded->Target.Get(),
              &Scene::FindRootObject("MainThread")->GetTransform().Find("Nested")->GetSceneObject());
    Step();
    // Awake runs for the whole scene during the load in frame 1 and Start follows in the next
    // Step, so a Start may count on the others being awake.
    EXPECT_THAT(log.Only({"Awake", "Start"}), ElementsAre("1 Awake MainGame", "1 Awake MainThread", "1 Awake Nested",
                                                          "2 Start MainGame", "2 Start MainThread", "2 Start Nested"));
}
} // namespace
} // namespace Stage
