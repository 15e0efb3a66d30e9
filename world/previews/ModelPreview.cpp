/*
 * Shows game models as pictures: a loaded model goes into a container far out in the scene, and a
 * cloned camera films it into a texture. A static Create asks a renderer for the model; the
 * callback wraps it, which takes an id, a camera and a texture, then places container and camera
 * and, for kinds that have one, starts an idle clip before the caller's callback runs. Id pools,
 * source camera and builders live in one shared store, so a preview made before the source camera
 * is set has no picture. OnDestroy gives the id, texture and camera back.
 */
#include "world/previews/ModelPreview.h"

#include "data/items/ItemManager.h"
#include "data/records/RoleData.h"
#include "data/session/Global.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/runtime/BehaviourExtensions.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/IDPool.h"
#include "render/AnimationPlayer.h"
#include "render/ObjectRenderer.h"
#include "render/creatures/MonsterRenderer.h"
#include "render/roles/RoleRenderer.h"
#include "stage/anim/ClipPlayer.h"
#include "stage/math/ColorUtility.h"
#include "stage/render/Graphics.h"
#include "stage/render/MaterialPropertyBlock.h"
#include "stage/render/Renderer.h"
#include "stage/render/SkinnedMeshRenderer.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"
#include "world/spawn/RoleModels.h"

#include <array>
#include <memory>
#include <optional>

