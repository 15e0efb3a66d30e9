#pragma once

#include "stage/math/Quaternion.h"

#include <cstdint>

namespace Brannock::Game::Components
{

// What the data layer sets on the game camera. The world's MainCamera implements it and registers
// itself as the instance while it exists.
class MainCameraBase
{
public:
    virtual ~MainCameraBase() = default;

    // The game camera, or null when none exists.
    [[nodiscard]] static MainCameraBase* Instance() { return s_Instance; }

    // The engine camera's far clipping distance.
    virtual void SetFarClipPlane(float distance) = 0;
    // The engine camera's culling mask, one bit per layer.
    virtual void SetCullingMask(std::int32_t mask) = 0;
    // The camera object's own local rotation.
    [[nodiscard]] virtual Stage::Quaternion LocalRotation() const = 0;
    virtual void SetLocalRotation(const Stage::Quaternion& rotation) = 0;

protected:
    MainCameraBase() = default;
    MainCameraBase(const MainCameraBase&) = delete;
    MainCameraBase& operator=(const MainCameraBase&) = delete;

    // The implementation calls these when it is created and destroyed.
    static void SetInstance(MainCameraBase* instance) { s_Instance = instance; }
    static void ClearInstance(const MainCameraBase* instance)
    {
        if (s_Instance == instance)
        {
            s_Instance = nullptr;
        }
    }

private:
    static inline MainCameraBase* s_Instance = nullptr;
};

} // namespace Brannock::Game::Components
