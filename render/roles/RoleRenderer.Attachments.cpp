// What hangs on a role's bones (weapons with trails, wings, the soul, the mount) and the choice of
// its clips by action set, sex, weapon and mount.

#include "render/roles/RoleRenderer.h"

#include "data/settings/GameSetting.h"
#include "foundation/extensions/TransformExtensions.h"
#include "render/FXRenderer.h"
#include "render/ObjectLocations.h"
#include "render/ObjectRenderer.h"
#include "render/detail/AsyncCopies.h"
#include "render/lines/IBoneSource.h"
#include "render/lines/WeaponTrailRenderer.h"
#include "stage/math/Quaternion.h"
#include "stage/render/MaterialPropertyBlock.h"
#include "stage/render/SkinnedMeshRenderer.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <optional>

namespace Brannock::Game::Renderers
{
namespace
{

using detail::Gone;
using Engine::Logic::GameSetting;
using Engine::Templates::CharSkeleton;
using Engine::Utilities::Extensions::TransformExtensions;
using ObjectRef = Stage::Ref<Stage::SceneObject>;

// The location's bone on the role: through its view's bone table, else by name at any depth.
Stage::SceneObject* LocationBone(Stage::SceneObject& go, const CharSkeleton::Location* location)
{
    // A null location gives a null bone, so a bone that is found proves that its location exists.
    // Callers rely on this and read the location after testing the bone alone.
    return location != nullptr ? FindBone(&go, location->BoneName) : nullptr;
}

// Without a name every child goes; with one, only the children of exactly that name. They are
// gathered first and destroyed afterwards, so that the index loop never runs over a child list
// that is changing.
void DestroyChildren(Stage::SceneObject& bone, std::optional<std::string_view> named)
{
    std::vector<Stage::SceneObject*> doomed;
    for (std::size_t i = 0; i < bone.ChildObjectCount(); ++i)
    {
        Stage::SceneObject& child = bone.ChildObject(i);
        if (!named || child.Name() == *named)
        {
            doomed.push_back(&child);
        }
    }
    for (Stage::SceneObject* child : doomed)
    {
        Stage::Destroy(*child);
    }
}

// One piece to hang on a bone: its template, name and placement.
struct Attachment
{
    // Attachments are filled by position in WingAttachment, PrepareWeapons and SetSoul, so a
    // change to the order of these fields must be made there too.
    std::string Path;
    std::string Model;
    // Handed to the template load only. When the template is already present it has no effect.
    bool Additive = false;
    // A Ref and not a pointer, because the bone may be destroyed while a routine waits for the
    // template or the copy.
    ObjectRef Bone;
    std::string Name;
    Stage::Vector3 Position;
    Stage::Vector3 Rotation;
    // Unset for weapons and the soul, which then keep the scale of their template.
    std::optional<Stage::Vector3> Scale;
    // "_Alpha" of the skinned renderers, when set.
    std::optional<float> Alpha;
};

// The bone must still exist here, as it is dereferenced untested. The routines therefore test it
// with Gone after their last wait and before they come here.
void Place(Stage::SceneObject& instance, const Attachment& piece)
{
    // This name is how the piece is found again: DestroyChildren removes an old soul or wing by
    // it, and SetWeaponVisible looks the weapon up by it.
    instance.SetName(piece.Name);
    Stage::Transform& transform = instance.GetTransform();
    // The parent comes first, so that the position, rotation and scale that follow are relative to
    // the bone.
    transform.SetParent(&piece.Bone.Get()->GetTransform(), false);
    transform.SetLocalPosition(piece.Position);
    transform.SetLocalEulerAngles(piece.Rotation);
    if (piece.Scale)
    {
        transform.SetLocalScale(*piece.Scale);
    }
    if (piece.Alpha)
    {
        for (Stage::SkinnedMeshRenderer* renderer : instance.GetComponentsInChildren<Stage::SkinnedMeshRenderer>(true))
        {
            Stage::MaterialPropertyBlock block;
            block.SetFloat("_Alpha", *piece.Alpha);
            renderer->SetPropertyBlock(block);
        }
    }
}

// A placed piece with its listed effects.
void PlaceWithFx(Stage::SceneObject& instance, const Attachment& piece)
{
    // The object now bears the name of its slot, such as "Soul", so its effects are looked up by
    // the model's name instead.
    Place(instance, piece);
    ObjectLocations::LoadEquipFx(instance, piece.Model);
}

// The weapon's trail between its anchors (the effect data's, else 20 and 100 units up).
void AddTrail(Stage::SceneObject& weapon, const std::string& model, const Stage::AssetPtr<Stage::Material>& material)
{
    auto& trail = weapon.AddComponent<WeaponTrailRenderer>();
    trail.FrameLength = 4;
    trail.SetMaterial(material);
    Stage::Vector3 lower;
    Stage::Vector3 upper;
    if (!FXRenderer::MakeWeaponTrailLocation(model, lower, upper))
    {
        lower = Stage::Vector3(0.0f, 20.0f, 0.0f);
        upper = Stage::Vector3(0.0f, 100.0f, 0.0f);
    }
    trail.SetLowerPosition(lower);
    trail.SetUpperPosition(upper);
}

// Does nothing for a null weapon, so callers may pass the result of a hand that could not be made.
// A gem id of -1 means there is no gem effect to add.
void AddGemFx(Stage::SceneObject* weapon, const std::string& model, std::int32_t gemID)
{
    FXRenderer* fx = FXRenderer::Instance();
    if (weapon == nullptr || model.empty() || gemID == -1 || fx == nullptr)
    {
        return;
    }
    if (FXRenderer::IsWeaponVisual(model))
    {
        fx->MakeWeaponVisualGemFx(*weapon, model, gemID);
    }
    else
    {
        fx->MakeWeaponGemFx(*weapon, model, gemID);
    }
}

// The wing or sub-wing of a record, at its location plus the record's offsets for the sex.
std::optional<Attachment> WingAttachment(Stage::SceneObject& go, Entities::Sex sex, const std::string& name,
                                         const Engine::Templates::CharWing& wing)
{
    // The name is both the key of the location and the name of the placed object, so "Wing" and
    // "SubWing" can have different bones and offsets.
    const CharSkeleton::Location* location = RoleRenderer::GetBoneLocation(sex, name);
    Stage::SceneObject* bone = LocationBone(go, location);
    if (bone == nullptr)
    {
        return std::nullopt;
    }
    // Any value other than Man takes the woman's offsets. They are added to the location, so a
    // location height of 10 with an offset of -3 places the wing at 7.
    const bool man = sex == Entities::Sex::Man;
    Attachment piece{RoleRenderer::BundlePath("Roles/Wings/", wing.Model),
                     wing.Model,
                     wing.UseAdditiveShader,
                     ObjectRef::From(*bone),
                     name,
                     location->Position + (man ? wing.ManPosition : wing.WomanPosition),
                     location->Rotation + (man ? wing.ManRotation : wing.WomanRotation),
                     wing.ScaleP / 100.0f,
                     {}};
    // Alpha stays unset at 100, and Place then leaves the renderers untouched. With an alpha of
    // 40, Place sets "_Alpha" to 0.4.
    if (wing.UseAdditiveShader && wing.Alpha != 100)
    {
        piece.Alpha = static_cast<float>(wing.Alpha) / 100.0f;
    }
    return piece;
}

// Calling an empty std::function throws, so an omitted callback is skipped here.
void Call(const RoleRenderer::ModelCallback& onDone, Stage::SceneObject* object)
{
    if (onDone)
    {
        onDone(object);
    }
}

// Null for an id without a record, which the clip methods below take as having no mount. The
// pointer leads into the shared table, so SetMount's routine receives a copy of the record.
const Engine::Templates::CharMount* MountOf(std::int32_t id)
{
    const auto& mounts = RoleRenderer::Templates().Mounts;
    const auto found = mounts.find(id);
    return found == mounts.end() ? nullptr : &found->second;
}

} // namespace

// ---- Weapons ----

namespace
{
// An unset hand has no model in the record or no bone on the role; for an unknown weapon id both
// are unset.
struct WeaponHands
{
    std::optional<Attachment> Left;
    std::optional<Attachment> Right;
};

// Clears both hand bones and works out the weapons to hang there.
WeaponHands PrepareWeapons(Stage::SceneObject& go, Entities::Sex sex, std::int32_t id)
{
    const CharSkeleton::Location* leftLocation = RoleRenderer::GetBoneLocation(sex, "LeftWeapon");
    const CharSkeleton::Location* rightLocation = RoleRenderer::GetBoneLocation(sex, "RightWeapon");
    Stage::SceneObject* leftBone = LocationBone(go, leftLocation);
    Stage::SceneObject* rightBone = LocationBone(go, rightLocation);
    // The hands are emptied before the id is looked up, so setting an unknown id takes the weapons
    // off. Unlike the soul and wings, everything under the bone goes, whatever its name.
    for (Stage::SceneObject* bone : {leftBone, rightBone})
    {
        if (bone != nullptr)
        {
            DestroyChildren(*bone, std::nullopt);
        }
    }
    WeaponHands hands;
    const auto& weapons = RoleRenderer::Templates().Weapons;
    const auto found = weapons.find(id);
    if (found == weapons.end())
    {
        return hands;
    }
    const auto hand = [](const std::string& model, Stage::SceneObject* bone, const CharSkeleton::Location* location,
                         const char* name) -> std::optional<Attachment>
    {
        // The bone test also guards the location read below, because a bone is only ever found
        // through its location.
        if (model.empty() || bone == nullptr)
        {
            return std::nullopt;
        }
        return Attachment{RoleRenderer::BundlePath("Roles/Weapons/", model),
                          model,
                          false,
                          ObjectRef::From(*bone),
                          name,
                          location->Position,
                          location->Rotation,
                          std::nullopt,
                          std::nullopt};
    };
    hands.Left = hand(found->second.LeftModel, leftBone, leftLocation, "LeftWeapon");
    hands.Right = hand(found->second.RightModel, rightBone, rightLocation, "RightWeapon");
    return hands;
}
} // namespace

void RoleRenderer::SetWeapon(Stage::SceneObject& go, Entities::Sex sex, std::int32_t id, std::int32_t firstGemID,
                             WeaponCallback onDone)
{
    // Done at once in both forms: with routine loading the hands stay empty until the new weapons
    // arrive.
    WeaponHands hands = PrepareWeapons(go, sex, id);
    if (GameSetting::UseAsyncLoad())
    {
        // The role travels as a Ref and the rest by value, since the caller's references may be
        // dead when the routine resumes.
        auto routine = [](RoleRenderer* self, ObjectRef owner, WeaponHands weapons, std::int32_t gemID,
                          WeaponCallback done) -> Stage::Routine
        {
            // Refs again, because the left weapon may be destroyed while the right one is still
            // loading.
            ObjectRef made[2];
            std::optional<Attachment>* pieces[2] = {&weapons.Left, &weapons.Right};
            for (int i = 0; i < 2; ++i)
            {
                if (!*pieces[i])
                {
                    continue;
                }
                const Attachment& piece = **pieces[i];
                if (!HasTemplate(piece.Path, piece.Model))
                {
                    Stage::Routine load = self->InternalLoadTemplateAsync(piece.Path, piece.Model, false);
                    co_await load;
                }
                // The load reports nothing, so its success shows only here. A hand without a
                // template is skipped and the other is still tried; the callback gets null for the
                // skipped one.
                Stage::SceneObject* weaponTemplate = GetTemplate(piece.Path, piece.Model);
                if (weaponTemplate == nullptr)
                {
                    continue;
                }
                const detail::MadeObject copy = detail::NewMadeObject();
                Stage::Routine instantiate = detail::InstantiateFirstAsync(ObjectRef::From(*weaponTemplate), copy);
                co_await instantiate;
                Stage::SceneObject* instance = copy->Get();
                // Tested after the hand's last wait and before the copy is used. The copy has no
                // parent on the role yet, so it would not go with the role and must be destroyed
                // here.
                if (Gone(owner) || Gone(piece.Bone))
                {
                    if (instance != nullptr)
                    {
                        Stage::Destroy(*instance);
                    }
                    // The weapons are made as a pair or not at all once something has gone: if the
                    // left is in place and the right bone has vanished, the left is destroyed too
                    // and nobody is called.
                    for (const ObjectRef& earlier : made)
                    {
                        if (Stage::SceneObject* object = earlier.Get())
                        {
                            Stage::Destroy(*object);
                        }
                    }
                    co_return;
                }
                if (instance == nullptr)
                {
                    continue;
                }
                Place(*instance, piece);
                AddTrail(*instance, piece.Model, self->WeaponTrailMaterial());
                ObjectLocations::LoadEquipFx(*instance, piece.Model);
                made[i] = ObjectRef::From(*instance);
            }
            // The gem effects follow once both hands are through. If the left weapon was destroyed
            // during the wait for the right, its Ref gives null and AddGemFx ignores it.
            if (weapons.Left)
            {
                AddGemFx(made[0].Get(), weapons.Left->Model, gemID);
            }
            if (weapons.Right)
            {
                AddGemFx(made[1].Get(), weapons.Right->Model, gemID);
            }
            // Reached for an unknown id as well, with two nulls. SetSoul and the wings differ
            // here: their routine form is silent for an unknown id.
            if (done)
            {
                done(made[0].Get(), made[1].Get());
            }
        };
        (void)StartRoutine(routine(this, ObjectRef::From(go), std::move(hands), firstGemID, std::move(onDone)),
                           "InternalSetWeaponAsync");
        return;
    }
    // The same steps as the routine, but plain pointers are enough and the Gone tests fall away,
    // as nothing waits between making a weapon and using it.
    Stage::SceneObject* made[2] = {nullptr, nullptr};
    const std::optional<Attachment>* pieces[2] = {&hands.Left, &hands.Right};
    for (int i = 0; i < 2; ++i)
    {
        if (!*pieces[i])
        {
            continue;
        }
        const Attachment& piece = **pieces[i];
        if (!HasTemplate(piece.Path, piece.Model))
        {
            InternalLoadTemplateSync(piece.Path, piece.Model, false);
        }
        // When the template is still missing after the load, made[i] stays null and is passed on
        // like that.
        if (Stage::SceneObject* weaponTemplate = GetTemplate(piece.Path, piece.Model))
        {
            made[i] = &Stage::Instantiate(*weaponTemplate);
            Place(*made[i], piece);
            AddTrail(*made[i], piece.Model, m_WeaponTrailMaterial);
            ObjectLocations::LoadEquipFx(*made[i], piece.Model);
        }
    }
    if (hands.Left)
    {
        AddGemFx(made[0], hands.Left->Model, firstGemID);
    }
    if (hands.Right)
    {
        AddGemFx(made[1], hands.Right->Model, firstGemID);
    }
    if (onDone)
    {
        onDone(made[0], made[1]);
    }
}

// Acts on the objects that Place named after their hand; a hand without a bone or weapon is passed
// over. The trail is changed only when showing: a call with true and false shows the weapon
// without its trail, while hiding leaves the trail's setting as it was.
void RoleRenderer::SetWeaponVisible(Stage::SceneObject& go, Entities::Sex sex, bool isVisible, bool activeTrail)
{
    for (const char* name : {"LeftWeapon", "RightWeapon"})
    {
        Stage::SceneObject* bone = LocationBone(go, GetBoneLocation(sex, name));
        if (bone == nullptr)
        {
            continue;
        }
        Stage::Transform* weapon = TransformExtensions::FindChild(bone->GetTransform(), name, true);
        if (weapon == nullptr)
        {
            continue;
        }
        weapon->GetSceneObject().SetActive(isVisible);
        if (isVisible)
        {
            if (auto* trail = weapon->GetSceneObject().GetComponent<WeaponTrailRenderer>())
            {
                trail->Enabled = activeTrail;
            }
        }
    }
}

// ---- Soul and wings ----

namespace
{
// Hangs the piece at once; null when its template is missing.
Stage::SceneObject* AttachSync(RoleRenderer& roles, const Attachment& piece)
{
    // The additive flag counts only for the first load of a template; later pieces of the same
    // path and model share what that load produced.
    if (!RoleRenderer::HasTemplate(piece.Path, piece.Model))
    {
        roles.InternalLoadTemplateSync(piece.Path, piece.Model, piece.Additive);
    }
    Stage::SceneObject* pieceTemplate = RoleRenderer::GetTemplate(piece.Path, piece.Model);
    if (pieceTemplate == nullptr)
    {
        return nullptr;
    }
    Stage::SceneObject& instance = Stage::Instantiate(*pieceTemplate);
    PlaceWithFx(instance, piece);
    return &instance;
}

// The same by routine; a piece whose role or bone went meanwhile is destroyed and nobody is called.
Stage::Routine AttachAsync(RoleRenderer* roles, ObjectRef owner, Attachment piece, RoleRenderer::ModelCallback onDone)
{
    if (!RoleRenderer::HasTemplate(piece.Path, piece.Model))
    {
        Stage::Routine load = roles->InternalLoadTemplateAsync(piece.Path, piece.Model, piece.Additive);
        co_await load;
    }
    Stage::SceneObject* pieceTemplate = RoleRenderer::GetTemplate(piece.Path, piece.Model);
    // This is reported before the owner is tested, so a callback that receives null must not
    // assume that the role still exists.
    if (pieceTemplate == nullptr)
    {
        Call(onDone, nullptr);
        co_return;
    }
    const detail::MadeObject made = detail::NewMadeObject();
    Stage::Routine copy = detail::InstantiateFirstAsync(ObjectRef::From(*pieceTemplate), made);
    co_await copy;
    Stage::SceneObject* instance = made->Get();
    // Until PlaceWithFx has run, the copy hangs on nothing and would be left over if the role
    // went. The bone is tested separately because it can vanish while the role remains.
    if (Gone(owner) || Gone(piece.Bone))
    {
        if (instance != nullptr)
        {
            Stage::Destroy(*instance);
        }
        co_return;
    }
    if (instance != nullptr)
    {
        PlaceWithFx(*instance, piece);
    }
    // Also called when the copy came out null, so a living role always gets an answer.
    Call(onDone, instance);
}
} // namespace

// Replaces the soul on the role's "Soul" bone. The old one is removed before the id is looked up,
// so an unknown id simply takes it off, and other children of the bone stay.
void RoleRenderer::SetSoul(Stage::SceneObject& go, Entities::Sex sex, std::int32_t id, ModelCallback onDone)
{
    const CharSkeleton::Location* location = GetBoneLocation(sex, "Soul");
    Stage::SceneObject* bone = LocationBone(go, location);
    if (bone != nullptr)
    {
        DestroyChildren(*bone, "Soul");
    }
    const auto& souls = Templates().Souls;
    const auto found = souls.find(id);
    const bool async = GameSetting::UseAsyncLoad();
    if (found == souls.end() || bone == nullptr)
    {
        // A missing bone calls back with null in both forms. With the bone present, an unknown id
        // calls back only in the synchronous form and is passed over silently in the other.
        if (!async || bone == nullptr)
        {
            Call(onDone, nullptr);
        }
        return;
    }
    const std::string& model = found->second.Model;
    // Bone and location are both known to exist here, and the piece holds copies of the model name
    // and the offsets, so the routine does not depend on the table.
    Attachment piece{RoleRenderer::BundlePath("Roles/Souls/", model),
                     model,
                     false,
                     ObjectRef::From(*bone),
                     "Soul",
                     location->Position,
                     location->Rotation,
                     std::nullopt,
                     std::nullopt};
    if (async)
    {
        (void)StartRoutine(AttachAsync(this, ObjectRef::From(go), std::move(piece), std::move(onDone)),
                           "InternalSetSoulAsync");
        return;
    }
    Call(onDone, AttachSync(*this, piece));
}

namespace
{
void SetAnyWing(RoleRenderer& roles, Stage::SceneObject& go, Entities::Sex sex, std::int32_t id, const char* name,
                RoleRenderer::ModelCallback onDone)
{
    // Only children of this name are removed, so changing the wing leaves a sub-wing in place even
    // if both hang on one bone.
    if (Stage::SceneObject* bone = LocationBone(go, RoleRenderer::GetBoneLocation(sex, name)))
    {
        DestroyChildren(*bone, std::string_view(name));
    }
    const Engine::Templates::CharWing* wing = RoleRenderer::GetWingData(id);
    const bool async = GameSetting::UseAsyncLoad();
    std::optional<Attachment> piece = wing != nullptr ? WingAttachment(go, sex, name, *wing) : std::nullopt;
    if (!piece)
    {
        // A known wing without a piece means that its bone is missing, which is reported in both
        // forms. An unknown id is silent in the routine form even when the bone is missing too,
        // where SetSoul would call back.
        if (!async || wing != nullptr)
        {
            Call(onDone, nullptr);
        }
        return;
    }
    // The two kinds differ only in the routine's name. The comparison goes through string_view
    // because comparing two char pointers would compare addresses.
    if (async)
    {
        (void)roles.StartRoutine(AttachAsync(&roles, ObjectRef::From(go), std::move(*piece), std::move(onDone)),
                                 name == std::string_view("Wing") ? "InternalSetWingAsync" : "InternalSetSubWingAsync");
        return;
    }
    Call(onDone, AttachSync(roles, *piece));
}
} // namespace

void RoleRenderer::SetWing(Stage::SceneObject& go, Entities::Sex sex, std::int32_t id, ModelCallback onDone)
{
    SetAnyWing(*this, go, sex, id, "Wing", std::move(onDone));
}

void RoleRenderer::SetSubWing(Stage::SceneObject& go, Entities::Sex sex, std::int32_t id, ModelCallback onDone)
{
    SetAnyWing(*this, go, sex, id, "SubWing", std::move(onDone));
}

// ---- Mount ----

namespace
{
// Seats the mount under its owner, hidden until its rider sits, with its effects and the rider's seat.
// The effects are attached before the mount is hidden: their bones are looked up among active objects
// only, so a hidden mount would find none.
void DressMount(Stage::SceneObject& mount, Stage::SceneObject& owner, const Engine::Templates::CharMount& data,
                const CharSkeleton::Location& ride)
{
    mount.SetName("Mount");
    Stage::Transform& transform = mount.GetTransform();
    // The mount hangs on the role object itself, not on a bone, which is why SetMount's routine
    // needs to test only the owner.
    transform.SetParent(&owner.GetTransform(), false);
    transform.SetLocalRotation(Stage::Quaternion::Identity());
    ObjectLocations::LoadMountFxs(mount, data.Model);
    mount.SetActive(false);
    // If the model lacks the seat's bone, the mount is still made, only without a "Rider
    // Container".
    if (Stage::Transform* bone = TransformExtensions::FindChild(transform, ride.BoneName, true))
    {
        Stage::SceneObject& seat = Stage::Scene::CreateObject("Rider Container");
        seat.GetTransform().SetParent(bone, false);
        seat.GetTransform().SetLocalPosition(ride.Position);
        seat.GetTransform().SetLocalEulerAngles(ride.Rotation);
    }
    // A percentage, as in the previews: 120 gives 1.2. The seat is a child of the mount, so its
    // offset is scaled along with it.
    const float scale = static_cast<float>(ObjectRenderer::GetModelScalePercent("Default")) / 100.0f;
    transform.SetLocalScale(Stage::Vector3(scale, scale, scale));
}
} // namespace

// A mount that cannot be made (unknown id, no seat location, no template) calls back with null in both
// forms, so that its rider stops waiting for it.
void RoleRenderer::SetMount(Stage::SceneObject& go, std::int32_t id, ModelCallback onDone)
{
    // Unlike the soul and wing setters, this does not remove a "Mount" that already hangs on the
    // role.
    const Engine::Templates::CharMount* data = MountOf(id);
    const CharSkeleton::Location* ride =
        data != nullptr ? ObjectLocations::GetLocation(data->Model, "RidePosition") : nullptr;
    // One test for two cases: ride is also null when the id has no record, so data may be
    // dereferenced from here on.
    if (ride == nullptr)
    {
        Call(onDone, nullptr);
        return;
    }
    const std::string path = RoleRenderer::BundlePath("Roles/Mounts/", data->Model);
    if (GameSetting::UseAsyncLoad())
    {
        // The record and the seat are copied into the routine, so it does not hold pointers into
        // the tables while it waits.
        auto routine = [](RoleRenderer* self, ObjectRef owner, Engine::Templates::CharMount mount,
                          CharSkeleton::Location seat, std::string bundlePath, ModelCallback done) -> Stage::Routine
        {
            if (!HasTemplate(bundlePath, mount.Model))
            {
                Stage::Routine load = self->InternalLoadMountAsync(mount);
                co_await load;
            }
            Stage::SceneObject* mountTemplate = GetTemplate(bundlePath, mount.Model);
            if (mountTemplate == nullptr)
            {
                Call(done, nullptr);
                co_return;
            }
            const detail::MadeObject made = detail::NewMadeObject();
            Stage::Routine copy = detail::InstantiateFirstAsync(ObjectRef::From(*mountTemplate), made);
            co_await copy;
            Stage::SceneObject* instance = made->Get();
            // The copy gets its parent only in DressMount, so it has to be destroyed by hand when
            // the rider has gone; the callback is then dropped.
            if (Gone(owner))
            {
                if (instance != nullptr)
                {
                    Stage::Destroy(*instance);
                }
                co_return;
            }
            if (instance != nullptr)
            {
                DressMount(*instance, *owner.Get(), mount, seat);
            }
            Call(done, instance);
        };
        (void)StartRoutine(routine(this, ObjectRef::From(go), *data, *ride, path, std::move(onDone)),
                           "InternalSetMountAsync");
        return;
    }
    if (!HasTemplate(path, data->Model))
    {
        InternalLoadMountSync(*data);
    }
    Stage::SceneObject* mountTemplate = GetTemplate(path, data->Model);
    if (mountTemplate == nullptr)
    {
        Call(onDone, nullptr);
        return;
    }
    // DressMount leaves the mount inactive, so the callback receives it hidden, and nothing here
    // shows it again.
    Stage::SceneObject& mount = Stage::Instantiate(*mountTemplate);
    DressMount(mount, go, *data, *ride);
    Call(onDone, &mount);
}

// ---- Clips ----

const Engine::Templates::CharActionSet::ActionWeapon* RoleRenderer::FindAction(std::int32_t actionSetID,
                                                                               Entities::Sex sex,
                                                                               Engine::Templates::WeaponType weaponType,
                                                                               std::int32_t mountID, bool* hideWeapon)
{
    // Narrows down in three steps: action set, then action, then the variant for the weapon type.
    // A miss at any step gives null, and the result points into the shared tables.
    const auto& tables = Templates();
    const Engine::Templates::CharActionSet* set = nullptr;
    if (const Engine::Templates::CharMount* mount = MountOf(mountID))
    {
        set = tables.GetActionSet(sex == Entities::Sex::Man ? mount->ManActionSet : mount->WomanActionSet);
    }
    // The skeleton's own set serves when there is no mount or the mount's set is unknown. It does
    // not fill gaps: if the mount's set exists but lacks the action, the search fails.
    if (set == nullptr)
    {
        set = tables.GetActionSet(SkeletonName(sex));
    }
    if (set == nullptr)
    {
        return nullptr;
    }
    const auto action = set->ActionSets.find(actionSetID);
    if (action == set->ActionSets.end())
    {
        return nullptr;
    }
    const auto variant = action->second.Actions.find(weaponType);
    if (variant == action->second.Actions.end())
    {
        return nullptr;
    }
    // Written only on success, so the caller must give the flag a starting value, as GetAnimation
    // does with false.
    if (hideWeapon != nullptr)
    {
        *hideWeapon = action->second.HideWeapon;
    }
    return &variant->second;
}

void RoleRenderer::GetAnimation(std::int32_t actionSetID, Entities::Sex sex, Engine::Templates::WeaponType weaponType,
                                std::int32_t mountID, AnimationCallback onDone)
{
    bool hideWeapon = false;
    const Engine::Templates::CharActionSet::ActionWeapon* variant =
        FindAction(actionSetID, sex, weaponType, mountID, &hideWeapon);
    // Without a variant there is no callback in either form, so callers must not wait for one.
    if (variant == nullptr)
    {
        return;
    }
    const std::string name = variant->ActionName;
    // The folder depends on the sex alone, so a clip chosen through a mount's action set is also
    // read from the skeleton's folder.
    const std::string path = RoleRenderer::BundlePath("Roles/Actions/" + SkeletonName(sex) + "/", name);
    // Unset means no mount. With a mount it is set even if the action has no mount clip: action 4
    // gives "BASE_ACTION_N_RUN", action 2 an empty string.
    std::optional<std::string> mountClip;
    if (MountOf(mountID) != nullptr)
    {
        mountClip = GetMountActionName(actionSetID);
    }
    if (GameSetting::UseAsyncLoad())
    {
        auto routine = [](RoleRenderer* self, std::string clipPath, std::string clipName, Entities::Sex clipSex,
                          std::optional<std::string> mount, bool hide, AnimationCallback done) -> Stage::Routine
        {
            if (!HasAnimation(clipPath, clipName))
            {
                Stage::Routine load = self->InternalLoadRoleAnimationAsync(clipName, clipSex);
                co_await load;
            }
            if (done)
            {
                // This overload only looks up the loaded clip by path and name; it does not start
                // another load.
                done(GetAnimation(clipPath, clipName), mount, hide);
            }
        };
        (void)StartRoutine(routine(this, path, name, sex, mountClip, hideWeapon, std::move(onDone)),
                           "InternalGetAnimationAsync");
        return;
    }
    if (!HasAnimation(path, name))
    {
        InternalLoadRoleAnimationSync(name, sex);
    }
    if (onDone)
    {
        onDone(GetAnimation(path, name), mountClip, hideWeapon);
    }
}

// Reads the duration from the template data, so the clip itself need not be loaded. An action or
// clip without a record gives 0, which callers should be ready for before dividing by it.
float RoleRenderer::GetAnimationTime(std::int32_t actionSetID, Entities::Sex sex,
                                     Engine::Templates::WeaponType weaponType, std::int32_t mountID)
{
    const auto* variant = FindAction(actionSetID, sex, weaponType, mountID);
    if (variant == nullptr)
    {
        return 0.0f;
    }
    const Engine::Templates::RoleAnimationData* clip = Templates().GetAnimation(sex, variant->ActionName);
    return clip != nullptr ? clip->Duration : 0.0f;
}

const RoleRenderer::ActionSounds* RoleRenderer::GetActionSetSounds(Entities::Sex sex,
                                                                   Engine::Templates::WeaponType weaponType,
                                                                   std::int32_t actionSetID, std::int32_t mountID)
{
    const auto* variant = FindAction(actionSetID, sex, weaponType, mountID);
    // An action without sounds and a missing action both give null, so a non-null result has at
    // least one entry. It points into the shared tables.
    return variant != nullptr && !variant->Sounds.empty() ? &variant->Sounds : nullptr;
}

std::string RoleRenderer::GetMountActionName(std::int32_t roleActionID)
{
    switch (roleActionID)
    {
    case 0:
        return "BASE_ACTION_N_IDLE";
    case 1:
        return "BASE_ACTION_N_IDLE_EX0";
    case 4:
        return "BASE_ACTION_N_RUN";
    case 9:
        return "BASE_ACTION_N_JUMP_N";
    // Other actions have no mount clip and give an empty name, which GetAnimation passes on as it
    // is.
    default:
        return {};
    }
}

} // namespace Brannock::Game::Renderers
