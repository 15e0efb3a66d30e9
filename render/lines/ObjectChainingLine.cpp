/*
 * Draws a beam as a two-point line on an object's own renderer and on its first child's, between
 * live scene objects or between stored points. Awake finds the renderers, and Start sets their
 * look and then starts the optional life timer and the looping sound. From then on the ends are
 * renewed each frame by Follow in one class, and by the Refresh routine in the other. A timed end
 * and a call to Destroy take the same path, so OnDestroy is where the sound is handed back and the
 * owner told.
 */
#include "render/lines/ObjectChainingLine.h"

#include "data/sound/AudioPlayerBase.h"
#include "data/sound/SoundManager.h"
#include "render/detail/AsyncCopies.h"
#include "render/lines/IBoneSource.h"
#include "stage/physics/BoxCollider.h"
#include "stage/render/LineRenderer.h"
#include "stage/render/MaterialPropertyBlock.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/CloneContext.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

namespace Brannock::Game::Renderers
{
namespace
{

using LineRef = Stage::Ref<Stage::LineRenderer>;

// Leaves a ref empty when its renderer is missing; Dress and Draw both accept that, so a line
// without a child still works. Child objects after the first are not looked at.
void TakeRenderers(Stage::SceneObject& object, LineRef& line, LineRef& child)
{
    line = LineRef(object.GetComponent<Stage::LineRenderer>());
    if (object.ChildObjectCount() > 0)
    {
        child = LineRef(object.ChildObject(0).GetComponent<Stage::LineRenderer>());
    }
}

void Dress(const LineRef& line, float scale, Stage::Color color, const Stage::AssetPtr<Stage::Texture>& texture)
{
    Stage::LineRenderer* renderer = line.Get();
    if (renderer == nullptr)
    {
        return;
    }
    renderer->SetWidthMultiplier(scale);
    Stage::MaterialPropertyBlock block;
    // Colour and texture go into a property block on this one renderer, not into its material.
    block.SetColor("_BlendColor", color);
    block.SetTexture("_MainTex", texture);
    renderer->SetPropertyBlock(block);
}

void Draw(const LineRef& line, Stage::Vector3 from, Stage::Vector3 to)
{
    if (Stage::LineRenderer* renderer = line.Get())
    {
        // The count comes first so that points 0 and 1 exist when they are written.
        renderer->SetPositionCount(2);
        renderer->SetPosition(0, from);
        renderer->SetPosition(1, to);
    }
}

// A looping sound that lasts as long as the line: the short-sound life of the cache does not apply.
Stage::Ref<Components::AudioPlayerBase> StartSound(const std::string& soundName)
{
    // An empty name means a silent line, and a failed lookup ends the same way: the caller gets an
    // empty ref, which StopSound accepts.
    if (soundName.empty())
    {
        return {};
    }
    auto* player = Engine::Managers::SoundManager::LoadFromCache(soundName);
    if (player == nullptr)
    {
        return {};
    }
    player->SetLoop(true);
    player->SetMaxLifeTime(-1.0f);
    player->Play();
    return Stage::Ref<Components::AudioPlayerBase>::From(*player);
}

// Hands the sound back unless it already went back to the pool (where another sound may own it now).
void StopSound(Stage::Ref<Components::AudioPlayerBase>& sound)
{
    // All three tests must hold before the player is destroyed. The ref is emptied in either case,
    // so a second call does nothing.
    Components::AudioPlayerBase* player = sound.Get();
    if (player != nullptr && player->GetSceneObject().ActiveSelf() && player->IsScheduled())
    {
        player->Destroy();
    }
    sound = {};
}

// An end's point: its bone, else the centre of its "Model" child's box, else its own position.
Stage::Vector3 EndPoint(Stage::SceneObject& end, const std::string& boneName)
{
    if (!boneName.empty())
    {
        // A named bone that is not found is no error; the search falls through to the box and then
        // to the object's position.
        if (Stage::SceneObject* bone = ObjectChainingLine::FindBone(&end, boneName))
        {
            return bone->GetTransform().Position();
        }
    }
    // Only direct children are searched, and the first one named "Model" decides. If it has no
    // box, the loop stops and the end's own position is used, even if another "Model" follows.
    for (std::size_t i = 0; i < end.ChildObjectCount(); ++i)
    {
        Stage::SceneObject& child = end.ChildObject(i);
        if (child.Name() == "Model")
        {
            if (const auto* box = child.GetComponent<Stage::BoxCollider>())
            {
                return box->Bounds().center;
            }
            break;
        }
    }
    return end.GetTransform().Position();
}

} // namespace

void ChainingLineLook::Read(const Stage::FieldReader& reader)
{
    // A field that is absent keeps the value already held. A field holding an asset of another
    // type makes the cast yield null, which replaces the texture.
    if (const auto texture = reader.AssetField("_Texture"))
    {
        _Texture = std::dynamic_pointer_cast<Stage::Texture>(texture);
    }
    if (const auto texture = reader.AssetField("_ChildTexture"))
    {
        _ChildTexture = std::dynamic_pointer_cast<Stage::Texture>(texture);
    }
    _Scale = reader.Float("_Scale").value_or(_Scale);
    _ChildScale = reader.Float("_ChildScale").value_or(_ChildScale);
    _ChildColor = reader.ColorField("_ChildColor").value_or(_ChildColor);
}

// ---- Between two objects ----

Stage::SceneObject* ObjectChainingLine::FindBone(Stage::SceneObject* root, std::string_view boneName)
{
    // The namespace qualifier matters: a plain FindBone here would name this static member and
    // call itself without end.
    return Renderers::FindBone(root, boneName);
}

Components::AudioPlayerBase* ObjectChainingLine::SoundPlayer() const
{
    return m_AudioPlayer.Get();
}

void ObjectChainingLine::Destroy()
{
    Stage::Destroy(GetSceneObject());
}

void ObjectChainingLine::Awake()
{
    TakeRenderers(GetSceneObject(), m_LineRenderer, m_ChildLineRenderer);
}

void ObjectChainingLine::Start()
{
    Dress(m_LineRenderer, Look._Scale, Color, Look._Texture);
    Dress(m_ChildLineRenderer, Look._ChildScale, Look._ChildColor, Look._ChildTexture);
    m_Started = true;
    // Places the ends at once, so the line does not wait for its first Update to get its points.
    Follow();
    // The routine takes seconds, so 1500 becomes 1.5. Zero or a negative value starts no timer,
    // and the line stays until something else ends it.
    if (DurationTicks > 0)
    {
        (void)StartRoutine(Life(static_cast<float>(DurationTicks) / 1000.0f), "Life");
    }
    m_AudioPlayer = StartSound(SoundName);
}

void ObjectChainingLine::Update()
{
    // Before Start the ends are not examined, so a line still being set up cannot destroy itself
    // over them.
    if (m_Started)
    {
        Follow();
    }
}

void ObjectChainingLine::Follow()
{
    // A line already on its way out is neither redrawn nor destroyed a second time.
    if (IsPendingDestroy() || GetSceneObject().IsPendingDestroy())
    {
        return;
    }
    // Must come before the dereferences below, which rely on both refs still resolving.
    if (detail::Gone(Source) || detail::Gone(Target))
    {
        Destroy();
        return;
    }
    const Stage::Vector3 from = EndPoint(*Source.Get(), SourceBone);
    const Stage::Vector3 to = EndPoint(*Target.Get(), TargetBone);
    Draw(m_LineRenderer, from, to);
    Draw(m_ChildLineRenderer, from, to);
}

Stage::Routine ObjectChainingLine::Life(float seconds)
{
    co_await Stage::WaitForSeconds{seconds};
    Destroy();
}

void ObjectChainingLine::OnDestroy()
{
    // The sound is released before the callback runs, so the callback finds SoundPlayer already
    // empty.
    StopSound(m_AudioPlayer);
    if (OnDestroyed)
    {
        OnDestroyed();
    }
}

// Copies the settings only. Source, Target, OnDestroyed and Tag stay unset and must be given to
// the copy, which finds its own renderers in Awake.
void ObjectChainingLine::CloneFrom(const ObjectChainingLine& original, Stage::CloneContext& context)
{
    (void)context;
    Look = original.Look;
    Color = original.Color;
    SoundName = original.SoundName;
    DurationTicks = original.DurationTicks;
    SourceBone = original.SourceBone;
    TargetBone = original.TargetBone;
}

// ---- Between two points ----

void ChainingLine::Destroy()
{
    Stage::Destroy(GetSceneObject());
}

void ChainingLine::Awake()
{
    TakeRenderers(GetSceneObject(), m_LineRenderer, m_ChildLineRenderer);
}

void ChainingLine::Start()
{
    Dress(m_LineRenderer, Look._Scale, Color, Look._Texture);
    Dress(m_ChildLineRenderer, Look._ChildScale, Look._ChildColor, Look._ChildTexture);
    (void)StartRoutine(Refresh(), "Refresh");
    if (DurationTicks > 0)
    {
        (void)StartRoutine(Life(static_cast<float>(DurationTicks) / 1000.0f), "Life");
    }
    m_AudioPlayer = StartSound(SoundName);
}

Stage::Routine ChainingLine::Refresh()
{
    // Both points are read again on every pass, so a change to FromPos or ToPos shows at the next
    // 0.1 s step without any call. The loop has no exit of its own.
    while (true)
    {
        Draw(m_LineRenderer, FromPos, ToPos);
        Draw(m_ChildLineRenderer, FromPos, ToPos);
        co_await Stage::WaitForSeconds{0.1f};
    }
}

Stage::Routine ChainingLine::Life(float seconds)
{
    co_await Stage::WaitForSeconds{seconds};
    Destroy();
}

void ChainingLine::OnDestroy()
{
    StopSound(m_AudioPlayer);
    if (OnDestroyed)
    {
        OnDestroyed();
    }
}

// Each missing field keeps its present value, so the member defaults hold for a bare template.
// OnDestroyed and Tag are not read and can only be set from code.
void ChainingLine::Deserialize(const Stage::FieldReader& reader)
{
    Look.Read(reader);
    FromPos = reader.Vector3Field("FromPos").value_or(FromPos);
    ToPos = reader.Vector3Field("ToPos").value_or(ToPos);
    Color = reader.ColorField("Color").value_or(Color);
    SoundName = reader.Text("SoundName").value_or(SoundName);
    DurationTicks = reader.Int("DurationTicks").value_or(DurationTicks);
}

void ChainingLine::CloneFrom(const ChainingLine& original, Stage::CloneContext& context)
{
    (void)context;
    // Unlike the object-bound line, the ends are plain points and are copied along. OnDestroyed
    // and Tag are again left out.
    Look = original.Look;
    FromPos = original.FromPos;
    ToPos = original.ToPos;
    Color = original.Color;
    SoundName = original.SoundName;
    DurationTicks = original.DurationTicks;
}

} // namespace Brannock::Game::Renderers
