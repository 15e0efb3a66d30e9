/*
 * Runs CanvasManager inside a small stage world: it builds scene objects, adds the component,
 * feeds it serialized fields by name and reads the roots back. The component registers itself as
 * the single instance when it is added and withdraws when its object is destroyed. The roots are
 * references to objects it does not own, so destroying one must turn the matching getter to null.
 */
#include "data/session/CanvasManager.h"

#include "stage/core/World.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "testsupport/stage/FakeFields.h"

#include <gtest/gtest.h>

namespace
{

using Brannock::Engine::Managers::CanvasManager;
using Stage::Testing::FakeFields;

Stage::WorldOptions QuietWorld()
{
    Stage::WorldOptions options;
    options.EchoConsole = false;
    return options;
}

TEST(CanvasManagerTest, ExposesTheStartSceneRootsAndItself)
{
    // The world has to exist before the first object is created, and as the first local it is also
    // the last to be destroyed.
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
    // 95 is the value before any fields are read; the 40 supplied below replaces it.
    EXPECT_FLOAT_EQ(manager.NotchSize(), 95.0f);

    FakeFields fields;
    fields.Objects.emplace("mainUIRoot", Stage::Ref<Stage::SceneObject>::From(main));
    fields.Objects.emplace("alwaysOnTopUIRoot", Stage::Ref<Stage::SceneObject>::From(top));
    fields.Objects.emplace("underLayUIRoot", Stage::Ref<Stage::SceneObject>::From(plain));
    fields.Floats.emplace("notchSize", 40.0f);
    manager.Deserialize(fields);
    // The rectangle added above serves as the object's transform, so comparing addresses is enough
    // to show that the right object was picked.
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
