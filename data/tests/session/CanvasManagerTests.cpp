#include "data/session/CanvasManager.h"

#include "stage/core/World.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

using Brannock::Engine::Managers::CanvasManager;

// The fields of one start-scene entry: object references and floats by name.
class FakeFields : public Stage::FieldReader
{
public:
    std::map<std::string, Stage::Ref<Stage::SceneObject>, std::less<>> Objects;
    std::map<std::string, float, std::less<>> Floats;

    bool Has(std::string_view name) const override { return Objects.contains(name) || Floats.contains(name); }
    std::optional<bool> Bool(std::string_view) const override { return std::nullopt; }
    std::optional<int> Int(std::string_view) const override { return std::nullopt; }
    std::optional<float> Float(std::string_view name) const override
    {
        const auto found = Floats.find(name);
        return found == Floats.end() ? std::nullopt : std::optional<float>(found->second);
    }
    std::optional<std::string> Text(std::string_view) const override { return std::nullopt; }
    std::optional<Stage::Vector2> Vector2Field(std::string_view) const override { return std::nullopt; }
    std::optional<Stage::Vector3> Vector3Field(std::string_view) const override { return std::nullopt; }
    std::optional<Stage::Vector4> Vector4Field(std::string_view) const override { return std::nullopt; }
    std::optional<Stage::Color> ColorField(std::string_view) const override { return std::nullopt; }
    std::shared_ptr<Stage::Asset> AssetField(std::string_view) const override { return nullptr; }
    Stage::Ref<Stage::SceneObject> ObjectField(std::string_view name) const override
    {
        const auto found = Objects.find(name);
        return found == Objects.end() ? Stage::Ref<Stage::SceneObject>() : found->second;
    }
    Stage::Ref<Stage::Component> ComponentField(std::string_view) const override { return {}; }
    std::size_t ListSize(std::string_view) const override { return 0; }
    std::unique_ptr<Stage::FieldReader> ListItem(std::string_view, std::size_t) const override { return nullptr; }
};

Stage::WorldOptions QuietWorld()
{
    Stage::WorldOptions options;
    options.EchoConsole = false;
    return options;
}

TEST(CanvasManagerTest, ExposesTheStartSceneRootsAndItself)
{
    Stage::World world(QuietWorld());
    Stage::SceneObject& main = Stage::Scene::CreateObject("Main UI");
    Stage::SceneObject& top = Stage::Scene::CreateObject("Always On Top");
    Stage::SceneObject& plain = Stage::Scene::CreateObject("Not a rectangle");
    Stage::SceneObject& holder = Stage::Scene::CreateObject("Canvas");
    main.AddComponent<Stage::RectTransform>();
    top.AddComponent<Stage::RectTransform>();
    EXPECT_EQ(CanvasManager::Instance(), nullptr);

    CanvasManager& manager = holder.AddComponent<CanvasManager>();
    EXPECT_EQ(CanvasManager::Instance(), &manager);
    EXPECT_FLOAT_EQ(manager.NotchSize(), 95.0f);

    FakeFields fields;
    fields.Objects.emplace("mainUIRoot", Stage::Ref<Stage::SceneObject>::From(main));
    fields.Objects.emplace("alwaysOnTopUIRoot", Stage::Ref<Stage::SceneObject>::From(top));
    fields.Objects.emplace("underLayUIRoot", Stage::Ref<Stage::SceneObject>::From(plain));
    fields.Floats.emplace("notchSize", 40.0f);
    manager.Deserialize(fields);
    EXPECT_EQ(manager.MainUIRoot(), &main.GetTransform());
    EXPECT_EQ(manager.AlwaysOnTopUIRoot(), &top.GetTransform());
    EXPECT_EQ(manager.UnderLayUIRoot(), nullptr); // an object without a rectangle is no root
    EXPECT_FLOAT_EQ(manager.NotchSize(), 40.0f);

    // A root that goes away reads as none; the component clears the instance when it goes.
    Stage::DestroyImmediate(top);
    EXPECT_EQ(manager.AlwaysOnTopUIRoot(), nullptr);
    Stage::DestroyImmediate(holder);
    EXPECT_EQ(CanvasManager::Instance(), nullptr);
}

} // namespace
