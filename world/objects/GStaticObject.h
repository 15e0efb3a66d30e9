#pragma once

#include "world/objects/IObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brannock::Game::Objects
{

// A world object that stays where it is placed. Made with Create, which registers it with
// ObjectManager.
class GStaticObject : public IObject
{
public:
    template <class T, class... Args> static std::shared_ptr<T> Create(Args&&... args)
    {
        std::shared_ptr<T> object(new T(std::forward<Args>(args)...));
        object->Register();
        return object;
    }

    [[nodiscard]] std::int32_t RoleID() const override { return m_RoleID; }
    [[nodiscard]] std::string Name() const override { return m_Name; }
    void SetName(const std::string& name) override { m_Name = name; }
    [[nodiscard]] Stage::Vector2 Position() const override { return ScenePosition(); }
    void SetPosition(Stage::Vector2 position) override { SetScenePosition(position); }
    [[nodiscard]] std::int32_t Direction() const override { return SceneDirection(); }
    void SetDirection(std::int32_t direction) override { SetSceneDirection(direction); }
    void OnDestroy() override;
    // Drops the registry entry (running OnDestroy), then destroys the scene object.
    void Destroy() final;
    void DisplayChat(const std::string& message) override { (void)message; }

protected:
    GStaticObject(std::int32_t roleID, Stage::Ref<Stage::SceneObject> object3D) : IObject(object3D), m_RoleID(roleID) {}

private:
    void Register();

    std::int32_t m_RoleID = 0;
    std::string m_Name;
};

} // namespace Brannock::Game::Objects
