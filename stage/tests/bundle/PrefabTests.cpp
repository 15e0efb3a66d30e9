/*
 * Loads prefab templates from XML and checks the object tree, the component fields, the references
 * and the error reporting. PrefabProbe is the measuring device: it is registered under its name,
 * filled through Deserialize when a template is built, and copied through CloneFrom when the
 * template is instantiated. Most bundles are built in memory from XML strings, and the last test
 * reads a packed file. The fixture must register the probe, the layer name and the builtin font
 * before a template that mentions them is loaded. Templates stay outside the scene; only
 * instantiated copies or a loaded start scene appear there.
 */
#include "stage/asset/BuiltinResources.h"
#include "stage/asset/Prefab.h"
#include "stage/asset/TextAsset.h"
#include "stage/bundle/Bundle.h"
#include "stage/render/Sprite.h"
#include "stage/scene/CloneContext.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/Layers.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/BundleBuilder.h"
#include "testsupport/stage/WorldFixture.h"

using namespace Stage;

namespace
{
// A client-style component with one field of each kind a template can carry.
class PrefabProbe : public Component
{
public:
    // The defaults are values that no well-formed field in HeroXml uses, so a field that was not
    // read can be told from one that was.
    int Count = -1;
    float Speed = -1;
    bool Flag = false;
    std::string Label = "unset";
    Vector3 Offset;
    Color Tint;
    AssetPtr<Asset> Icon;
    AssetPtr<Asset> Font;
    AssetPtr<Asset> Picture;
    Ref<SceneObject> Target;
    Ref<Component> TargetProbe;
    std::vector<int> Values;
    std::vector<Ref<SceneObject>> Bones;

    // ReadInto leaves the field alone when the reader has no usable value, so speed="bad" keeps
    // -1. Asset and object references are assigned directly instead.
    void Deserialize(const FieldReader& reader)
    {
        reader.ReadInto(reader.Int("count"), Count);
        reader.ReadInto(reader.Float("speed"), Speed);
        reader.ReadInto(reader.Bool("flag"), Flag);
        reader.ReadInto(reader.Text("label"), Label);
        reader.ReadInto(reader.Vector3Field("offset"), Offset);
        reader.ReadInto(reader.ColorField("tint"), Tint);
        Icon = reader.AssetField("icon");
        Font = reader.AssetField("font");
        Picture = reader.AssetField("picture");
        Target = reader.ObjectField("target");
        TargetProbe = reader.ComponentField("targetProbe");
        for (std::size_t i = 0; i < reader.ListSize("values"); ++i)
        {
            // An item that is not an integer is left out and does not become 0: 3, "oops", 5 gives
            // {3, 5}.
            if (auto value = reader.ListItem("values", i)->Int(FieldReader::ValueField))
            {
                Values.push_back(*value);
            }
        }
        for (std::size_t i = 0; i < reader.ListSize("bones"); ++i)
        {
            // Adds one entry for each item whatever the reference resolves to, so list positions
            // match the XML.
            Bones.push_back(reader.ListItem("bones", i)->ObjectField("object"));
        }
    }

    // Must list each field of the class: one left out here would keep its default in the copy.
    // Assets are shared with the source, while object and component references go through Remap so
    // that those inside the tree point into the copy.
    void CloneFrom(const PrefabProbe& o, CloneContext& context)
    {
        Count = o.Count;
        Speed = o.Speed;
        Flag = o.Flag;
        Label = o.Label;
        Offset = o.Offset;
        Tint = o.Tint;
        Icon = o.Icon;
        Font = o.Font;
        Picture = o.Picture;
        Target = context.Remap(o.Target);
        TargetProbe = context.Remap(o.TargetProbe);
        Values = o.Values;
        for (const auto& bone : o.Bones)
        {
            // Appends, so it counts on the new component starting with an empty list.
            Bones.push_back(context.Remap(bone));
        }
    }
};

// Covers each reference form: "@Icon" is an asset of the bundle, ":Sprite" picks the kind, "res:"
// is a builtin resource, "#Body/Hand" is a path from the root, "#" is the root itself, and a type
// after the path means a component. The bad speed, the "oops" item and the unknown count_typo are
// deliberate: the template must still load.
constexpr const char* HeroXml = R"(<Prefab>
  <Object name="Hero" layer="Game Objects" tag="Player" static="true">
    <Transform position="1,2,3" rotation="0,90,0" scale="2,2,2"/>
    <Component type="PrefabProbe" count="7" speed="1.5" flag="true" label="Xin chào" offset="0.5,-1,2"
               tint="#FF000080" icon="@Icon" font="res:Fonts/Default" picture="@Icon:Sprite" target="#Body/Hand"
               targetProbe="#Body/Hand:PrefabProbe" count_typo="x">
      <values><Item value="3"/><Item value="oops"/><Item value="5"/></values>
      <bones><Item object="#"/><Item object="#Body"/></bones>
    </Component>
    <Object name="Body">
      <Object name="Hand" active="false">
        <Transform position="0,0.5,0"/>
        <Component type="PrefabProbe" count="1" speed="bad"/>
      </Object>
    </Object>
  </Object>
</Prefab>)";

