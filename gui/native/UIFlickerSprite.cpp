/*
 * Runs the alpha of the gathered images from one coroutine: Play starts Cycle, which awaits a
 * rising and a falling Fade per round, and Fade writes its steps through ChangeAlpha. Start
 * gathers the images before its own Play, and m_IsStarted holds back an OnEnable that comes
 * earlier. Play stops the running routines first, so two fades do not compete over the alpha.
 */
#include "gui/native/UIFlickerSprite.h"

#include "stage/canvas/Image.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/SceneObject.h"
#include "stage/time/Time.h"

namespace Brannock::Engine::Utilities::Native::UI
{
void UIFlickerSprite::Start()
{
    for (Stage::Image* image : GetSceneObject().GetComponentsInChildren<Stage::Image>(false))
    {
        m_Images.emplace_back(image);
    }
    m_IsStarted = true;
    if (AutoPlay)
    {
        Play();
    }
}

void UIFlickerSprite::OnEnable()
{
    // Until Start has run there is nothing gathered to fade; Start does the first play, and this
    // branch serves later re-enables.
    if (m_IsStarted && AutoPlay)
    {
        Play();
    }
}

void UIFlickerSprite::OnDisable()
{
    StopAllRoutines();
}

void UIFlickerSprite::Play()
{
    if (IsPendingDestroy() || !GetSceneObject().ActiveInHierarchy())
    {
        return;
    }
    StopAllRoutines();
    m_Fade = StartRoutine(Cycle(), "UIFlickerSprite");
}

void UIFlickerSprite::Stop()
{
    if (!IsPendingDestroy())
    {
        StopAllRoutines();
    }
}

void UIFlickerSprite::ChangeAlpha(float alpha)
{
    for (const Stage::Ref<Stage::Image>& each : m_Images)
    {
        if (Stage::Image* image = each.Get())
        {
            Stage::Color color = image->Color();
            color.a = alpha;
            image->SetColor(color);
        }
    }
}

Stage::Routine UIFlickerSprite::Cycle()
{
    do
    {
        co_await Fade(0.0f, 1.0f, LifeCycle / 2.0f);
        co_await Fade(1.0f, 0.0f, LifeCycle / 2.0f);
    } while (Loop);
}

Stage::Routine UIFlickerSprite::Fade(float from, float to, float duration)
{
    if (duration <= 0.0f)
    {
        // No time to fade over: the end value at once, and one frame so that a looping cycle yields.
        ChangeAlpha(to);
        co_await Stage::NextFrame{};
        co_return;
    }
    float elapsed = 0.0f;
    // The body runs before the test, so the start value is written even for a very short duration.
    // With duration 0.25 and frames of 0.1, a rising fade writes 0, 0.4 and 0.8, then ends at
    // elapsed 0.3; the falling fade that follows writes the 1.
    do
    {
        ChangeAlpha(from + (to - from) * elapsed / duration);
        co_await Stage::NextFrame{};
        elapsed += Stage::Time::DeltaTime();
    } while (elapsed < duration);
}

void UIFlickerSprite::CloneFrom(const UIFlickerSprite& original, Stage::CloneContext&)
{
    // Only the settings are copied: a clone gathers its own images in Start.
    LifeCycle = original.LifeCycle;
    AutoPlay = original.AutoPlay;
    Loop = original.Loop;
}
void UIFlickerSprite::Deserialize(const Stage::FieldReader& reader)
{
    reader.ReadInto(reader.Float("_LifeCycle"), LifeCycle);
    reader.ReadInto(reader.Bool("_AutoPlay"), AutoPlay);
    reader.ReadInto(reader.Bool("_Loop"), Loop);
}

void UIFlickerSprite::RegisterType()
{
    Stage::ComponentRegistry::Register<UIFlickerSprite>("UIFlickerSprite");
}

} // namespace Brannock::Engine::Utilities::Native::UI