namespace Brannock::Game::Components
{
namespace
{

using Engine::Managers::ItemManager;
using Engine::Templates::WeaponType;
using Engine::Utilities::Extensions::TransformExtensions;
using Renderers::RoleRenderer;

struct PreviewStore
{
    // Indexed by the number of the Kind, so the size has to follow the enum: Wing is 5 and uses
    // the last of the six slots.
    std::array<Engine::Utilities::IDPool, 6> Pools;
    // The camera that Setup clones. It is fetched with Get() and tested at the moment a preview is
    // set up.
    Stage::Ref<Stage::Camera> Camera;
    // Install hands out the address of this member, so the store has to outlive every call through
    // the seam.
    ModelPreviewBuilders Builders;
};

PreviewStore& Store()
{
    return Engine::Utilities::ClientState::Store<PreviewStore>();
}

// Every active renderer under the object on the preview layer, skinned ones drawn off screen too.
void ToPreviewLayer(Stage::SceneObject& object)
{
    const int layer = Engine::Logic::Global::ModelPreviewLayer();
    for (Stage::Renderer* renderer : object.GetComponentsInChildren<Stage::Renderer>())
    {
        renderer->GetSceneObject().SetLayer(layer);
        if (auto* skinned = dynamic_cast<Stage::SkinnedMeshRenderer*>(renderer))
        {
            skinned->SetUpdateWhenOffscreen(true);
        }
    }
    // The loop reaches just the objects that carry a renderer, so the root object needs its layer
    // set on its own.
    object.SetLayer(layer);
}

} // namespace

// The row follows from the enum's number: Role stands at 0, Pet (2) at 20000 and Wing (5) at
// 50000. Renumbering the enum moves the rows and also changes which id pool a kind draws from.
float ModelPreview::Row(Kind kind)
{
    return static_cast<float>(kind) * 10000.0f;
}

// Affects previews set up afterwards; existing ones keep the clone they already made.
void ModelPreview::SetPreviewCamera(Stage::Camera* camera)
{
    Store().Camera = Stage::Ref<Stage::Camera>(camera);
}

// Takes the id first, so that Place can compute a position even when there is no camera. Without a
// source camera the method stops there: the preview then has a container and an id, but its camera
// and texture stay null, which Place and OnDestroy both allow for.
void ModelPreview::Setup(Kind kind)
{
    m_Kind = kind;
    // The id is unique within its kind while it is held; OnDestroy has to return it to this same
    // pool, which is why the kind is stored along with it.
    m_Id = Store().Pools[static_cast<std::size_t>(kind)].Take();
    Stage::Camera* source = Store().Camera.Get();
    if (source == nullptr)
    {
        return;
    }
    Stage::SceneObject& clone = Stage::Instantiate(source->GetSceneObject());
    // The clone shares the source's parent and keeps its local values, so the local position that
    // Place writes is measured in the same space as the source camera's.
    clone.GetTransform().SetParent(source->GetTransform().Parent(), false);
    Stage::Camera* camera = clone.GetComponent<Stage::Camera>();
    m_Texture = std::make_shared<Stage::RenderTexture>(TextureSize, TextureSize, 16);
    m_Texture->Create();
    if (camera != nullptr)
    {
        // The target is set before the clone is activated below, so the clone does not draw to the
        // screen in between.
        camera->SetTargetTexture(m_Texture);
    }
    clone.SetActive(true);
    m_Camera = Stage::Ref<Stage::Camera>(camera);
}

// Moves container and camera by the same offset, so the framing depends on the key's parameters
// alone and not on the id. A pet with id 3 stands at x = 3 * 1000 = 3000 and y = 20000, and its
// camera at that point plus the key's camera position. It needs the id from Setup.
void ModelPreview::Place(const std::string& key)
{
    const Stage::Vector3 container{static_cast<float>(m_Id) * Spacing, Row(m_Kind), 0.0f};
    GetTransform().SetLocalPosition(container);
    if (Stage::Camera* camera = m_Camera.Get())
    {
        camera->GetTransform().SetLocalPosition(Renderers::ObjectRenderer::GetModelPreviewCameraPosition(key) +
                                                container);
        camera->GetTransform().SetLocalRotation(
            Stage::Quaternion::Euler(Renderers::ObjectRenderer::GetModelPreviewCameraRotation(key)));
    }
}

// Turns the container about its vertical axis, on top of earlier turns. The camera is not a child
// of the container, so it stays still while the model turns.
void ModelPreview::RotateModel(float angle)
{
    GetTransform().Rotate(Stage::Vector3{0.0f, angle, 0.0f});
}

// A colour text that does not parse leaves the hair as it is. Inactive meshes are tinted too, so a
// part that is switched on later already has the colour.
void RoleHeadPreview::ChangeHairColor(const std::string& hexColor)
{
    Stage::Color color;
    if (!Stage::ColorUtility::TryParseHtmlString(hexColor, color))
    {
        return;
    }
    for (Stage::SkinnedMeshRenderer* skinned :
         GetSceneObject().GetComponentsInChildren<Stage::SkinnedMeshRenderer>(true))
    {
        // The match is a case-sensitive search anywhere in the object's name, so the hair meshes
        // must keep that part of their names.
        if (skinned->GetSceneObject().Name().find("TouFa") == std::string::npos)
        {
            continue;
        }
        Stage::MaterialPropertyBlock block;
        // The block is read before it is changed, so other values already set on this renderer
        // survive. Setting the block tints this one renderer and leaves the material it shares
        // with others alone.
        skinned->GetPropertyBlock(block);
        block.SetColor("_BlendColor", color);
        block.SetFloat("_ActivateBlendColor", 1.0f);
        skinned->SetPropertyBlock(block);
    }
}

// Tears down in dependency order: the id, then the texture, then the camera. Each step tests its
// member and resets it afterwards, so a second call, or a preview whose Setup stopped early, does
// nothing twice.
void ModelPreview::OnDestroy()
{
    if (m_Id != -1)
    {
        // The id becomes free for the next preview of this kind, which may then stand in the same
        // spot. Resetting it to -1 keeps it from being returned a second time.
        Store().Pools[static_cast<std::size_t>(m_Kind)].Return(m_Id);
        m_Id = -1;
    }
    if (m_Texture != nullptr)
    {
        // PreviewTexture hands the texture out, so a widget may still hold it; wiping it to
        // transparent removes the last picture. The previously active texture is put back so that
        // other drawing goes on where it was.
        const Stage::AssetPtr<Stage::RenderTexture> previous = Stage::RenderTexture::Active();
        Stage::RenderTexture::SetActive(m_Texture);
        Stage::Graphics::ClearActive(true, true, Stage::Color(0, 0, 0, 0));
        Stage::RenderTexture::SetActive(previous);
        if (Stage::Camera* camera = m_Camera.Get())
        {
            // The camera lets go of the texture before it is released, so it does not render into
            // a released target.
            camera->SetTargetTexture(nullptr);
        }
        m_Texture->Release();
        m_Texture = nullptr;
    }
    if (Stage::Camera* camera = m_Camera.Get())
    {
        Stage::Destroy(camera->GetSceneObject());
    }
    m_Camera = nullptr;
}

// Builds the container and takes id, camera and texture for it through Setup. It does not place
// anything: the caller has to reach Place, usually through DoIdle, or container and camera stay
// where they were created.
template <class T> T& ModelPreview::Wrap(Stage::SceneObject& model)
{
    Stage::SceneObject& container = Stage::Scene::CreateObject(ContainerName);
    // Passing false keeps the model's local values, so it follows the container when Place moves
    // that later.
    model.GetTransform().SetParent(&container.GetTransform(), false);
    T& preview = container.AddComponent<T>();
    preview.Setup(T::PreviewKindOf);
    return preview;
}

// The model is put at the container's origin, because the camera parameters of a key are offsets
// from that point.
template <class T> T& ModelPreview::WrapOnPreviewLayer(Stage::SceneObject& model)
{
    T& preview = Wrap<T>(model);
    ToPreviewLayer(model);
    model.GetTransform().SetLocalPosition(Stage::Vector3::Zero());
    return preview;
}

namespace
{
// A loader's callback for a kind: a model that arrived is wrapped, dressed and handed on; a model that
// did not arrive is dropped.
template <class T>
std::function<void(Stage::SceneObject*)> Arriving(typename T::Arrival onDone,
                                                  std::function<void(T&, Stage::SceneObject&)> dress,
                                                  T& (*wrap)(Stage::SceneObject&))
{
    // The callbacks are moved into the closure because the model may arrive after Create has
    // returned. The caller's callback may be empty and runs last, when the preview is placed and
    // dressed.
    return [onDone = std::move(onDone), dress = std::move(dress), wrap](Stage::SceneObject* model)
    {
        if (model == nullptr)
        {
            return;
        }
        // The wrapping function comes in as a pointer because it is a protected member of
        // ModelPreview: the Create methods can name it, this free function cannot.
        T& preview = wrap(*model);
        dress(preview, *model);
        if (onDone)
        {
            onDone(preview);
        }
    };
}

// A missing player or clip leaves the model in the pose it has; the preview is still shown.
void PlayClip(AnimationPlayer* player, const Stage::AssetPtr<Stage::AnimationClip>& clip)
{
    if (player != nullptr && clip != nullptr)
    {
        player->Play(clip, clip->Length(), true, nullptr);
    }
}
} // namespace

// ---- Role ----

WeaponType RolePreview::GetWeaponType(const Network::Data::RoleData& rd)
{
    if (!rd.Items)
    {
        return WeaponType::None;
    }
    // Starts with the item at site 0, position 0. An active weapon visual replaces it only if an
    // item with that id is found in the record; if the visual id is 77 and no item carries 77, the
    // worn weapon stays the answer.
    const Network::Data::DBItemData* weapon = Objects::RoleModels::FindItem(rd, 0, 0);
    if (rd.ActiveWeaponVisual && rd.CurrentWeaponVisualDBID != -1)
    {
        for (const auto& [id, item] : *rd.Items)
        {
            if (item != nullptr && item->ID == rd.CurrentWeaponVisualDBID)
            {
                weapon = item.get();
                break;
            }
        }
    }
    const ItemManager::ItemData* data = weapon != nullptr ? ItemManager::GetItemData(weapon->ItemID) : nullptr;
    // An unknown item and an item without equipment data both count as no weapon.
    return data != nullptr && data->EquipData ? static_cast<WeaponType>(data->EquipData->Type) : WeaponType::None;
}

// Loads the role, then, for a usable mount item, the mount, and wraps the outermost of the two.
// Both paths fill the player references before they call finish, since the idle clip is started
// through them. When a model fails to arrive, the caller's callback is not run.
void RolePreview::Create(const Network::Data::RoleData& rd, std::int32_t customMountID, Arrival onDone)
{
    // The record is copied because the model and the mount can arrive after the caller's record is
    // gone; the closures share this one copy.
    const auto record = std::make_shared<Network::Data::RoleData>(rd);
    Objects::RoleModels::LoadRoleModel(
        rd, customMountID,
        [record, customMountID, onDone](Stage::SceneObject* model)
        {
            if (model == nullptr)
            {
                return;
            }
            const ItemManager::ItemData* mountItem =
                customMountID != -1 ? ItemManager::GetItemData(customMountID) : nullptr;
            // A mount item without equipment data shows the role standing, as without a mount.
            std::optional<std::int32_t> mountID;
            if (mountItem != nullptr && mountItem->EquipData)
            {
                // The mount is loaded by its visual id, which is a different number from the item
                // id passed in.
                mountID = mountItem->EquipData->VisualID;
            }
            // The last step of both forms: the late renderers on the preview layer, then the idle clip.
            auto finish =
                [record, mountID, onDone](RolePreview& preview, Stage::SceneObject& role, Stage::SceneObject& shown)
            {
                // On the preview layer from the first frame; again once late attachments are in.
                ToPreviewLayer(shown);
                // The delayed pass holds a Ref, so a preview closed within the 0.2 seconds is
                // skipped instead of being touched after its end.
                const Stage::Ref<Stage::SceneObject> target(&shown);
                Engine::Utilities::Extensions::BehaviourExtensions::DelayExecute(preview, 0.2f,
                                                                                 [target]
                                                                                 {
                                                                                     if (Stage::SceneObject* alive =
                                                                                             target.Get())
                                                                                     {
                                                                                         ToPreviewLayer(*alive);
                                                                                     }
                                                                                 });
                role.SetLayer(Engine::Logic::Global::ModelPreviewLayer());
                // Relative to the parent at this time: the container for a standing role, the seat
                // or the mount for a rider.
                role.GetTransform().SetLocalPosition(Stage::Vector3::Zero());
                preview.DoIdle(*record, mountID);
                if (onDone)
                {
                    onDone(preview);
                }
            };
            RoleRenderer* roles = RoleRenderer::Instance();
            // Without the renderer singleton a mount cannot be fetched, so the role is then shown
            // standing even if a mount was asked for.
            if (!mountID || roles == nullptr)
            {
                RolePreview& preview = Wrap<RolePreview>(*model);
                preview.m_AnimationPlayer = Stage::Ref<AnimationPlayer>(model->GetComponent<AnimationPlayer>());
                model->GetTransform().SetLocalScale({RoleModelScale, RoleModelScale, RoleModelScale});
                finish(preview, *model, *model);
                return;
            }
            // The role is not in any container yet while the mount loads, so it is held by Ref and
            // looked up again when the mount comes.
            const Stage::Ref<Stage::SceneObject> role(model);
            roles->SetMount(*model, *mountID,
                            [role, finish](Stage::SceneObject* mount)
                            {
                                Stage::SceneObject* rider = role.Get();
                                // Either half can be missing by now. The half that did arrive has
                                // no container to clean it up, so it is destroyed here.
                                if (mount == nullptr || rider == nullptr)
                                {
                                    if (mount != nullptr)
                                    {
                                        Stage::Destroy(*mount);
                                    }
                                    if (rider != nullptr)
                                    {
                                        Stage::Destroy(*rider);
                                    }
                                    return;
                                }
                                // The mount is what goes into the container; the role follows as
                                // its descendant and so moves, turns and is destroyed with it.
                                RolePreview& preview = Wrap<RolePreview>(*mount);
                                mount->SetActive(true);
                                // The seat hangs under the mount's ride bone, at any depth; a mount without one
                                // carries its rider itself, so that the rider never stays outside the preview.
                                Stage::Transform* seat =
                                    TransformExtensions::FindChild(mount->GetTransform(), "Rider Container", true);
                                rider->GetTransform().SetParent(seat != nullptr ? seat : &mount->GetTransform(), false);
                                rider->GetTransform().SetLocalRotation(Stage::Quaternion::Identity());
                                // The rider takes scale 1 under its parent, in place of the 0.39
                                // that the standing role gets.
                                rider->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
                                preview.m_AnimationPlayer =
                                    Stage::Ref<AnimationPlayer>(rider->GetComponent<AnimationPlayer>());
                                preview.m_MountAnimationPlayer = Stage::Ref<Stage::ClipPlayer>(
                                    mount->GetComponentInChildren<Stage::ClipPlayer>(true));
                                finish(preview, *rider, *mount);
                            });
        });
}

// Placing comes before the renderer test, so the picture is framed even when no clip can be
// fetched. A ridden mount supplies the camera key; a standing role uses "Default".
void RolePreview::DoIdle(const Network::Data::RoleData& rd, std::optional<std::int32_t> mountID)
{
    Place(mountID ? RoleRenderer::GetMountResName(*mountID) : std::string("Default"));
    RoleRenderer* roles = RoleRenderer::Instance();
    if (roles == nullptr)
    {
        return;
    }
    // The clip may arrive after the preview is destroyed, so the callback holds a Ref and gives up
    // when it is empty.
    const auto self = Stage::Ref<RolePreview>::From(*this);
    const auto sex = static_cast<Entities::Sex>(rd.Sex);
    roles->GetAnimation(0, sex, GetWeaponType(rd), mountID.value_or(-1),
                        [self, sex](Stage::AssetPtr<Stage::AnimationClip> clip,
                                    const std::optional<std::string>& mountClip, bool hideWeapon)
                        {
                            RolePreview* preview = self.Get();
                            if (preview == nullptr)
                            {
                                return;
                            }
                            if (AnimationPlayer* player = preview->m_AnimationPlayer.Get())
                            {
                                // The animation tells whether the weapon is to be hidden; the
                                // setting is made on the role's own object, which for a rider lies
                                // below the mount.
                                RoleRenderer::SetWeaponVisible(player->GetSceneObject(), sex, !hideWeapon, false);
                            }
                            PlayClip(preview->m_AnimationPlayer.Get(), clip);
                            Stage::ClipPlayer* mountPlayer = preview->m_MountAnimationPlayer.Get();
                            // Standing roles have no mount player, and a clip name may be absent
                            // or empty; the mount then keeps its pose.
                            if (mountClip && !mountClip->empty() && mountPlayer != nullptr)
                            {
                                mountPlayer->Play(*mountClip);
                            }
                        });
}

// The base returns id, texture and camera first, while the container is still whole; the role's
// own teardown then works on the container.
void RolePreview::OnDestroy()
{
    ModelPreview::OnDestroy();
    RoleRenderer::DestroyRole(&GetSceneObject());
}

// ---- Head ----

void RoleHeadPreview::Create(Entities::Sex sex, std::int32_t faceID, std::int32_t hairID, const std::string& hairColor,
                             Arrival onDone)
{
    // Without the renderer nothing is loaded and the caller's callback is not run; the pet, mount,
    // soul and wing kinds do the same.
    RoleRenderer* roles = RoleRenderer::Instance();
    if (roles == nullptr)
    {
        return;
    }
    roles->LoadHeadForPreview(sex, faceID, hairID, hairColor,
                              Arriving<RoleHeadPreview>(
                                  std::move(onDone),
                                  [sex](RoleHeadPreview& preview, Stage::SceneObject& head)
                                  {
                                      preview.m_AnimationPlayer =
                                          Stage::Ref<AnimationPlayer>(head.GetComponent<AnimationPlayer>());
                                      preview.DoIdle(sex);
                                  },
                                  &WrapOnPreviewLayer<RoleHeadPreview>));
}

void RoleHeadPreview::DoIdle(Entities::Sex sex)
{
    // Any value other than Man is framed as a woman's head.
    Place(sex == Entities::Sex::Man ? "ManHead" : "WomanHead");
    RoleRenderer* roles = RoleRenderer::Instance();
    if (roles == nullptr)
    {
        return;
    }
    const auto self = Stage::Ref<RoleHeadPreview>::From(*this);
    // Asks for the standing role's animation without weapon or mount, the -1 being the same "no
    // mount" value that RolePreview passes.
    roles->GetAnimation(
        0, sex, WeaponType::None, -1,
        [self, sex](Stage::AssetPtr<Stage::AnimationClip> clip, const std::optional<std::string>&, bool hideWeapon)
        {
            RoleHeadPreview* preview = self.Get();
            if (preview == nullptr)
            {
                return;
            }
            RoleRenderer::SetWeaponVisible(preview->GetSceneObject(), sex, !hideWeapon, false);
            PlayClip(preview->m_AnimationPlayer.Get(), clip);
        });
}

// ---- Pet and mount ----

void PetPreview::Create(std::int32_t resID, Arrival onDone)
{
    Renderers::MonsterRenderer* monsters = Renderers::MonsterRenderer::Instance();
    if (monsters == nullptr)
    {
        return;
    }
    monsters->LoadPet(resID, Arriving<PetPreview>(
                                 std::move(onDone),
                                 [resID](PetPreview& preview, Stage::SceneObject& model)
                                 {
                                     // The clip player is expected on the pet's root object
                                     // itself; if it sits deeper, the reference is empty and
                                     // DoIdle merely places the pet.
                                     preview.m_AnimationPlayer =
                                         Stage::Ref<Stage::ClipPlayer>(model.GetComponent<Stage::ClipPlayer>());
                                     preview.DoIdle(resID);
                                 },
                                 &WrapOnPreviewLayer<PetPreview>));
}

void PetPreview::DoIdle(std::int32_t resID)
{
    Place(Renderers::MonsterRenderer::GetPetModelName(resID));
    if (Stage::ClipPlayer* player = m_AnimationPlayer.Get())
    {
        player->Play(Renderers::MonsterRenderer::GetAnimationName(Entities::MonsterAction::Stand));
    }
}

void MountPreview::Create(std::int32_t resID, Arrival onDone)
{
    RoleRenderer* roles = RoleRenderer::Instance();
    if (roles == nullptr)
    {
        return;
    }
    roles->LoadMountForPreview(resID,
                               Arriving<MountPreview>(
                                   std::move(onDone),
                                   [resID](MountPreview& preview, Stage::SceneObject&)
                                   {
                                       // Here the search starts at the container and includes
                                       // inactive children, so the player is found at any depth of
                                       // the mount.
                                       preview.m_AnimationPlayer = Stage::Ref<Stage::ClipPlayer>(
                                           preview.GetSceneObject().GetComponentInChildren<Stage::ClipPlayer>(true));
                                       preview.DoIdle(resID);
                                   },
                                   &WrapOnPreviewLayer<MountPreview>));
}

// The mount's resource name is the camera key, the same key RolePreview uses for a ridden mount,
// so both read the same parameters.
void MountPreview::DoIdle(std::int32_t resID)
{
    Place(RoleRenderer::GetMountResName(resID));
    const std::string clip = RoleRenderer::GetMountActionName(0);
    Stage::ClipPlayer* player = m_AnimationPlayer.Get();
    if (player != nullptr && !clip.empty())
    {
        player->Play(clip);
    }
}

// ---- Soul and wing ----

void SoulPreview::Create(std::int32_t resID, Arrival onDone)
{
    RoleRenderer* roles = RoleRenderer::Instance();
    if (roles == nullptr)
    {
        return;
    }
    roles->LoadSoulForPreview(
        resID, Arriving<SoulPreview>(
                   std::move(onDone),
                   [](SoulPreview& preview, Stage::SceneObject& model)
                   {
                       // Souls and wings get the role's scale of 0.39 and are placed directly:
                       // they have no DoIdle and start no clip here.
                       model.GetTransform().SetLocalScale({RoleModelScale, RoleModelScale, RoleModelScale});
                       preview.Place("Soul");
                   },
                   &WrapOnPreviewLayer<SoulPreview>));
}

void WingPreview::Create(std::int32_t resID, Arrival onDone)
{
    RoleRenderer* roles = RoleRenderer::Instance();
    if (roles == nullptr)
    {
        return;
    }
    // The parameter key is read when the preview is asked for.
    const Engine::Templates::CharWing* wing = RoleRenderer::GetWingData(resID);
    // Copied into the callback as text, so the callback does not depend on the template pointer
    // when the wing arrives.
    const std::string key = wing != nullptr ? wing->Model : std::string();
    roles->LoadWingForPreview(
        resID, Arriving<WingPreview>(
                   std::move(onDone),
                   [key](WingPreview& preview, Stage::SceneObject& model)
                   {
                       model.GetTransform().SetLocalScale({RoleModelScale, RoleModelScale, RoleModelScale});
                       preview.Place(key);
                   },
                   &WrapOnPreviewLayer<WingPreview>));
}

// ---- The previewers' seam ----

namespace
{
// Adapts the interface's general callback to the typed one that Create expects. The function
// returned is never empty, so the test for an empty arrival has to be made inside it.
template <class T> typename T::Arrival Forward(LuaSystem::GUI::PreviewArrival arrival)
{
    return [arrival = std::move(arrival)](T& preview)
    {
        if (arrival)
        {
            arrival(preview);
        }
    };
}
} // namespace

void ModelPreviewBuilders::CreateMount(int resID, LuaSystem::GUI::PreviewArrival arrival)
{
    MountPreview::Create(resID, Forward<MountPreview>(std::move(arrival)));
}
void ModelPreviewBuilders::CreatePet(int resID, LuaSystem::GUI::PreviewArrival arrival)
{
    PetPreview::Create(resID, Forward<PetPreview>(std::move(arrival)));
}
void ModelPreviewBuilders::CreateSoul(int resID, LuaSystem::GUI::PreviewArrival arrival)
{
    SoulPreview::Create(resID, Forward<SoulPreview>(std::move(arrival)));
}
void ModelPreviewBuilders::CreateWing(int resID, LuaSystem::GUI::PreviewArrival arrival)
{
    WingPreview::Create(resID, Forward<WingPreview>(std::move(arrival)));
}
void ModelPreviewBuilders::CreateRoleHead(int sex, int faceID, int hairID, const std::string& hairColor,
                                          LuaSystem::GUI::PreviewArrival arrival)
{
    RoleHeadPreview::Create(static_cast<Entities::Sex>(sex), faceID, hairID, hairColor,
                            Forward<RoleHeadPreview>(std::move(arrival)));
}
void ModelPreviewBuilders::CreateRole(const Network::Data::RoleData& role, int customMountItemID,
                                      LuaSystem::GUI::PreviewArrival arrival)
{
    RolePreview::Create(role, customMountItemID, Forward<RolePreview>(std::move(arrival)));
}

// The seam gets a pointer into the shared store, not a new object, so repeated calls set the same
// builders again.
void ModelPreviewBuilders::Install()
{
    LuaSystem::GUI::ModelPreviews::SetBuilders(&Store().Builders);
}

} // namespace Brannock::Game::Components
