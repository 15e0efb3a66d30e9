/*
 * Drives a frame animation with a routine that pushes one sprite name after another into the
 * UISpriteImage of the same node. Awake finds the components, Start and OnEnable begin a run when
 * AutoPlay is set, and Play replaces the current run with a new Frames routine. Stop and OnDisable
 * both end a run, but OnStop is raised by Stop alone. The run handle and the recorded flag tie
 * these together: they tell Stop whether there is a run to end.
 */
#include "gui/native/UIAnimatedSprite.h"

#include "gui/native/UISpriteImage.h"
#include "stage/canvas/Image.h"
#include "stage/render/SpriteRenderer.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/SceneObject.h"

#include <utility>

namespace Brannock::Engine::Utilities::Native::UI
{
void UIAnimatedSprite::Awake()
{
    m_SpriteImage = GetComponent<UISpriteImage>();
    m_Image = GetComponent<Stage::Image>();
    m_SpriteRenderer = GetComponent<Stage::SpriteRenderer>();
}

void UIAnimatedSprite::Start()
{
    if (AutoPlay)
    {
        Play();
    }
    else
    {
        SetAlpha(0.0f);
    }
}

// Start and OnEnable may both call Play for one activation. Play stops a recorded run first, so
// the later call restarts the animation instead of adding a second routine.
void UIAnimatedSprite::OnEnable()
{
    if (AutoPlay)
    {
        Play();
    }
}

void UIAnimatedSprite::OnDisable()
{
    // The state is reset here directly because Stop does nothing on an inactive node and would
    // raise OnStop on an active one.
    StopAllRoutines();
    m_Run = {};
    m_Recorded = false;
    m_IsPlaying = false;
}

bool UIAnimatedSprite::Visible() const
{
    return GetSceneObject().ActiveSelf();
}

void UIAnimatedSprite::SetVisible(bool value)
{
    GetSceneObject().SetActive(value);
}

void UIAnimatedSprite::SetAlpha(float alpha)
{
    if (Stage::Image* image = m_Image.Get())
    {
        Stage::Color color = image->Color();
        color.a = alpha;
        image->SetColor(color);
    }
    else if (Stage::SpriteRenderer* renderer = m_SpriteRenderer.Get())
    {
        Stage::Color color = renderer->Color();
        color.a = alpha;
        renderer->SetColor(color);
    }
}

void UIAnimatedSprite::Play()
{
    if (IsPendingDestroy() || !GetSceneObject().ActiveInHierarchy())
    {
        return;
    }
    // Stopping first keeps a single routine per component. It also raises OnStop for the run being
    // replaced and sets alpha to 0, which Frames raises to 1 once it has something to show.
    Stop();
    m_Run = StartRoutine(Frames(), "UIAnimatedSprite");
    m_Recorded = true;
}

void UIAnimatedSprite::Stop()
{
    if (IsPendingDestroy() || !GetSceneObject().ActiveInHierarchy())
    {
        return;
    }
    if (m_Recorded)
    {
        m_IsPlaying = false;
        m_Recorded = false;
        // Flags and handle are cleared before the callback, so an OnStop that calls Stop does not
        // raise itself again. The local copy makes StopRoutine end the old run even if the
        // callback has put a new one into m_Run.
        const Stage::RoutineHandle run = std::exchange(m_Run, {});
        if (OnStop)
        {
            OnStop();
        }
        StopRoutine(run);
    }
    SetAlpha(0.0f);
}

Stage::Routine UIAnimatedSprite::Frames()
{
    // Also guards the division below. Such a run ends at once with the picture hidden, yet it
    // stays recorded, so the next Stop raises OnStop for it.
    if (Duration <= 0.0f || Names().empty())
    {
        co_return;
    }
    m_IsPlaying = true;
    std::size_t index = 0;
    bool first = true;
    // Four names and a Duration of 1 give 0.25 seconds each. The pace is fixed here for the whole
    // run, while the names are read afresh on each turn.
    const double perFrame = static_cast<double>(Duration) / static_cast<double>(Names().size());
    SetAlpha(1.0f);
    while (true)
    {
        // The list can be replaced by an empty one during a run. Waiting a frame before looking
        // again keeps this loop from spinning without ever yielding.
        if (Names().empty())
        {
            co_await Stage::NextFrame{};
            continue;
        }
        index = first ? 0 : index + 1;
        first = false;
        // With three names the index goes 0, 1, 2 and then 3, which wraps to 0 or ends the run.
        // The last frame has had its full wait by then. A list that became shorter is caught by
        // the same test.
        if (index >= Names().size())
        {
            if (!Loop)
            {
                // Stop raises OnStop for the run it finds recorded: once.
                Stop();
                co_return;
            }
            index = 0;
        }
        // All settings are passed on for each frame, so a changed atlas or scale shows from the
        // next frame on. Load comes last, once the binding has the complete set.
        if (UISpriteImage* binding = m_SpriteImage.Get())
        {
            binding->SetBundleDir(BundleDir);
            binding->SetAtlasName(AtlasName);
            binding->SetSpriteName(Names()[index]);
            binding->SetPixelPerfect(PixelPerfect);
            binding->SetScale(Scale);
            binding->Load();
        }
        const Stage::WaitForSeconds wait{perFrame};
        co_await wait;
    }
}

// Copies settings only. OnStop, the component references and the run state stay the clone's own.
void UIAnimatedSprite::CloneFrom(const UIAnimatedSprite& original, Stage::CloneContext&)
{
    Duration = original.Duration;
    Scale = original.Scale;
    PixelPerfect = original.PixelPerfect;
    BundleDir = original.BundleDir;
    AtlasName = original.AtlasName;
    SpriteNames = original.SpriteNames;
    AutoPlay = original.AutoPlay;
    Loop = original.Loop;
}
void UIAnimatedSprite::Deserialize(const Stage::FieldReader& reader)
{
    reader.ReadInto(reader.Float("_Duration"), Duration);
    reader.ReadInto(reader.Float("_Scale"), Scale);
    reader.ReadInto(reader.Bool("_PixelPerfect"), PixelPerfect);
    reader.ReadInto(reader.Text("_BundleDir"), BundleDir);
    reader.ReadInto(reader.Text("_AtlasName"), AtlasName);
    // Without the field the present list stays. With it the list is replaced as a whole, and items
    // that yield no text are left out.
    if (reader.Has("_SpriteNames"))
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < reader.ListSize("_SpriteNames"); ++i)
        {
            const std::unique_ptr<Stage::FieldReader> item = reader.ListItem("_SpriteNames", i);
            std::string name;
            if (item != nullptr && item->ReadInto(item->Text(Stage::FieldReader::ValueField), name))
            {
                names.push_back(std::move(name));
            }
        }
        SetSpriteNames(std::move(names));
    }
    reader.ReadInto(reader.Bool("_AutoPlay"), AutoPlay);
    reader.ReadInto(reader.Bool("_Loop"), Loop);
}

void UIAnimatedSprite::RegisterType()
{
    Stage::ComponentRegistry::Register<UIAnimatedSprite>("UIAnimatedSprite");
}

} // namespace Brannock::Engine::Utilities::Native::UI
