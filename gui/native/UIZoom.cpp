/*
 * Drives a growing and shrinking pulse with routines. The base class owns the timing: Play starts
 * Cycle, which awaits Scale for each half, and Scale hands a factor to ApplyFactor, which the
 * derived classes turn into a local scale or a font size. Disabling ends the pulse, and a later
 * enabling starts it afresh when AutoPlay is on.
 */
#include "gui/native/UIZoom.h"

#include "stage/canvas/RichText.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/SceneObject.h"
#include "stage/time/Time.h"

namespace Brannock::Engine::Utilities::Native::UI
{
void ZoomPulse::Start()
{
    if (AutoPlay)
    {
        Play();
    }
    m_IsStarted = true;
}

// An enabling before Start is left to Start; without the flag the pulse would be begun twice.
void ZoomPulse::OnEnable()
{
    if (m_IsStarted && AutoPlay)
    {
        Play();
    }
}

void ZoomPulse::OnDisable()
{
    StopAllRoutines();
}

void ZoomPulse::Play()
{
    if (IsPendingDestroy() || !GetSceneObject().ActiveInHierarchy())
    {
        return;
    }
    // Ends a pulse still running, as two at once would both write the factor.
    StopAllRoutines();
    m_Pulse = StartRoutine(Cycle(), "UIZoom");
}

void ZoomPulse::Stop()
{
    if (!IsPendingDestroy())
    {
        StopAllRoutines();
    }
}

void ZoomPulse::CopySettings(const ZoomPulse& original)
{
    Duration = original.Duration;
    Loop = original.Loop;
    ZoomScale = original.ZoomScale;
    AutoPlay = original.AutoPlay;
}

// Loop is read after a whole pulse, so turning it off lets the current one finish at 1.
Stage::Routine ZoomPulse::Cycle()
{
    do
    {
        co_await Scale(1.0f, ZoomScale, Duration / 2.0f);
        co_await Stage::NextFrame{};
        co_await Scale(ZoomScale, 1.0f, Duration / 2.0f);
        co_await Stage::NextFrame{};
    } while (Loop);
}

Stage::Routine ZoomPulse::Scale(float from, float to, float duration)
{
    // Keeps the division below from meeting 0, and still waits a frame so that a looping Cycle
    // yields.
    if (duration <= 0.0f)
    {
        ApplyFactor(to);
        co_await Stage::NextFrame{};
        ApplyFactor(to);
        co_return;
    }
    float elapsed = 0.0f;
    while (true)
    {
        // From 1 to 1.2 over 0.5 s, an elapsed 0.25 gives 1 + 0.5 * 0.2 = 1.1.
        ApplyFactor(from + (elapsed / duration) * (to - from));
        co_await Stage::NextFrame{};
        elapsed += Stage::Time::DeltaTime();
        if (elapsed > duration)
        {
            // The last step may pass the end, so the exact end value is set.
            ApplyFactor(to);
            co_return;
        }
    }
}

void UIZoom::ApplyFactor(float factor)
{
    GetTransform().SetLocalScale(Stage::Vector3(factor, factor, factor));
}

void UIZoom::CloneFrom(const UIZoom& original, Stage::CloneContext&)
{
    CopySettings(original);
}

void UIZoomText::Awake()
{
    m_Text = GetComponent<Stage::RichText>();
    if (const Stage::RichText* text = m_Text.Get())
    {
        // Factors multiply this fixed size: 20 at 1.1 is 22. Multiplying the current size would
        // compound from frame to frame.
        m_InitFontSize = text->FontSize();
    }
}

void UIZoomText::ApplyFactor(float factor)
{
    if (Stage::RichText* text = m_Text.Get())
    {
        text->SetFontSize(factor * m_InitFontSize);
    }
}

void UIZoomText::CloneFrom(const UIZoomText& original, Stage::CloneContext&)
{
    CopySettings(original);
}
void ZoomPulse::ReadSettings(const Stage::FieldReader& reader)
{
    reader.ReadInto(reader.Float("_Duration"), Duration);
    reader.ReadInto(reader.Bool("_Loop"), Loop);
    reader.ReadInto(reader.Float("_ZoomScale"), ZoomScale);
    reader.ReadInto(reader.Bool("_AutoPlay"), AutoPlay);
}

void UIZoom::Deserialize(const Stage::FieldReader& reader)
{
    ReadSettings(reader);
}

void UIZoom::RegisterType()
{
    Stage::ComponentRegistry::Register<UIZoom>("UIZoom");
}

void UIZoomText::Deserialize(const Stage::FieldReader& reader)
{
    ReadSettings(reader);
}

void UIZoomText::RegisterType()
{
    Stage::ComponentRegistry::Register<UIZoomText>("UIZoomText");
}

} // namespace Brannock::Engine::Utilities::Native::UI
