#include "world/previews/ModelPreview.h"

#include "data/items/ItemManager.h"
#include "data/records/RoleData.h"
#include "data/session/Global.h"
#include "foundation/runtime/BehaviourExtensions.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/IDPool.h"
#include "render/AnimationPlayer.h"
#include "render/ObjectRenderer.h"
#include "render/creatures/MonsterRenderer.h"
#include "render/previews/PreviewModels.h"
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

namespace Brannock::Game::Components
{
namespace
{

using Engine::Managers::ItemManager;
using Engine::Templates::WeaponType;
using Renderers::PreviewModels;
using Renderers::RoleRenderer;

struct PreviewStore
{
    std::array<Engine::Utilities::IDPool, 6> Pools;
    Stage::Ref<Stage::Camera> Camera;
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
    object.SetLayer(layer);
}

void PlayLooped(Stage::SceneObject* model, Entities::Sex sex, WeaponType weaponType, bool setWeapon)
{
    RoleRenderer* roles = RoleRenderer::Instance();
    if (roles == nullptr || model == nullptr)
    {
        return;
    }
    const Stage::Ref<Stage::SceneObject> target(model);
    roles->GetAnimation(
        0, sex, weaponType, -1,
        [target, sex, setWeapon](Stage::AssetPtr<Stage::AnimationClip> clip, const std::string&, bool hideWeapon)
        {
            Stage::SceneObject* alive = target.Get();
            if (alive == nullptr)
            {
                return;
            }
            if (setWeapon)
            {
                RoleRenderer::SetWeaponVisible(*alive, sex, !hideWeapon, false);
            }
            auto* player = alive->GetComponentInChildren<AnimationPlayer>(true);
            if (player != nullptr && clip != nullptr)
            {
                player->Play(clip, clip->Length(), true, nullptr);
            }
        });
}

// The role's weapon type: its weapon, or the active weapon visual in its place.
WeaponType WeaponTypeOf(const Network::Data::RoleData& rd)
{
    if (!rd.Items)
    {
        return WeaponType::None;
    }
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
    return data != nullptr && data->EquipData ? static_cast<WeaponType>(data->EquipData->Type) : WeaponType::None;
}

} // namespace

float ModelPreview::Row(Kind kind)
{
    return static_cast<float>(kind) * 10000.0f;
}

void ModelPreview::SetPreviewCamera(Stage::Camera* camera)
{
    Store().Camera = Stage::Ref<Stage::Camera>(camera);
}

void ModelPreview::Setup(Kind kind)
{
    m_Kind = kind;
    m_Id = Store().Pools[static_cast<std::size_t>(kind)].Take();
    Stage::Camera* source = Store().Camera.Get();
    if (source == nullptr)
    {
        return;
    }
    Stage::SceneObject& clone = Stage::Instantiate(source->GetSceneObject());
    clone.GetTransform().SetParent(source->GetTransform().Parent(), false);
    Stage::Camera* camera = clone.GetComponent<Stage::Camera>();
    m_Texture = std::make_shared<Stage::RenderTexture>(TextureSize, TextureSize, 16);
    m_Texture->Create();
    if (camera != nullptr)
    {
        camera->SetTargetTexture(m_Texture);
    }
    clone.SetActive(true);
    m_Camera = Stage::Ref<Stage::Camera>(camera);
}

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

void ModelPreview::RotateModel(float angle)
{
    GetTransform().Rotate(Stage::Vector3{0.0f, angle, 0.0f});
}

void ModelPreview::ChangeHairColor(const std::string& hexColor)
{
    Stage::Color color;
    if (!Stage::ColorUtility::TryParseHtmlString(hexColor, color))
    {
        return;
    }
    for (Stage::SkinnedMeshRenderer* skinned :
         GetSceneObject().GetComponentsInChildren<Stage::SkinnedMeshRenderer>(true))
    {
        if (skinned->GetSceneObject().Name().find("TouFa") == std::string::npos)
        {
            continue;
        }
        Stage::MaterialPropertyBlock block;
        skinned->GetPropertyBlock(block);
        block.SetColor("_BlendColor", color);
        block.SetFloat("_ActivateBlendColor", 1.0f);
        skinned->SetPropertyBlock(block);
    }
}

void ModelPreview::OnDestroy()
{
    if (m_Id != -1)
    {
        Store().Pools[static_cast<std::size_t>(m_Kind)].Return(m_Id);
        m_Id = -1;
    }
    if (m_Texture != nullptr)
    {
        const Stage::AssetPtr<Stage::RenderTexture> previous = Stage::RenderTexture::Active();
        Stage::RenderTexture::SetActive(m_Texture);
        Stage::Graphics::ClearActive(true, true, Stage::Color(0, 0, 0, 0));
        Stage::RenderTexture::SetActive(previous);
        if (Stage::Camera* camera = m_Camera.Get())
        {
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
    if (m_Kind == Kind::Role)
    {
        RoleRenderer::DestroyRole(&GetSceneObject());
    }
}

// The common steps of every kind: the container, the component and the preview layer.
ModelPreview& ModelPreview::Wrap(Kind kind, Stage::SceneObject& model)
{
    Stage::SceneObject& container = Stage::Scene::CreateObject(ContainerName);
    model.GetTransform().SetParent(&container.GetTransform(), false);
    ModelPreview& preview = container.AddComponent<ModelPreview>();
    preview.Setup(kind);
    ToPreviewLayer(model);
    model.GetTransform().SetLocalPosition(Stage::Vector3::Zero());
    return preview;
}

void ModelPreview::CreateRole(const Network::Data::RoleData& rd, std::int32_t customMountID, Arrival onDone)
{
    const auto record = std::make_shared<Network::Data::RoleData>(rd);
    Objects::RoleModels::LoadRoleModel(
        rd, customMountID,
        [record, customMountID, onDone](Stage::SceneObject* model)
        {
            if (model == nullptr)
            {
                return;
            }
            const auto sex = static_cast<Entities::Sex>(record->Sex);
            const ItemManager::ItemData* mountItem =
                customMountID != -1 ? ItemManager::GetItemData(customMountID) : nullptr;
            const bool ridden = mountItem != nullptr && mountItem->EquipData;
            auto finish = [record, sex, onDone](ModelPreview& preview, Stage::SceneObject& role, const std::string& key)
            {
                // On the preview layer from the first frame; again once late attachments are in.
                ToPreviewLayer(role);
                const Stage::Ref<Stage::SceneObject> target(&preview.GetSceneObject());
                Engine::Utilities::Extensions::BehaviourExtensions::DelayExecute(
                    preview, 0.2f,
                    [target]
                    {
                        if (Stage::SceneObject* alive = target.Get())
                        {
                            ToPreviewLayer(alive->GetTransform().GetChild(0).GetSceneObject());
                        }
                    });
                preview.Place(key);
                PlayLooped(&role, sex, WeaponTypeOf(*record), true);
                if (onDone)
                {
                    onDone(preview);
                }
            };
            if (!ridden)
            {
                ModelPreview& preview = Wrap(Kind::Role, *model);
                model->GetTransform().SetLocalScale({RoleModelScale, RoleModelScale, RoleModelScale});
                finish(preview, *model, "Default");
                return;
            }
            RoleRenderer* roles = RoleRenderer::Instance();
            if (roles == nullptr)
            {
                Stage::Destroy(*model);
                return;
            }
            const std::int32_t mountID = mountItem->EquipData->VisualID;
            const Stage::Ref<Stage::SceneObject> role(model);
            roles->SetMount(*model, mountID,
                            [role, mountID, finish](Stage::SceneObject* mount)
                            {
                                Stage::SceneObject* rider = role.Get();
                                if (mount == nullptr || rider == nullptr)
                                {
                                    if (mount != nullptr)
                                    {
                                        Stage::Destroy(*mount);
                                    }
                                    return;
                                }
                                ModelPreview& preview = Wrap(Kind::Role, *mount);
                                mount->SetActive(true);
                                Stage::Transform* seat = mount->GetTransform().Find("Rider Container");
                                if (seat != nullptr)
                                {
                                    rider->GetTransform().SetParent(seat, false);
                                    rider->GetTransform().SetLocalRotation(Stage::Quaternion::Identity());
                                    rider->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
                                }
                                finish(preview, *rider, RoleRenderer::GetMountResName(mountID));
                            });
        });
}

ModelPreview::ModelArrival ModelPreview::Arriving(Kind kind, Arrival onDone, Dress dress)
{
    return [kind, onDone = std::move(onDone), dress = std::move(dress)](Stage::SceneObject* model)
    {
        if (model == nullptr)
        {
            return;
        }
        ModelPreview& preview = Wrap(kind, *model);
        dress(preview, *model);
        if (onDone)
        {
            onDone(preview);
        }
    };
}

void ModelPreview::CreateRoleHead(Entities::Sex sex, std::int32_t faceID, std::int32_t hairID,
                                  const std::string& hairColor, Arrival onDone)
{
    RoleRenderer* roles = RoleRenderer::Instance();
    if (roles == nullptr)
    {
        return;
    }
    roles->LoadHeadForPreview(sex, faceID, hairID, hairColor,
                              Arriving(Kind::RoleHead, std::move(onDone),
                                       [sex](ModelPreview& preview, Stage::SceneObject&)
                                       {
                                           preview.Place(sex == Entities::Sex::Man ? "ManHead" : "WomanHead");
                                           PlayLooped(&preview.GetSceneObject(), sex, WeaponType::None, true);
                                       }));
}

void ModelPreview::CreatePet(std::int32_t resID, Arrival onDone)
{
    Renderers::MonsterRenderer* monsters = Renderers::MonsterRenderer::Instance();
    if (monsters == nullptr)
    {
        return;
    }
    monsters->LoadPet(resID, Arriving(Kind::Pet, std::move(onDone),
                                      [resID](ModelPreview& preview, Stage::SceneObject& model)
                                      {
                                          preview.Place(Renderers::MonsterRenderer::GetPetModelName(resID));
                                          if (auto* player = model.GetComponentInChildren<Stage::ClipPlayer>(true))
                                          {
                                              player->Play(Renderers::MonsterRenderer::GetAnimationName(
                                                  Entities::MonsterAction::Stand));
                                          }
                                      }));
}

void ModelPreview::CreateMount(std::int32_t resID, Arrival onDone)
{
    PreviewModels::LoadMountForPreview(resID, Arriving(Kind::Mount, std::move(onDone),
                                                       [resID](ModelPreview& preview, Stage::SceneObject& model)
                                                       {
                                                           preview.Place(RoleRenderer::GetMountResName(resID));
                                                           const std::string clip = RoleRenderer::GetMountActionName(0);
                                                           auto* player =
                                                               model.GetComponentInChildren<Stage::ClipPlayer>(true);
                                                           if (player != nullptr && !clip.empty())
                                                           {
                                                               player->Play(clip);
                                                           }
                                                       }));
}

void ModelPreview::CreateSoul(std::int32_t resID, Arrival onDone)
{
    PreviewModels::LoadSoulForPreview(
        resID, Arriving(Kind::Soul, std::move(onDone),
                        [](ModelPreview& preview, Stage::SceneObject& model)
                        {
                            model.GetTransform().SetLocalScale({RoleModelScale, RoleModelScale, RoleModelScale});
                            preview.Place("Soul");
                        }));
}

void ModelPreview::CreateWing(std::int32_t resID, Arrival onDone)
{
    const Engine::Templates::CharWing* wing = RoleRenderer::GetWingData(resID);
    const std::string key = wing != nullptr ? wing->Model : std::string();
    PreviewModels::LoadWingForPreview(
        resID, Arriving(Kind::Wing, std::move(onDone),
                        [key](ModelPreview& preview, Stage::SceneObject& model)
                        {
                            model.GetTransform().SetLocalScale({RoleModelScale, RoleModelScale, RoleModelScale});
                            preview.Place(key);
                        }));
}

// ---- The previewers' seam ----

namespace
{
ModelPreview::Arrival Forward(LuaSystem::GUI::PreviewArrival arrival)
{
    return [arrival = std::move(arrival)](ModelPreview& preview)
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
    ModelPreview::CreateMount(resID, Forward(std::move(arrival)));
}
void ModelPreviewBuilders::CreatePet(int resID, LuaSystem::GUI::PreviewArrival arrival)
{
    ModelPreview::CreatePet(resID, Forward(std::move(arrival)));
}
void ModelPreviewBuilders::CreateSoul(int resID, LuaSystem::GUI::PreviewArrival arrival)
{
    ModelPreview::CreateSoul(resID, Forward(std::move(arrival)));
}
void ModelPreviewBuilders::CreateWing(int resID, LuaSystem::GUI::PreviewArrival arrival)
{
    ModelPreview::CreateWing(resID, Forward(std::move(arrival)));
}
void ModelPreviewBuilders::CreateRoleHead(int sex, int faceID, int hairID, const std::string& hairColor,
                                          LuaSystem::GUI::PreviewArrival arrival)
{
    ModelPreview::CreateRoleHead(static_cast<Entities::Sex>(sex), faceID, hairID, hairColor,
                                 Forward(std::move(arrival)));
}
void ModelPreviewBuilders::CreateRole(const Network::Data::RoleData& role, int customMountItemID,
                                      LuaSystem::GUI::PreviewArrival arrival)
{
    ModelPreview::CreateRole(role, customMountItemID, Forward(std::move(arrival)));
}

void ModelPreviewBuilders::Install()
{
    LuaSystem::GUI::ModelPreviews::SetBuilders(&Store().Builders);
}

} // namespace Brannock::Game::Components
