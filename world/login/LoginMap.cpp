/*
 * Swaps the scenery of the pre-game screens and fills it with role models that load
 * asynchronously. Each Load...Map call first tears down the previous scenery, its models and its
 * highlight. A preview request takes a ticket in m_Pending; when the model arrives, Accept checks
 * that ticket, and only then is the model put in a container, dressed, set to idle and stored in
 * m_PreviewRoles. Role-list entries are first decoded into LoginRoleLooks, which selects the
 * fashion or the gear loader.
 */
#include "world/login/LoginMap.h"

#include "data/items/ItemManager.h"
#include "data/session/Global.h"
#include "foundation/runtime/TextSplitter.h"
#include "gui/UIRectTransform.h"
#include "gui/api/LuaSystemAPI_GUI.h"
#include "render/AnimationPlayer.h"
#include "render/FXRenderer.h"
#include "render/map/MapRenderer.h"
#include "render/roles/RoleRenderer.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace Brannock::Game::Components
{
namespace
{

using Engine::Managers::ItemManager;
using Engine::Utilities::TextSplitter;
using Renderers::LoginMapType;
using Renderers::MapRenderer;
using Renderers::RoleRenderer;

// Parses the whole text or throws; the field name only serves the message. "-1" gives -1, while
// "12a" fails because parsing stops before the "a", and "2147483648" fails because it does not fit
// 32 bits. A leading space or plus sign fails too.
std::int32_t Whole(std::string_view text, const char* field)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
    {
        throw std::invalid_argument(std::string(field) + " holds \"" + std::string(text) +
                                    "\", which is not a whole number");
    }
    return value;
}

// Guards the cast to SoulSeries in Apply. It is a range test, so it relies on Ice and Poison
// staying the lowest and highest values of the enum.
bool IsSoulSeries(std::int32_t value)
{
    return value >= static_cast<std::int32_t>(ItemManager::SoulSeries::Ice) &&
           value <= static_cast<std::int32_t>(ItemManager::SoulSeries::Poison);
}

// Applies one decoded item to the looks. The number of fields selects the form: five for fashion
// (item, colour, three gems), three for a soul (item, series, one more value for the model
// lookup), two for ordinary gear (item, gem). At least one field is required, as the item ID is
// read first. Unknown items, items without equip data and other field counts leave the looks
// unchanged; a later item for the same slot overwrites an earlier one.
void Apply(LoginRoleLooks& looks, const std::vector<std::int32_t>& fields)
{
    const ItemManager::ItemData* item = ItemManager::GetItemData(fields[0]);
    if (item == nullptr || !item->EquipData)
    {
        return;
    }
    const auto& equip = *item->EquipData;
    const auto type = static_cast<ItemManager::EquipType>(equip.Type);
    if (fields.size() == 5)
    {
        if (type == ItemManager::EquipType::Fashion)
        {
            looks.FashionID = equip.VisualID;
            looks.FashionColorIndex = fields[1];
            looks.FashionGems = {fields[2], fields[3], fields[4]};
        }
        return;
    }
    if (fields.size() == 3)
    {
        if (type == ItemManager::EquipType::Soul && IsSoulSeries(fields[1]))
        {
            looks.SoulID =
                ItemManager::GetSoulModelID(equip.VisualID, static_cast<ItemManager::SoulSeries>(fields[1]), fields[2]);
        }
        return;
    }
    if (fields.size() != 2)
    {
        return;
    }
    // Ordinary gear is sorted by the slot it is worn in, not by its equip type. The second field
    // is used for weapons and cloth only; hats, gloves and shoes ignore it.
    switch (static_cast<ItemManager::EquipPosition>(equip.EquipPoint))
    {
    case ItemManager::EquipPosition::Weapon:
    case ItemManager::EquipPosition::WeaponVisual:
        looks.WeaponID = equip.VisualID;
        looks.WeaponGemID = fields[1];
        // For a weapon the same Type number is read as a WeaponType, which later selects the idle
        // animation in PlayIdle.
        looks.WeaponType = static_cast<Engine::Templates::WeaponType>(equip.Type);
        break;
    case ItemManager::EquipPosition::Hat:
        looks.HatID = equip.VisualID;
        break;
    case ItemManager::EquipPosition::Cloth:
        looks.ClothID = equip.VisualID;
        looks.ClothFirstGemID = fields[1];
        break;
    case ItemManager::EquipPosition::Gloves:
        looks.GlovesID = equip.VisualID;
        break;
    case ItemManager::EquipPosition::Shoes:
        looks.ShoesID = equip.VisualID;
        break;
    default:
        break;
    }
}

} // namespace