// Objects nested `depth` levels, one in each.
std::string NestedPrefab(int depth)
{
    // All opening tags come first, then all closing ones, so each object is the only child of the
    // one before. The enclosing <Prefab> does not count towards depth.
    std::string xml = "<Prefab>";
    for (int i = 0; i < depth; ++i)
    {
        xml += "<Object>";
    }
    for (int i = 0; i < depth; ++i)
    {
        xml += "</Object>";
    }
    return xml + "</Prefab>";
}

class PrefabTest : public Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // The name must match the type attribute in HeroXml, as a template finds its component
        // class by that string.
        ComponentRegistry::Register<PrefabProbe>("PrefabProbe");
        Layers::SetLayerName(9, "Game Objects");
        // Backs "res:Fonts/Default" in HeroXml, which leaves out the extension of the mounted
        // file.
        BuiltinResources::Mount(Testing::BundleBuilder("builtin").Text("Fonts/Default.font", "font").Load());
    }
};
} // namespace

TEST_F(PrefabTest, BuildsTheTemplateTreeWithFieldsAndReferences)
{
    auto bundle =
        Testing::BundleBuilder("heroes").Prefab("Templates/Hero.prefab", HeroXml).Texture("UI/Icon.tex", 4, 4).Load();
    auto prefab = bundle->LoadAsset<Prefab>("Hero");
    ASSERT_NE(prefab, nullptr) << ConsoleText();
    EXPECT_EQ(prefab->Name(), "Hero");
    EXPECT_EQ(bundle->LoadAsset<Prefab>("templates/hero.prefab"), prefab);
    SceneObject* root = prefab->Root();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsAsset());
    EXPECT_TRUE(Scene::GetRootObjects().empty()); // templates are outside the scene
    EXPECT_EQ(root->Layer(), 9);
    EXPECT_TRUE(root->CompareTag("Player"));
    EXPECT_TRUE(root->IsStatic());
    EXPECT_EQ(root->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    // A quarter turn about y carries forward (0,0,1) to right (1,0,0); the comparison is
    // approximate because the rotation is computed in floats.
    EXPECT_TRUE(Vector3::Approximately(root->GetTransform().Forward(), Vector3::Right()));
    EXPECT_EQ(root->GetTransform().LocalScale(), Vector3(2, 2, 2));
    Transform* hand = root->GetTransform().Find("Body/Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->GetSceneObject().ActiveSelf());
    EXPECT_EQ(hand->LocalPosition(), Vector3(0, 0.5f, 0));

    auto* probe = root->GetComponent<PrefabProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Count, 7);
    EXPECT_EQ(probe->Speed, 1.5f);
    EXPECT_TRUE(probe->Flag);
    EXPECT_EQ(probe->Label, "Xin chào");
    EXPECT_EQ(probe->Offset, Vector3(0.5f, -1, 2));
    // The alpha comes last in "#FF000080": red 0xFF is 255 and alpha 0x80 is 128.
    EXPECT_EQ(Color32(probe->Tint), (Color32{255, 0, 0, 128}));
    EXPECT_EQ(probe->Icon, bundle->LoadAsset<Texture2D>("Icon"));
    EXPECT_EQ(probe->Font, BuiltinResources::Load<TextAsset>("Fonts/Default"));
    EXPECT_EQ(probe->Picture, bundle->LoadAsset<Sprite>("Icon")); // the kind picked by the suffix
    EXPECT_EQ(probe->Target.Get(), &hand->GetSceneObject());      // a reference forward in the tree
    auto* handProbe = hand->GetSceneObject().GetComponent<PrefabProbe>();
    EXPECT_EQ(probe->TargetProbe.Get(), handProbe);
    EXPECT_EQ(probe->Values, (std::vector<int>{3, 5}));
    ASSERT_EQ(probe->Bones.size(), 2u);
    EXPECT_EQ(probe->Bones[0].Get(), root);
    EXPECT_EQ(handProbe->Count, 1);
    EXPECT_EQ(handProbe->Speed, -1.0f); // a malformed value keeps the default

    // The copy is in the scene, references inside the copy point into the copy.
    SceneObject& copy = Instantiate(*root);
    EXPECT_EQ(copy.Name(), "Hero(Clone)");
    EXPECT_FALSE(copy.IsAsset());
    auto* copiedProbe = copy.GetComponent<PrefabProbe>();
    ASSERT_NE(copiedProbe, nullptr);
    EXPECT_EQ(copiedProbe->Target.Get(), &copy.GetTransform().Find("Body/Hand")->GetSceneObject());
    // Assets are not cloned along with the objects: copy and template share one icon.
    EXPECT_EQ(copiedProbe->Icon, probe->Icon);

    // The template holds the assets its components use.
    copiedProbe->Icon.reset();
    probe->Icon.reset();
    // Both probes have dropped the icon by now, so what keeps it loaded is the prefab's own hold.
    // Without that hold a template could lose assets that later copies need.
    EXPECT_EQ(BuiltinResources::UnloadUnusedAssets(), 0);
    EXPECT_TRUE(bundle->LoadAsset<Texture2D>("Icon")->HasPayload());

    // Killing the prefab frees its template tree.
    Ref<SceneObject> rootRef = Ref<SceneObject>::From(*root);
    DestroyImmediate(prefab, true);
    EXPECT_FALSE(IsAlive(prefab));
    // The shared pointer still keeps the C++ object in memory, so the call is valid although the
    // prefab is dead to the engine.
    EXPECT_EQ(prefab->Root(), nullptr);
    EXPECT_FALSE(rootRef);
    // A new load must not return the dead object. The old one is still held here, so its address
    // cannot be reused and the comparison means something.
    EXPECT_NE(bundle->LoadAsset<Prefab>("Hero"), prefab);
}

