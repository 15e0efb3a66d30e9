#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/ObjectPool.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/WorldFixture.h"

#include <gtest/gtest.h>

namespace
{

using Brannock::Engine::Utilities::ObjectPool;
using Stage::Ref;
using Stage::SceneObject;
using Stage::Vector3;

class ObjectPoolTest : public Stage::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        Brannock::Engine::Utilities::ClientState::ResetAll();
        WorldFixture::SetUp();
        m_Holder = &Stage::Scene::CreateObject("ObjectPools");
        ObjectPool::SetPoolHolder(Ref<Stage::Transform>::From(m_Holder->GetTransform()));
    }
    void TearDown() override
    {
        WorldFixture::TearDown();
        Brannock::Engine::Utilities::ClientState::ResetAll();
    }

    SceneObject& Model(bool active)
    {
        SceneObject& model = Stage::Scene::CreateObject("Damage Text");
        model.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        model.SetActive(active);
        return model;
    }
    bool Parked(const SceneObject& obj) const
    {
        const auto& t = obj.GetTransform();
        return !obj.ActiveSelf() && t.Parent() == &m_Holder->GetTransform() && t.LocalPosition() == Vector3::Zero() &&
               t.LocalRotation() == Stage::Quaternion::Identity();
    }

    SceneObject* m_Holder = nullptr;
};

TEST_F(ObjectPoolTest, NewCopiesGoUnderTheHolderAsTheModelIs)
{
    for (const bool active : {true, false})
    {
        ObjectPool pool(Ref<SceneObject>::From(Model(active)));
        SceneObject* copy = pool.Take();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, pool.Model().Get());
        EXPECT_EQ(copy->GetTransform().Parent(), &m_Holder->GetTransform());
        EXPECT_EQ(copy->GetTransform().LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(copy->ActiveSelf(), active);
    }
}

TEST_F(ObjectPoolTest, ReturnedObjectsComeBackFirstInFirstOutAsParked)
{
    ObjectPool pool(Ref<SceneObject>::From(Model(true)));
    SceneObject* a = pool.Take();
    SceneObject* b = pool.Take();
    SceneObject& elsewhere = Stage::Scene::CreateObject("Elsewhere");
    for (SceneObject* obj : {a, b})
    {
        obj->GetTransform().SetParent(&elsewhere.GetTransform(), false);
        obj->GetTransform().SetLocalPosition({5.0f, 0.0f, 5.0f});
        obj->GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    }
    pool.Return(*a);
    pool.Return(*b);
    EXPECT_TRUE(Parked(*a));
    EXPECT_TRUE(Parked(*b));

    EXPECT_EQ(pool.Take(), a);
    EXPECT_TRUE(Parked(*a)); // handed out as parked: the caller activates and places it
    EXPECT_EQ(pool.Take(), b);
}

TEST_F(ObjectPoolTest, DestroyedObjectsAndModelsAreNotHandedOut)
{
    SceneObject& model = Model(true);
    ObjectPool pool(Ref<SceneObject>::From(model));
    SceneObject* a = pool.Take();
    SceneObject* b = pool.Take();
    pool.Return(*a);
    pool.Return(*b);
    Stage::Destroy(*a);
    EXPECT_EQ(pool.Take(), b); // a is pending destroy
    pool.Return(*b);
    Stage::Destroy(*b);
    Stage::Destroy(model);
    Step();
    EXPECT_EQ(pool.Take(), nullptr);
}

} // namespace