LoginRoleLooks LoginRoleLooks::Decode(const Network::Data::RoleDataPortable& entry)
{
    LoginRoleLooks looks;
    looks.Sex = static_cast<Entities::Sex>(entry.Sex);
    looks.FaceID = entry.FaceID;
    looks.HairID = entry.HairID;
    looks.HairColor = entry.HairColor.value_or("");
    // The newbie costume is the starting point, and equipped items replace it piece by piece
    // below. A role with only a cloth item keeps the newbie gloves and shoes; the hat has no such
    // default and stays -1.
    looks.ClothID = entry.NewbieClothID;
    looks.GlovesID = entry.NewbieCuffID;
    looks.ShoesID = entry.NewbieShoesID;
    const std::string visual = entry.EquipVisualData.value_or("");
    if (!visual.empty())
    {
        // Every field is read before any look is applied, so a bad entry changes nothing.
        std::vector<std::vector<std::int32_t>> items;
        // Items are separated by ";" and their fields by "_". For example, "100_5;200_1_2" becomes
        // {100, 5} and {200, 1, 2}, which Apply treats as gear and as a soul.
        for (const std::string_view item : TextSplitter::Split(visual, ';'))
        {
            std::vector<std::int32_t> fields;
            for (const std::string_view field : TextSplitter::Split(item, '_'))
            {
                fields.push_back(Whole(field, "EquipVisualData"));
            }
            items.push_back(std::move(fields));
        }
        for (const auto& fields : items)
        {
            Apply(looks, fields);
        }
    }
    const std::string wings = entry.WingsData.value_or("");
    if (!wings.empty())
    {
        for (const std::string_view wing : TextSplitter::Split(wings, ';'))
        {
            looks.Wings.push_back(Whole(wing, "WingsData"));
        }
    }
    return looks;
}

void LoginMap::Awake()
{
    s_Instance = this;
}

void LoginMap::OnDestroy()
{
    // Clears the pointer only if it is still this object's, so destroying an older LoginMap does
    // not unregister one that woke after it.
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
}

// Overwrites m_CurrentMap without destroying what it held, so callers run DestroyCurrentMap first.
// Without a MapRenderer the reference ends up null and the later teardown finds no map to destroy.
void LoginMap::LoadScenery(std::int32_t type)
{
    MapRenderer* maps = MapRenderer::Instance();
    Stage::SceneObject* terrain = nullptr;
    Stage::SceneObject* root = maps != nullptr ? maps->LoadLoginMap(static_cast<LoginMapType>(type), terrain) : nullptr;
    m_CurrentMap = Stage::Ref<Stage::SceneObject>(root);
}

void LoginMap::LoadLoginMap()
{
    DestroyCurrentMap();
    LoadScenery(static_cast<std::int32_t>(LoginMapType::Login));
    // The controller screen opens after DestroyCurrentMap, since that call closes any controller
    // screen it finds when it removes a map.
    LuaSystem::API::LuaSystemAPI_GUI::MainCallUI(ControllerScreen, false);
}

void LoginMap::LoadSelectRoleMap()
{
    // This must precede the highlight load: the teardown goes through CollectGarbages, which
    // destroys the highlight and would take a freshly loaded one with it.
    DestroyCurrentMap();
    if (Renderers::FXRenderer* fx = Renderers::FXRenderer::Instance())
    {
        m_SelectRoleHighlightFx = Stage::Ref<Stage::SceneObject>(fx->LoadMapFx(HighlightFx));
    }
    LoadScenery(static_cast<std::int32_t>(LoginMapType::SelectRole));
}

void LoginMap::LoadCreateRoleMap()
{
    DestroyCurrentMap();
    LoadScenery(static_cast<std::int32_t>(LoginMapType::CreateRole));
}

void LoginMap::DestroyCurrentMap()
{
    // Runs even when no scenery is loaded. It also clears m_Pending, so models still loading for
    // the old screen are turned away by Accept when they arrive.
    DestroyAllRolePreviewModels();
    Stage::SceneObject* current = m_CurrentMap.Get();
    if (current == nullptr)
    {
        return;
    }
    Stage::Destroy(*current);
    m_CurrentMap = nullptr;
    CollectGarbages();
    if (LuaSystem::GUI::UIRectTransform* controller = LuaSystem::API::LuaSystemAPI_GUI::MainFindUI(ControllerScreen))
    {
        controller->Destroy();
    }
}

// Destroys the containers, with RoleRenderer::DestroyRole run on each before the object itself
// goes. Containers that are already gone read as null and are skipped.
void LoginMap::DestroyAllRolePreviewModels()
{
    for (auto& [name, container] : m_PreviewRoles)
    {
        if (Stage::SceneObject* object = container.Get())
        {
            RoleRenderer::DestroyRole(object);
            Stage::Destroy(*object);
        }
    }
    m_PreviewRoles.clear();
    m_Pending.clear();
}

