// The gem glows of weapons and costumes.

#include "render/FXRenderer.h"
#include "data/items/ItemManager.h"
#include "data/session/Global.h"
#include "data/settings/GameSetting.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "render/NativeHelper.h"
#include "render/detail/AsyncCopies.h"
#include "render/detail/LayerUtils.h"
#include "render/roles/RoleRenderer.h"
#include "stage/render/ParticleSystem.h"
#include "stage/render/ParticleSystemRenderer.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/InstantiateOperation.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <memory>

namespace Brannock::Game::Renderers
{
namespace
{

using Engine::Logic::GameSetting;
using Engine::Logic::Global;
using Engine::Templates::GemFxColorData;
using Engine::Utilities::BKDebug;

// Gives the gem tables a type of their own, by which Tables() asks the client state for them.
struct GemTableStore
{
    Engine::Templates::GemFxTables Tables;
};

// The one way to the tables in this file: ReadData fills the same object that the look-ups read.
// Each single table can be absent, so the look-ups test it before use.
Engine::Templates::GemFxTables& Tables()
{
    return Engine::Utilities::ClientState::Store<GemTableStore>().Tables;
}

// The gem's level and colours, or nothing when the id is no gem or has no colour entry.
struct GemLook
{
    std::int32_t Level = 0;
    // Points into the colour table's map, so a look is for use at once and must not be kept across
    // a wait or a new ReadData.
    const GemFxColorData::GemColorData* Color = nullptr;
};

// A result also proves that the colour table is there. WeaponGlows and ClothGlows rely on this
// when they dereference Tables().Colors without a test of their own.
std::optional<GemLook> LookOf(std::int32_t gemID)
{
    const Engine::Templates::ItemData* item = Engine::Managers::ItemManager::GetItemData(gemID);
    const auto& colors = Tables().Colors;
    if (item == nullptr || !item->GemData || !colors)
    {
        return std::nullopt;
    }
    const auto found = colors->GemColors.find(gemID);
    if (found == colors->GemColors.end())
    {
        return std::nullopt;
    }
    return GemLook{static_cast<std::int32_t>(item->GemData->Level), &found->second};
}

// Keeps red, green and blue and replaces the alpha with the one the thresholds give for the gem's
// level; the alpha stored with the table's colour is not used.
Stage::Color WithAlpha(Stage::Color color, const std::vector<std::int32_t>& thresholds, std::int32_t level)
{
    return {color.r, color.g, color.b, FXRenderer::GemAlpha(thresholds, level)};
}

// Compares names exactly, and the first match in table order wins. The result is a reference
// rather than a pointer, so a routine can ask after a wait whether the bone still exists; an
// unknown name gives an empty reference.
Stage::Ref<Stage::SceneObject> BoneRef(const FXRenderer::BoneTable& bones, std::string_view name)
{
    for (const auto& [boneName, bone] : bones)
    {
        if (boneName == name)
        {
            return bone;
        }
    }
    return {};
}

// The plain pointer suits the synchronous path, where no wait lies between finding the bone and
// using it.
Stage::SceneObject* FindBone(const FXRenderer::BoneTable& bones, std::string_view name)
{
    return BoneRef(bones, name).Get();
}

// The holder-side placement of a ready-made gem effect.
void Place(Stage::SceneObject& instance, Stage::Transform& parent, Stage::Vector3 position, Stage::Vector3 rotation,
           float scale)
{
    // The parent comes first, since the local position and angles set below are relative to it.
    instance.GetTransform().SetParent(&parent, false);
    instance.SetActive(true);
    detail::SetLayer(instance, Global::EquipFxLayer());
    instance.GetTransform().SetLocalPosition(position);
    instance.GetTransform().SetLocalEulerAngles(rotation);
    NativeHelper::ResizeFx(instance, scale, Stage::ParticleSystemScalingMode::Local);
    // Comes after SetActive(true), because this call deals with active parts.
    detail::SetLayerOfActiveParts(instance, Global::EquipFxLayer());
}

// Any sex other than Man gets the woman's list. The result refers into the gem, so the gem must
// outlive the loop over it; both callers keep a local copy for that.
const std::vector<std::string>& BonesOf(const Engine::Templates::CharFashionGem& gem, Entities::Sex sex)
{
    return sex == Entities::Sex::Man ? gem.ManBone : gem.WomanBone;
}

} // namespace

void FXRenderer::ReadData(const Engine::Utilities::AssetBundlePtr& config)
{
    Tables().ReadData(config);
}

const Engine::Templates::GemFxTables& FXRenderer::GemTables()
{
    return Tables();
}

// Offers to callers outside the rule that WithAlpha applies to the weapon and costume glow
// colours.
float FXRenderer::GemAlpha(const std::vector<std::int32_t>& thresholds, std::int32_t level)
{
    return GemFxColorData::AlphaForLevel(thresholds, level);
}

// Also false while the table of weapon visuals is absent.
bool FXRenderer::IsWeaponVisual(std::string_view weaponModel)
{
    const auto& visuals = Tables().WeaponVisuals;
    return visuals && visuals->HasResName(weaponModel);
}

// Both positions are reset before any look-up, so after a false result the caller holds default
// vectors and not values from an earlier weapon. True means that the weapon's entry has trail
// data.
bool FXRenderer::MakeWeaponTrailLocation(std::string_view weaponModel, Stage::Vector3& lowerPosition,
                                         Stage::Vector3& upperPosition)
{
    lowerPosition = Stage::Vector3();
    upperPosition = Stage::Vector3();
    const auto& weapons = Tables().Weapons;
    if (!weapons)
    {
        return false;
    }
    const auto found = weapons->WeaponFxs.find(weaponModel);
    if (found == weapons->WeaponFxs.end() || !found->second.Trail)
    {
        return false;
    }
    lowerPosition = found->second.Trail->LowerPosition;
    upperPosition = found->second.Trail->UpperPosition;
    return true;
}

// Turns a bare copy of a template into the described glow. The parent is dereferenced without a
// test, so callers must check that it still exists. An optional field that is not set leaves the
// template's own value in place, which is how costume glows keep their template's rotation, life
// time and radius.
void FXRenderer::Dress(Stage::SceneObject& instance, const Glow& glow) const
{
    Stage::Transform& transform = instance.GetTransform();
    transform.SetParent(&glow.Parent.Get()->GetTransform(), false);
    transform.SetLocalPosition(glow.Position);
    if (glow.Rotation)
    {
        transform.SetLocalEulerAngles(*glow.Rotation);
    }
    if (auto* system = instance.GetComponent<Stage::ParticleSystem>())
    {
        if (glow.LifeTime)
        {
            system->SetStartLifetime(*glow.LifeTime);
        }
        // Not optional like its neighbours: the start colour carries the gem's colour and the
        // alpha of its level.
        system->SetStartColor(glow.StartColor);
        if (glow.Radius)
        {
            system->Shape().RandomPositionAmount = *glow.Radius;
        }
    }
    if (glow.TransparentMaterial)
    {
        if (auto* renderer = instance.GetComponent<Stage::ParticleSystemRenderer>())
        {
            // Asked for only by normal weapon glows whose gem colour does not use the additive
            // shader.
            renderer->SetSharedMaterial(m_WeaponTransparentMaterial);
        }
    }
}

// Takes the list by value so that it can be moved into the routine, which goes on after this call
// has returned. The synchronous branch skips a glow that lacks its template or its parent and
// still makes the others. The routine name matters only in the asynchronous branch.
void FXRenderer::MakeGlows(std::vector<Glow> glows, const char* routineName)
{
    if (GameSetting::UseAsyncLoad())
    {
        (void)StartRoutine(InternalCreateGlowsAsync(std::move(glows)), routineName);
        return;
    }
    for (const Glow& glow : glows)
    {
        if (glow.Template && glow.Template->Root() != nullptr && glow.Parent.Get() != nullptr)
        {
            Dress(Stage::Instantiate(*glow.Template->Root(), nullptr), glow);
        }
    }
}

// Makes the glows one after another, waiting for each copy before asking for the next. The list
// lives in the routine itself, so the references taken in the loop stay valid across the waits.
// With three glows of which the second has no template, the first and third are made.
Stage::Routine FXRenderer::InternalCreateGlowsAsync(std::vector<Glow> glows)
{
    for (const Glow& glow : glows)
    {
        if (!glow.Template || glow.Template->Root() == nullptr)
        {
            continue;
        }
        // A shared holder that the copying routine fills; it is read after the wait and is empty
        // when no copy came about.
        const detail::MadeObject made = detail::NewMadeObject();
        Stage::Routine copy =
            detail::InstantiateFirstAsync(Stage::Ref<Stage::SceneObject>::From(*glow.Template->Root()), made);
        co_await copy;
        Stage::SceneObject* instance = made->Get();
        if (instance == nullptr)
        {
            continue;
        }
        // The parent was free to disappear during the wait. The copy is not attached to anything
        // yet, so it would stay in the scene if it were not destroyed here.
        if (detail::Gone(glow.Parent))
        {
            Stage::Destroy(*instance);
            // Ends the whole batch and not just this glow: the glows of a weapon share one parent,
            // so the remaining ones would have nowhere to go either.
            co_return;
        }
        Dress(*instance, glow);
    }
}

// ---- Weapons ----

std::vector<FXRenderer::Glow> FXRenderer::WeaponGlows(Stage::SceneObject& weapon, const std::string& weaponModel,
                                                      std::int32_t gemID) const
{
    // Only describes the glows and creates nothing, so the synchronous and asynchronous paths work
    // from the same list. It stays empty when the id has no look, the weapon table is absent or
    // the model has no entry.
    std::vector<Glow> glows;
    const std::optional<GemLook> look = LookOf(gemID);
    const auto& weapons = Tables().Weapons;
    if (!look || !weapons)
    {
        return glows;
    }
    const auto entry = weapons->WeaponFxs.find(weaponModel);
    if (entry == weapons->WeaponFxs.end())
    {
        return glows;
    }
    const GemFxColorData& colors = *Tables().Colors;
    const GemFxColorData::GemColorData& color = *look->Color;
    // Shared by all glows of this weapon, as a reference that can be tested after a wait.
    const Stage::Ref<Stage::SceneObject> parent = Stage::Ref<Stage::SceneObject>::From(weapon);
    const auto glowOf = [&parent](const Stage::AssetPtr<Stage::Prefab>& source, const auto& fx, Stage::Color startColor,
                                  bool transparent)
    { return Glow{source, parent, fx.Position, fx.Rotation, fx.LifeTime, fx.Radius, startColor, transparent}; };
    // With two normal places, one bright place and a gem that is both series and bright, the list
    // gets five glows: normal, series, normal, series, bright.
    for (const auto& fx : entry->second.NormalFxs)
    {
        glows.push_back(glowOf(m_WeaponGemFxNormalTemplate, fx,
                               WithAlpha(color.NormalColor, colors.NormalAlphaThresholds, look->Level),
                               !color.UseAdditiveShader));
        // A series glow sits on the same place as the normal one, but has its own template, colour
        // and alpha thresholds and never asks for the transparent material.
        if (color.IsSeries)
        {
            glows.push_back(glowOf(m_WeaponGemFxSeriesTemplate, fx,
                                   WithAlpha(color.SeriesColor, colors.SeriesAlphaThresholds, look->Level), false));
        }
    }
    // Bright glows have places of their own in the table, so their number does not depend on the
    // normal ones.
    if (color.IsBright)
    {
        for (const auto& fx : entry->second.BrightFxs)
        {
            glows.push_back(glowOf(m_WeaponGemFxBrightTemplate, fx,
                                   WithAlpha(color.BrightColor, colors.BrightAlphaThresholds, look->Level), false));
        }
    }
    return glows;
}

// An empty list is fine here: nothing is made, and in the asynchronous case the routine ends at
// once.
void FXRenderer::MakeWeaponGemFx(Stage::SceneObject& weapon, const std::string& weaponModel, std::int32_t gemID)
{
    MakeGlows(WeaponGlows(weapon, weaponModel, gemID), "MakeWeaponGemFx");
}

// ---- Weapon visuals ----

void FXRenderer::MakeWeaponVisualGemFx(Stage::SceneObject& weapon, const std::string& weaponModel, std::int32_t gemID)
{
    // The routine gets a reference instead of the object, because the weapon can be destroyed
    // while the effects are still being made.
    if (GameSetting::UseAsyncLoad())
    {
        (void)StartRoutine(
            InternalCreateWeaponVisualGemFxAsync(Stage::Ref<Stage::SceneObject>::From(weapon), weaponModel, gemID),
            "MakeWeaponVisualGemFx");
        return;
    }
    InternalCreateWeaponVisualGemFxSync(weapon, weaponModel, gemID);
}

// Each effect gets a holder object of its own under the weapon, named after the effect, and the
// instance is placed below that holder with the table's position, rotation and scale. When an
// effect cannot be made, its holder stays empty and the loop goes on.
void FXRenderer::InternalCreateWeaponVisualGemFxSync(Stage::SceneObject& weapon, const std::string& weaponModel,
                                                     std::int32_t gemID)
{
    const auto& visuals = Tables().WeaponVisuals;
    // An absent table and a missing entry are treated alike and end in the same logged error.
    const auto* entry = visuals ? visuals->Find(weaponModel, gemID) : nullptr;
    if (entry == nullptr)
    {
        BKDebug::LogError("WeaponVisualFx Res: {0}, GemID: {1} not found!", weaponModel, gemID);
        return;
    }
    const auto fxs = entry->Fxs;
    for (const auto& fx : fxs)
    {
        Stage::SceneObject& holder = Stage::Scene::CreateObject(fx.Name);
        holder.GetTransform().SetParent(&weapon.GetTransform(), false);
        Stage::SceneObject* instance = InternalCreateFxSync(std::string(WeaponVisualGemFxBundle), fx.Name, fx.Additive);
        if (instance != nullptr)
        {
            Place(*instance, holder.GetTransform(), fx.Position, fx.Rotation, fx.Scale);
        }
    }
}

Stage::Routine FXRenderer::InternalCreateWeaponVisualGemFxAsync(Stage::Ref<Stage::SceneObject> weapon,
                                                                std::string weaponModel, std::int32_t gemID)
{
    const auto& visuals = Tables().WeaponVisuals;
    const auto* entry = visuals ? visuals->Find(weaponModel, gemID) : nullptr;
    if (entry == nullptr)
    {
        BKDebug::LogError("WeaponVisualFx Res: {0}, GemID: {1} not found!", weaponModel, gemID);
        co_return;
    }
    // The list is copied because the loop waits between effects and must not refer into the tables
    // while it does.
    const auto fxs = entry->Fxs;
    for (const auto& fx : fxs)
    {
        // Tested before each effect, since the turn before this one may have waited. Without the
        // weapon no further holder can be attached, so the routine ends.
        if (detail::Gone(weapon))
        {
            co_return;
        }
        Stage::SceneObject& holderObject = Stage::Scene::CreateObject(fx.Name);
        holderObject.GetTransform().SetParent(&weapon.Get()->GetTransform(), false);
        const Stage::Ref<Stage::SceneObject> holder = Stage::Ref<Stage::SceneObject>::From(holderObject);
        // KeepIn stores the created instance here; the holder stays empty when the template is
        // missing or the copy failed.
        const detail::MadeObject created = detail::NewMadeObject();
        Stage::Routine create =
            InternalCreateFxAsync(std::string(WeaponVisualGemFxBundle), fx.Name, fx.Additive, detail::KeepIn(created));
        co_await create;
        Stage::SceneObject* instance = created->Get();
        if (instance == nullptr)
        {
            continue;
        }
        // The holder can go during the wait, with the weapon or alone. The loose instance is
        // destroyed, and the test at the top of the next turn decides whether the weapon is still
        // there for the rest.
        if (detail::Gone(holder))
        {
            Stage::Destroy(*instance);
            continue;
        }
        Place(*instance, holder.Get()->GetTransform(), fx.Position, fx.Rotation, fx.Scale);
    }
}

// ---- Costumes ----

std::vector<FXRenderer::Glow> FXRenderer::ClothGlows(Entities::Sex sex, const BoneTable& bones,
                                                     const std::string& costumeModel, std::int32_t gemID) const
{
    // Like WeaponGlows, this only describes the glows. Normal places always give one, bright
    // places only when their bone exists. With three normal and two bright places, one unknown
    // bone in each group and a bright gem, the result is 3 + 1 = 4 glows.
    std::vector<Glow> glows;
    const std::optional<GemLook> look = LookOf(gemID);
    const auto& clothes = Tables().Clothes;
    // A table without the costume or "Default", or a skeleton without bones, gets no glow.
    const auto* cloth = clothes ? clothes->Find(costumeModel) : nullptr;
    if (!look || cloth == nullptr || bones.empty())
    {
        return glows;
    }
    const GemFxColorData& colors = *Tables().Colors;
    // Any sex other than Man looks for the woman's bone.
    const auto boneOf = [sex, &bones](const auto& fx)
    { return BoneRef(bones, (sex == Entities::Sex::Man ? fx.ManBone : fx.WomanBone).value_or("")); };
    // Rotation, life time and radius stay unset, so Dress leaves the template's values alone.
    const auto glowOf = [](const Stage::AssetPtr<Stage::Prefab>& source, Stage::Ref<Stage::SceneObject> bone,
                           Stage::Vector3 position, Stage::Color startColor)
    { return Glow{source, std::move(bone), position, std::nullopt, std::nullopt, std::nullopt, startColor, false}; };
    for (const auto& fx : cloth->NormalFxs)
    {
        // A bone the skeleton lacks is the default bone (the table's first).
        Stage::Ref<Stage::SceneObject> bone = boneOf(fx);
        // Taking the first entry is allowed because an empty bone table has already returned
        // above.
        glows.push_back(glowOf(m_ClothGemFxNormalTemplate, bone.Get() != nullptr ? bone : bones.front().second,
                               fx.Position,
                               WithAlpha(look->Color->NormalColor, colors.NormalAlphaThresholds, look->Level)));
    }
    if (look->Color->IsBright)
    {
        for (const auto& fx : cloth->BrightFxs)
        {
            Stage::Ref<Stage::SceneObject> bone = boneOf(fx);
            // There is no default bone for bright glows: without its own bone the glow is left
            // out.
            if (bone.Get() != nullptr)
            {
                glows.push_back(glowOf(m_ClothGemFxBrightTemplate, bone, fx.Position,
                                       WithAlpha(look->Color->BrightColor, colors.BrightAlphaThresholds, look->Level)));
            }
        }
    }
    return glows;
}

void FXRenderer::CreateClothGemFx(Entities::Sex sex, const BoneTable& bones, const std::string& costumeModel,
                                  std::int32_t gemID)
{
    MakeGlows(ClothGlows(sex, bones, costumeModel, gemID), "CreateClothGemFx");
}

// ---- Fashion ----

void FXRenderer::CreateFashionGemsFx(Entities::Sex sex, const BoneTable& bones, std::int32_t firstGemID,
                                     std::int32_t secondGemID, std::int32_t thirdGemID)
{
    // The routine receives its own copy of the bone table, since the caller's table may be gone
    // before the last gem is done.
    if (GameSetting::UseAsyncLoad())
    {
        (void)StartRoutine(InternalCreateFashionGemsFxAsync(sex, bones, {firstGemID, secondGemID, thirdGemID}),
                           "CreateFashionGemsFx");
        return;
    }
    // The gems are handled in argument order, and one that yields nothing does not stop those
    // after it.
    for (const std::int32_t gemID : {firstGemID, secondGemID, thirdGemID})
    {
        InternalCreateFashionGemFxSync(sex, bones, gemID);
    }
}

void FXRenderer::InternalCreateFashionGemFxSync(Entities::Sex sex, const BoneTable& bones, std::int32_t gemID)
{
    // An id of -1 is not looked up at all and ends like an unknown gem, without a log entry.
    const Engine::Templates::CharFashionGem* found = gemID == -1 ? nullptr : RoleRenderer::GetFashionGemData(gemID);
    if (found == nullptr)
    {
        return;
    }
    const Engine::Templates::CharFashionGem gem = *found;
    for (const std::string& boneName : BonesOf(gem, sex))
    {
        Stage::SceneObject* bone = FindBone(bones, boneName);
        // A missing bone costs only its own effect; the gem's other bones are still served.
        if (bone == nullptr)
        {
            BKDebug::Log("Bone not found => {0}", boneName);
            continue;
        }
        Stage::SceneObject* instance =
            InternalCreateFxSync(std::string(FashionGemFxBundle), gem.ResName, gem.UseAdditiveShader);
        if (instance == nullptr)
        {
            BKDebug::LogError("ObjectFx {0} not found.", gem.ResName);
            // All bones of a gem use the same effect, so the first failure ends the gem with one
            // error instead of one for each bone.
            return;
        }
        // The scale is stored in percent: 85 becomes 0.85. The cast before the division keeps the
        // fraction, which integer division would drop.
        Place(*instance, bone->GetTransform(), gem.Position, gem.Rotation, static_cast<float>(gem.ScaleP) / 100.0f);
    }
}

// Works through the gems and their bones strictly in turn, with a wait for every instance. Ids
// without fashion data are passed over.
Stage::Routine FXRenderer::InternalCreateFashionGemsFxAsync(Entities::Sex sex, BoneTable bones,
                                                            std::vector<std::int32_t> gemIDs)
{
    for (const std::int32_t gemID : gemIDs)
    {
        const Engine::Templates::CharFashionGem* found = gemID == -1 ? nullptr : RoleRenderer::GetFashionGemData(gemID);
        if (found == nullptr)
        {
            continue;
        }
        // Copied because the waits below must not hold a pointer into the gem data, and the loop
        // over the bone names refers into this copy.
        const Engine::Templates::CharFashionGem gem = *found;
        for (const std::string& boneName : BonesOf(gem, sex))
        {
            // Kept as a reference so that the bone can be tested again after the wait.
            const Stage::Ref<Stage::SceneObject> bone = BoneRef(bones, boneName);
            if (bone.Get() == nullptr)
            {
                BKDebug::Log("Bone not found => {0}", boneName);
                continue;
            }
            const detail::MadeObject created = detail::NewMadeObject();
            Stage::Routine create = InternalCreateFxAsync(std::string(FashionGemFxBundle), gem.ResName,
                                                          gem.UseAdditiveShader, detail::KeepIn(created));
            co_await create;
            Stage::SceneObject* instance = created->Get();
            if (instance == nullptr)
            {
                continue;
            }
            // Only this bone is known to be gone, so the loose instance is destroyed and the next
            // bone gets its own test.
            if (detail::Gone(bone))
            {
                Stage::Destroy(*instance);
                continue;
            }
            Place(*instance, bone.Get()->GetTransform(), gem.Position, gem.Rotation,
                  static_cast<float>(gem.ScaleP) / 100.0f);
        }
    }
}

} // namespace Brannock::Game::Renderers
