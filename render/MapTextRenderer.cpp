/*
 * Floats short combat texts above scene objects, reusing labels from one object pool per text
 * style. Pool models are filled in by deserializing or cloning, and Awake turns them into pools,
 * so they must be in place before it runs. Each text request goes through Make, which takes a
 * label, sets its text and starts a DoFly routine that moves it frame by frame and then hands it
 * back. The list of flying labels lets CollectGarbages recover those still in the air.
 */
#include "render/MapTextRenderer.h"

#include "foundation/runtime/BKDebug.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/CloneContext.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "stage/time/Time.h"

#include <algorithm>

namespace Brannock::Game::Renderers
{
namespace
{

// Offsets from the object's position: a damage text starts 45 above it and ends at (50, 95, 50)
// from it, since the travel is added to the start.
constexpr Stage::Vector3 DamageStart{0.0f, 45.0f, 0.0f};
constexpr Stage::Vector3 DamageTravel{50.0f, 50.0f, 50.0f};

} // namespace

void MapTextRenderer::Awake()
{
    s_Instance = this;
    for (const TextPool& pool : m_PoolModels)
    {
        // If two models share a name, the later one replaces the earlier pool.
        m_Pools.insert_or_assign(pool.Name, Engine::Utilities::ObjectPool(pool.Model));
    }
}

void MapTextRenderer::OnDestroy()
{
    // An instance that has since taken over the static pointer must not be cleared by an older one
    // going away.
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
}

void MapTextRenderer::Deserialize(const Stage::FieldReader& reader)
{
    m_PoolModels.clear();
    for (std::size_t i = 0; i < reader.ListSize("poolModels"); ++i)
    {
        const std::unique_ptr<Stage::FieldReader> item = reader.ListItem("poolModels", i);
        TextPool pool;
        pool.Name = item->Text("name").value_or("");
        pool.Model = item->ObjectField("model");
        m_PoolModels.push_back(std::move(pool));
    }
}

// Only the models are carried over, each remapped through the clone context; the copy builds its
// own pools in its Awake.
void MapTextRenderer::CloneFrom(const MapTextRenderer& original, Stage::CloneContext& context)
{
    m_PoolModels.clear();
    for (const TextPool& pool : original.m_PoolModels)
    {
        m_PoolModels.push_back({pool.Name, context.Remap(pool.Model)});
    }
}

const Engine::Utilities::ObjectPool* MapTextRenderer::Pool(std::string_view styleName) const
{
    const auto found = m_Pools.find(styleName);
    return found == m_Pools.end() ? nullptr : &found->second;
}

// Returns null for an unknown style, when the pool gives no object, or when the object has no
// label; only the first case is logged here.
Stage::TextLabel3D* MapTextRenderer::TakeFromPool(std::string_view styleName)
{
    const auto found = m_Pools.find(styleName);
    if (found == m_Pools.end())
    {
        Engine::Utilities::BKDebug::LogError("Combat text style {0} has no pool.", styleName);
        return nullptr;
    }
    Stage::SceneObject* object = found->second.Take();
    if (object == nullptr)
    {
        return nullptr;
    }
    auto* label = object->GetComponent<Stage::TextLabel3D>();
    if (label == nullptr)
    {
        // The object is already out of the pool, so it has to go back before giving up.
        found->second.Return(*object);
        return nullptr;
    }
    // The name doubles as the pool key: ReturnToPool looks the pool up by it, so renaming a label
    // in flight would keep it from being returned.
    object->SetName(std::string(styleName));
    object->SetActive(true);
    return label;
}

void MapTextRenderer::ReturnToPool(Stage::TextLabel3D& label)
{
    Stage::SceneObject& object = label.GetSceneObject();
    const auto found = m_Pools.find(object.Name());
    if (found != m_Pools.end())
    {
        found->second.Return(object);
    }
}

// Moves the label in a straight line by elapsed time over duration, so the speed doesn't depend on
// frame rate. Halfway through a damage flight from (0, 45, 0) by (50, 50, 50), the label is at
// (25, 70, 25).
Stage::Routine MapTextRenderer::DoFly(Stage::Ref<Stage::TextLabel3D> label, Stage::Vector3 from, Stage::Vector3 to,
                                      float duration)
{
    if (label.Get() == nullptr)
    {
        co_return;
    }
    m_FlyingTexts.push_back(label);
    label.Get()->GetTransform().SetPosition(from);
    float elapsed = 0.0f;
    while (true)
    {
        co_await Stage::NextFrame{};
        // The label may have been destroyed during the wait, so the reference is resolved again
        // each frame.
        Stage::TextLabel3D* current = label.Get();
        if (current == nullptr)
        {
            std::erase(m_FlyingTexts, label);
            co_return;
        }
        elapsed += Stage::Time::DeltaTime();
        // Checked before moving, so the fraction below never exceeds 1 and the label doesn't
        // overshoot its end point.
        if (elapsed > duration)
        {
            std::erase(m_FlyingTexts, label);
            ReturnToPool(*current);
            co_return;
        }
        current->GetTransform().SetPosition(from + (to - from) * (elapsed / duration));
    }
}

void MapTextRenderer::CollectGarbages()
{
    // Routines stop first; otherwise a DoFly could go on moving a label that is already back in
    // its pool, and return it a second time.
    StopAllRoutines();
    const std::vector<Stage::Ref<Stage::TextLabel3D>> flying = std::move(m_FlyingTexts);
    m_FlyingTexts.clear();
    for (const Stage::Ref<Stage::TextLabel3D>& label : flying)
    {
        if (Stage::TextLabel3D* current = label.Get())
        {
            ReturnToPool(*current);
        }
    }
}

void MapTextRenderer::Make(std::string_view styleName, const std::string& text, const Stage::SceneObject& object,
                           Stage::Vector3 startOffset, Stage::Vector3 travel)
{
    // The position is read once, so the text doesn't follow an object that moves afterwards.
    const Stage::Vector3 position = object.GetTransform().Position();
    Stage::TextLabel3D* label = TakeFromPool(styleName);
    if (label == nullptr)
    {
        return;
    }
    label->SetText(text);
    const Stage::Vector3 from = position + startOffset;
    (void)StartRoutine(DoFly(Stage::Ref<Stage::TextLabel3D>::From(*label), from, from + travel, FlyDuration), "DoFly");
}

void MapTextRenderer::MakeSkillNameText(const std::string& text, const Stage::SceneObject& object)
{
    // Rises straight up, from 130 to 230 above the object.
    Make("SkillName", text, object, {0.0f, 130.0f, 0.0f}, {0.0f, 100.0f, 0.0f});
}

void MapTextRenderer::MakeDamageDealtText(const std::string& text, const Stage::SceneObject& object)
{
    Make("DamageDealt", text, object, DamageStart, DamageTravel);
}

void MapTextRenderer::MakeCritDamageDealtText(const std::string& text, const Stage::SceneObject& object)
{
    Make("CritDamageDealt", text, object, DamageStart, DamageTravel);
}

void MapTextRenderer::MakePetDamageDealtText(const std::string& text, const Stage::SceneObject& object)
{
    Make("PetDamageDealt", text, object, DamageStart, DamageTravel);
}

void MapTextRenderer::MakePetCritDamageDealtText(const std::string& text, const Stage::SceneObject& object)
{
    Make("PetCritDamageDealt", text, object, DamageStart, DamageTravel);
}

void MapTextRenderer::MakeDamageTakenText(const std::string& text, const Stage::SceneObject& object)
{
    Make("DamageTaken", text, object, DamageStart, DamageTravel);
}

void MapTextRenderer::MakeCritDamageTakenText(const std::string& text, const Stage::SceneObject& object)
{
    Make("CritDamageTaken", text, object, DamageStart, DamageTravel);
}

void MapTextRenderer::MakeMissText(const std::string& text, const Stage::SceneObject& object)
{
    Make("Miss", text, object, DamageStart, DamageTravel);
}

void MapTextRenderer::MakeStrikeThroughDamageDealtText(const std::string& text, const Stage::SceneObject& object)
{
    Make("StrikeThroughDamageDealt", text, object, DamageStart, DamageTravel);
}

void MapTextRenderer::MakeStrikeThroughDamageTakenText(const std::string& text, const Stage::SceneObject& object)
{
    Make("StrikeThroughDamageTaken", text, object, DamageStart, DamageTravel);
}

void MapTextRenderer::MakeMPHealText(const std::string& text, const Stage::SceneObject& object)
{
    // Heals drift to the opposite side from damage on x and z, so the two separate; this one ends
    // 75 above the object, the HP heal 95.
    Make("ManaHeal", text, object, DamageStart, {-50.0f, 30.0f, -50.0f});
}

void MapTextRenderer::MakeHPHealText(const std::string& text, const Stage::SceneObject& object)
{
    Make("HPHeal", text, object, DamageStart, {-50.0f, 50.0f, -50.0f});
}

} // namespace Brannock::Game::Renderers