// Clears more than the map renderer's leftovers: the stored role models and the highlight go as
// well. m_CurrentMap and the pending requests are left alone, so a model still loading can be
// accepted afterwards.
void LoginMap::CollectGarbages()
{
    for (auto& [name, container] : m_PreviewRoles)
    {
        if (Stage::SceneObject* object = container.Get())
        {
            Stage::Destroy(*object);
        }
    }
    m_PreviewRoles.clear();
    if (Stage::SceneObject* highlight = m_SelectRoleHighlightFx.Get())
    {
        Stage::Destroy(*highlight);
    }
    m_SelectRoleHighlightFx = nullptr;
    if (MapRenderer* maps = MapRenderer::Instance())
    {
        maps->CollectGarbages();
    }
}

void LoginMap::DestroyRolePreviewModel(const std::string& name)
{
    // Dropping the ticket first cancels a load in progress, even when no model is stored under the
    // name yet.
    m_Pending.erase(name);
    const auto found = m_PreviewRoles.find(name);
    if (found == m_PreviewRoles.end())
    {
        return;
    }
    if (Stage::SceneObject* object = found->second.Get())
    {
        RoleRenderer::DestroyRole(object);
        Stage::Destroy(*object);
    }
    m_PreviewRoles.erase(found);
}

void LoginMap::HighlightRolePreviewModel(const std::string& name)
{
    Stage::SceneObject* highlight = m_SelectRoleHighlightFx.Get();
    Stage::SceneObject* container = PreviewRole(name);
    // A model is stored only once it has arrived, so a call made while it is loading does nothing,
    // and this class does not move the highlight later by itself.
    if (highlight == nullptr || container == nullptr)
    {
        return;
    }
    highlight->GetTransform().SetPosition(container->GetTransform().Position());
}

Stage::SceneObject* LoginMap::PreviewRole(const std::string& name) const
{
    const auto found = m_PreviewRoles.find(name);
    return found != m_PreviewRoles.end() ? found->second.Get() : nullptr;
}

// Removes the name's current model at once, so the name shows nothing until the new one arrives.
// Tickets come from one counter for all names and start at 1. If a name is requested twice with
// tickets 1 and 2, m_Pending holds 2, and the model for ticket 1 is destroyed whether it arrives
// before or after the other.
std::uint64_t LoginMap::Request(const std::string& name)
{
    DestroyRolePreviewModel(name);
    const std::uint64_t ticket = ++m_NextTicket;
    m_Pending[name] = ticket;
    return ticket;
}

// Static because the LoginMap may be gone when a load finishes; members are reached only after
// `self` resolves. A null model returns false and leaves the pending entry as it is. On success
// the entry is erased, so a ticket is accepted once.
bool LoginMap::Accept(const Stage::Ref<Stage::Component>& self, const std::string& name, std::uint64_t ticket,
                      Stage::SceneObject* model)
{
    if (model == nullptr)
    {
        return false;
    }
    auto* login = static_cast<LoginMap*>(self.Get());
    const auto found = login != nullptr ? login->m_Pending.find(name) : decltype(m_Pending)::iterator();
    if (login == nullptr || found == login->m_Pending.end() || found->second != ticket)
    {
        Stage::Destroy(*model);
        return false;
    }
    login->m_Pending.erase(found);
    return true;
}

// Wraps the model in a container that carries the role's name and position, while the model sits
// at its origin with the preview scale. Other methods therefore place, find and destroy the role
// through the container, not the model.
Stage::SceneObject* LoginMap::BuildContainer(const std::string& name, Stage::SceneObject& model,
                                             Stage::Vector3 position)
{
    Stage::SceneObject& container = Stage::Scene::CreateObject(name);
    model.GetTransform().SetParent(&container.GetTransform(), false);
    model.SetName("Model");
    model.SetLayer(Engine::Logic::Global::ModelPreviewLayer());
    model.GetTransform().SetLocalPosition(Stage::Vector3::Zero());
    model.GetTransform().SetLocalScale({ModelScale, ModelScale, ModelScale});
    container.GetTransform().SetLocalPosition(position);
    return &container;
}

void LoginMap::PlayIdle(Stage::SceneObject& model, Entities::Sex sex, Engine::Templates::WeaponType weaponType)
{
    RoleRenderer* roles = RoleRenderer::Instance();
    if (roles == nullptr)
    {
        return;
    }
    // The clip may arrive after the model has been destroyed, so the callback holds a reference it
    // can test instead of the raw address.
    const Stage::Ref<Stage::SceneObject> target(&model);
    roles->GetAnimation(0, sex, weaponType, -1,
                        [target](Stage::AssetPtr<Stage::AnimationClip> clip, const std::optional<std::string>&, bool)
                        {
                            Stage::SceneObject* alive = target.Get();
                            if (alive == nullptr || clip == nullptr)
                            {
                                return;
                            }
                            if (auto* player = alive->GetComponentInChildren<AnimationPlayer>(true))
                            {
                                player->Play(clip, clip->Length(), true, nullptr);
                            }
                        });
}

