#pragma once

#include "stage/core/Ref.h"
#include "stage/math/Vector2.h"
#include "stage/scene/SceneObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brannock::Game::Objects
{

// A world object: what selection, the registry, the server handlers and the scripts work with. Its
// scene object shows it; positions are on the map plane (x, and the scene's z as y).
class IObject : public std::enable_shared_from_this<IObject>
{
public:
    virtual ~IObject() = default;

    [[nodiscard]] virtual std::int32_t RoleID() const = 0;
    [[nodiscard]] virtual std::string Name() const = 0;
    virtual void SetName(const std::string& name) = 0;
    [[nodiscard]] const Stage::Ref<Stage::SceneObject>& Object3D() const { return m_Object3D; }
    [[nodiscard]] virtual Stage::Vector2 Position() const = 0;
    virtual void SetPosition(Stage::Vector2 position) = 0;
    [[nodiscard]] virtual std::int32_t Direction() const = 0;
    virtual void SetDirection(std::int32_t direction) = 0;
    virtual void OnDestroy() = 0;
    virtual void Destroy() = 0;
    virtual void DisplayChat(const std::string& message) = 0;

protected:
    explicit IObject(Stage::Ref<Stage::SceneObject> object3D) : m_Object3D(object3D) {}

    // The scene object's local x and z, or (0, 0) once it is gone.
    [[nodiscard]] Stage::Vector2 ScenePosition() const;
    // Places the scene object at (x, ground height, y) of the current scene.
    void SetScenePosition(Stage::Vector2 position);
    [[nodiscard]] std::int32_t SceneDirection() const;
    void SetSceneDirection(std::int32_t direction);
    // Destroys the scene object (when it still exists).
    void DestroyObject3D();
    // When the current scene has this object selected: hides the selection decoration (back under the
    // map root, so it does not go with this object) and selects nothing.
    void ReleaseSelection();

private:
    Stage::Ref<Stage::SceneObject> m_Object3D;
};

} // namespace Brannock::Game::Objects