// With more than one top object the loader adds a root to hold them, named after the entry.
// Loading it as the start scene puts its children at the top, so the added root does not show up;
// "Panel" stays under "Canvas" and is not listed.
TEST_F(PrefabTest, SeveralTopObjectsShareARootNamedLikeTheEntry)
{
    auto bundle = Testing::BundleBuilder()
                      .Prefab("StartScene.prefab", "<Prefab><Object name=\"Main\"/><Object name=\"Canvas\">"
                                                   "<Object name=\"Panel\"/></Object></Prefab>")
                      .Load();
    auto prefab = bundle->LoadAsset<Prefab>("StartScene");
    ASSERT_NE(prefab, nullptr) << ConsoleText();
    SceneObject* root = prefab->Root();
    EXPECT_EQ(root->Name(), "StartScene");
    ASSERT_EQ(root->ChildObjectCount(), 2u);
    GetWorld().LoadStartScene(*root);
    std::vector<std::string> roots;
    for (SceneObject* object : Scene::GetRootObjects())
    {
        roots.push_back(object->Name());
    }
    EXPECT_EQ(roots, (std::vector<std::string>{"Main", "Canvas"}));
}

TEST_F(PrefabTest, MalformedTemplatesGiveNullAndOneErrorLine)
{
    struct Case
    {
        std::string Xml;
        const char* Reason;
    };
    const Case cases[] = {
        {"<Prefab><Object name=\"A\">", "XML error"},
        {"<Template/>", "not <Prefab>"},
        {"<Prefab/>", "no <Object>"},
        {"<Prefab><Thing/></Prefab>", "unexpected element <Thing>"},
        {"<Prefab><Object name=\"A\"><Mesh/></Object></Prefab>", "unexpected element <Mesh>"},
        {"<Prefab><Object name=\"A\" layer=\"Nowhere\"/></Prefab>", "unknown layer \"Nowhere\""},
        {"<Prefab><Object name=\"A\" active=\"maybe\"/></Prefab>", "active must be true or false"},
        {"<Prefab><Object name=\"A\"><Transform position=\"1,2\"/></Object></Prefab>", "position"},
        {"<Prefab><Object name=\"A\"><Transform/><Transform/></Object></Prefab>", "more than one transform"},
        {"<Prefab><Object name=\"A\"><Component/></Object></Prefab>", "without a type"},
        {NestedPrefab(100000), "objects nest deeper than 256 levels"},
    };
    for (const Case& c : cases)
    {
        // The counts below are per case, so messages from the case before must go first.
        GetWorld().Console().ClearMessages();
        auto bundle = Testing::BundleBuilder().Prefab("Bad.prefab", c.Xml).Load();
        EXPECT_EQ(bundle->LoadAsset<Prefab>("Bad"), nullptr) << c.Xml;
        EXPECT_EQ(CountOf(LogType::Error), 1u) << c.Xml << "\n" << ConsoleText();
        // Together with the count above this shows that the one error written is the one expected,
        // with no follow-up errors.
        EXPECT_EQ(CountContaining(LogType::Error, c.Reason), 1u) << c.Xml << "\n" << ConsoleText();
        // Nothing of a refused template stays behind.
        EXPECT_TRUE(Scene::GetRootObjects().empty());
    }
    // The limit is inclusive: 256 levels still load.
    auto deepest = Testing::BundleBuilder().Prefab("Deep.prefab", NestedPrefab(256)).Load();
    EXPECT_NE(deepest->LoadAsset<Prefab>("Deep"), nullptr);
}

TEST_F(PrefabTest, PackedTemplateReadsBack)
{
    auto bundle = Bundle::LoadFromFile(STAGE_TEST_BUNDLE_BASIC);
    ASSERT_NE(bundle, nullptr);
    auto box = bundle->LoadAsset<Prefab>("Box");
    ASSERT_NE(box, nullptr) << ConsoleText();
    SceneObject& copy = Instantiate(*box->Root());
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(copy.GetTransform().LocalEulerAngles(), Vector3(0, 90, 0));
    Transform* lid = copy.GetTransform().Find("Lid");
    ASSERT_NE(lid, nullptr);
    // An object marked inactive in the template stays inactive in the copy.
    EXPECT_FALSE(lid->GetSceneObject().ActiveInHierarchy());
}