void LoginMap::LoadRolePreviewModel(const std::string& name, Entities::Sex sex, std::int32_t faceID,
                                    std::int32_t hairID, const std::string& hairColor, std::int32_t hatID,
                                    std::int32_t clothID, std::int32_t shoesID, std::int32_t glovesID,
                                    Stage::Vector3 position)
{
    RoleRenderer* roles = RoleRenderer::Instance();
    // Requested before the renderer check, so the name's old model is removed even when there is
    // no RoleRenderer to load a new one.
    const std::uint64_t ticket = Request(name);
    if (roles == nullptr)
    {
        return;
    }
    const Stage::Ref<Stage::Component> self(this);
    // The loader takes gloves before shoes, the reverse of this method's parameters. The -1 fills
    // the place of the cloth's gem, as this form has none.
    roles->LoadRoleWithGears(sex, false, faceID, hairID, hairColor, hatID, clothID, glovesID, shoesID, -1,
                             [this, self, name, ticket, sex, position](Stage::SceneObject* model)
                             {
                                 // `this` may be used only after Accept returns true, which proves
                                 // that the LoginMap still exists.
                                 if (!Accept(self, name, ticket, model))
                                 {
                                     return;
                                 }
                                 Stage::SceneObject* container = BuildContainer(name, *model, position);
                                 PlayIdle(*model, sex, Engine::Templates::WeaponType::None);
                                 m_PreviewRoles[name] = Stage::Ref<Stage::SceneObject>(container);
                             });
}

void LoginMap::LoadRolePreviewModel(const std::string& name, const Network::Data::RoleDataPortable& entry,
                                    Stage::Vector3 position)
{
    // Decoding comes before Request, so when it throws, the model already shown under the name and
    // its pending ticket stay untouched.
    const LoginRoleLooks looks = LoginRoleLooks::Decode(entry);
    RoleRenderer* roles = RoleRenderer::Instance();
    const std::uint64_t ticket = Request(name);
    if (roles == nullptr)
    {
        return;
    }
    const Stage::Ref<Stage::Component> self(this);
    auto arrived = [this, self, name, ticket, looks, position](Stage::SceneObject* model)
    {
        if (Accept(self, name, ticket, model))
        {
            DressAndStore(name, *model, looks, position);
        }
    };
    // A fashion replaces the whole gear costume: hat, cloth, gloves and shoes are not passed on.
    // Weapon, soul and wings are added on arrival in both cases.
    if (looks.FashionID != -1)
    {
        roles->LoadRoleWithFashion(looks.Sex, false, looks.FaceID, looks.HairID, looks.HairColor, looks.FashionID,
                                   looks.FashionColorIndex, looks.FashionGems[0], looks.FashionGems[1],
                                   looks.FashionGems[2], std::move(arrived));
        return;
    }
    roles->LoadRoleWithGears(looks.Sex, false, looks.FaceID, looks.HairID, looks.HairColor, looks.HatID, looks.ClothID,
                             looks.GlovesID, looks.ShoesID, looks.ClothFirstGemID, std::move(arrived));
}

void LoginMap::DressAndStore(const std::string& name, Stage::SceneObject& model, const LoginRoleLooks& looks,
                             Stage::Vector3 position)
{
    // Fetched again because the load may finish much later. If the renderer is gone by then, the
    // bare model is still placed and stored.
    RoleRenderer* roles = RoleRenderer::Instance();
    Stage::SceneObject* container = BuildContainer(name, model, position);
    if (roles != nullptr)
    {
        if (looks.WeaponID != -1)
        {
            roles->SetWeapon(model, looks.Sex, looks.WeaponID, looks.WeaponGemID, nullptr);
        }
        if (looks.SoulID != -1)
        {
            roles->SetSoul(model, looks.Sex, looks.SoulID, nullptr);
        }
        for (std::size_t i = 0; i < looks.Wings.size(); ++i)
        {
            // Order matters: with wings {7, 8, 9}, 7 becomes the wing, and 8 and 9 are added as
            // sub-wings.
            if (i == 0)
            {
                roles->SetWing(model, looks.Sex, looks.Wings[i], nullptr);
            }
            else
            {
                roles->SetSubWing(model, looks.Sex, looks.Wings[i], nullptr);
            }
        }
    }
    PlayIdle(model, looks.Sex, looks.WeaponType);
    m_PreviewRoles[name] = Stage::Ref<Stage::SceneObject>(container);
}

} // namespace Brannock::Game::Components
