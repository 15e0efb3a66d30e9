/*
 * Stateless helpers that ask the engine for its current state on each call: two rescale the
 * particle systems of an effect, the others tell whether the pointer is on the interface and
 * whether the screen counts as a tablet's. The hit tests settle the pointer form first, because
 * mouse and touches are read from different inputs.
 */
#include "render/NativeHelper.h"

#include "stage/app/Device.h"
#include "stage/app/Screen.h"
#include "stage/canvas/EventSystem.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/RectUtility.h"
#include "stage/input/Input.h"
#include "stage/input/Touch.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Brannock::Game::Renderers
{

// Multiplies the scale already there, so calls accumulate: 2 and then 1.5 leave a system at three
// times its first scale.
void NativeHelper::ResizeFx(Stage::SceneObject& object, float scale, Stage::ParticleSystemScalingMode mode)
{
    for (Stage::ParticleSystem* system : object.GetComponentsInChildren<Stage::ParticleSystem>())
    {
        system->SetScalingMode(mode);
        Stage::Transform& transform = system->GetTransform();
        transform.SetLocalScale(transform.LocalScale() * scale);
    }
}

// Overwrites the scale, so repeating the call changes nothing further.
void NativeHelper::SetFxScale(Stage::SceneObject& object, Stage::Vector3 scale)
{
    for (Stage::ParticleSystem* system : object.GetComponentsInChildren<Stage::ParticleSystem>())
    {
        system->SetScalingMode(Stage::ParticleSystemScalingMode::Local);
        system->GetTransform().SetLocalScale(scale);
    }
}

bool NativeHelper::IsClickOnGUI()
{
    if (Stage::Device::PointerForm() == Stage::PointerForm::Mouse)
    {
        return Stage::EventSystem::IsPointerOverCanvas(-1);
    }
    for (int i = 0; i < Stage::Input::TouchCount(); ++i)
    {
        if (IsTouchOnGUI(Stage::Input::GetTouch(i)))
        {
            return true;
        }
    }
    return false;
}

bool NativeHelper::IsClickOnGUI(const Stage::RectTransform& transform)
{
    Stage::Vector2 point;
    if (Stage::Device::PointerForm() == Stage::PointerForm::Mouse)
    {
        const Stage::Vector3 mouse = Stage::Input::MousePosition();
        point = {mouse.x, mouse.y};
    }
    else if (Stage::Input::TouchCount() > 0)
    {
        point = Stage::Input::GetTouch(0).Position;
    }
    else
    {
        return false;
    }
    Stage::Vector2 local;
    // The rectangle is expressed in its own local space, so the screen point is converted first; a
    // failed conversion counts as a miss.
    if (!Stage::RectUtility::ScreenPointToLocalPointInRectangle(transform, point, nullptr, &local))
    {
        return false;
    }
    const Stage::Rect rect = transform.Rect();
    // The minimum edges count as inside, the maximum edges as outside.
    return local.x >= rect.x && local.x < rect.x + rect.width && local.y >= rect.y && local.y < rect.y + rect.height;
}

bool NativeHelper::IsTouchOnGUI(const Stage::Touch& touch)
{
    return Stage::EventSystem::IsPointerOverCanvas(touch.FingerId);
}

bool NativeHelper::IsTablet()
{
    return IsTablet(Stage::Screen::Width(), Stage::Screen::Height(), Stage::Screen::Dpi());
}

bool NativeHelper::IsTablet(int width, int height, float dpi)
{
    const int shorter = std::min(width, height);
    // Keeps zero out of the divisions below.
    if (dpi <= 0.0f || shorter <= 0)
    {
        return false;
    }
    const double w = static_cast<double>(width) / dpi;
    const double h = static_cast<double>(height) / dpi;
    const double diagonal = std::sqrt(w * w + h * h);
    // Integer division drops the fraction: 1280x800 at 160 dpi has a diagonal of about 9.4 and
    // 1280 / 800 = 1, so true; 2400x1080 gives 2 and is false at any density.
    return diagonal > 6.5 && std::max(width, height) / shorter < 2;
}

} // namespace Brannock::Game::Renderers
