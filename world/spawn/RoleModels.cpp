/*
 * Dresses role models from their records. LoadRoleModel picks fashion or gear for the body and
 * hands the renderer a callback; when the body arrives, that callback adds soul, wings and weapon
 * through the same methods that can also refresh one part alone. Since models and pieces may
 * arrive late, the callbacks hold a Ref to the model and look it up again before using it. The
 * leader's record in SessionData decides whether pieces move to the leader layer.
 */
#include "world/spawn/RoleModels.h"

#include "data/items/ItemData.h"
#include "data/items/ItemManager.h"
#include "data/records/DBItemData.h"
#include "data/records/RoleData.h"
#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "render/roles/RoleRenderer.h"
#include "stage/render/Renderer.h"
#include "stage/scene/Scene.h"

#include <memory>
#include <optional>
#include <vector>

namespace Brannock::Game::Objects
{
namespace
{

using Engine::Logic::SessionData;
using Network::Data::DBItemData;
using Network::Data::RoleData;
using Renderers::RoleRenderer;

constexpr std::int32_t SiteBody = 0;
constexpr std::int32_t SiteWeaponVisual = 4;
// The gem slots are consecutive property ids, 101 to 104, so code reaches the later ones by adding
// to this one.
constexpr std::int32_t GemSlot1 = 101;
constexpr std::int32_t DressVisual = 119;
constexpr std::int32_t SoulType = 201;
constexpr std::int32_t SoulFusionLevel = 204;

// The item's model id; null when the item has no equipment template.
std::optional<std::int32_t> VisualOf(const DBItemData* item)
{
    if (item == nullptr)
    {
        return std::nullopt;
    }
    const auto* data = Engine::Managers::ItemManager::GetItemData(item->ItemID);
    if (data == nullptr || !data->EquipData)
    {
        return std::nullopt;
    }
    return data->EquipData->VisualID;
}

// Null both when the item has no properties and when this one is absent; callers choose their own
// default, such as 0 for the dress visual and -1 for a gem.
std::optional<std::int32_t> Property(const DBItemData& item, std::int32_t property)
{
    if (!item.Properties)
    {
        return std::nullopt;
    }
    const auto found = item.Properties->find(property);
    return found == item.Properties->end() ? std::nullopt : std::optional<std::int32_t>(found->second);
}

bool IsLeaderRecord(const RoleData& rd)
{
    // Compares addresses, not role ids: a copy of the leader's record does not count as the
    // leader's.
    return SessionData::RoleData().get() == &rd;
}

// A piece that came after its model went is destroyed; the leader's pieces go on the leader layer.
RoleRenderer::ModelCallback PieceCallback(Stage::SceneObject& go, bool leader)
{
    // The callback can outlive the object, so it keeps a Ref it can test instead of the plain
    // reference.
    const auto model = Stage::Ref<Stage::SceneObject>::From(go);
    return [model, leader](Stage::SceneObject* piece)
    {
        if (piece == nullptr)
        {
            return;
        }
        if (model.Get() == nullptr)
        {
            Stage::Destroy(*piece);
            return;
        }
        if (leader)
        {
            RoleModels::MoveToLeaderLayer(piece);
        }
    };
}

} // namespace

void RoleModels::MoveToLeaderLayer(Stage::SceneObject* object)
{
    const int layer = Engine::Logic::Global::LeaderLayer();
    if (object == nullptr || layer < 0)
    {
        return;
    }
    // Only objects that carry a renderer change layer; other nodes in the tree keep theirs.
    for (Stage::Renderer* renderer : object->GetComponentsInChildren<Stage::Renderer>(true))
    {
        renderer->GetSceneObject().SetLayer(layer);
    }
}

std::int32_t RoleModels::GetFirstGemID(const DBItemData& item)
{
    if (!item.Properties)
    {
        return -1;
    }
    // A slot holding 0 counts as empty: with 101 = 0 and 102 = 35 the result is 35.
    for (std::int32_t slot = GemSlot1; slot < GemSlot1 + 4; ++slot)
    {
        if (const auto gem = Property(item, slot); gem && *gem > 0)
        {
            return *gem;
        }
    }
    return -1;
}

void RoleModels::LoadRoleModel(const RoleData& rd, std::int32_t mountItemID, ModelCallback onDone)
{
    RoleRenderer* roles = RoleRenderer::Instance();
    if (roles == nullptr)
    {
        return;
    }
    const auto sex = static_cast<Entities::Sex>(rd.Sex);
    const bool riding = mountItemID != -1 && rd.IsRiding;
    const std::string hairColor = rd.HairColor.value_or(std::string());
    // The record is read again when the body arrives (a copy: the caller's may change meanwhile).
    auto record = std::make_shared<RoleData>(rd);
    // Must be settled on the caller's record, since the address test would fail on the copy made
    // above.
    const bool leader = IsLeaderRecord(rd);
    auto dress = [record, leader, onDone = std::move(onDone)](Stage::SceneObject* model)
    {
        if (model == nullptr)
        {
            return;
        }
        model->SetName("Model");
        // The leader is dressed from the live session record, so changes made while the body
        // loaded show at once; other roles use the copy taken at the call.
        RoleData& data = leader && SessionData::RoleData() ? *SessionData::RoleData() : *record;
        LoadRoleSoul(*model, data);
        LoadRoleWings(*model, data);
        const auto ref = Stage::Ref<Stage::SceneObject>::From(*model);
        // The weapon comes last because its callback carries onDone. Nothing here waits for the
        // soul and wing callbacks.
        LoadRoleWeapon(*model, data,
                       [ref, onDone]
                       {
                           if (onDone)
                           {
                               // Looked up anew: for a role without a weapon item this can be
                               // null, if the model went in the meantime.
                               onDone(ref.Get());
                           }
                       });
    };

    const DBItemData* fashion = FindItem(rd, SiteBody, 16);
    const auto& leaderRecord = SessionData::RoleData();
    // Once a session record exists, only the leader's own role can hide a fashion item, and only
    // when the flag is off in both the given and the session record. Another role wears its
    // fashion even with ActiveFashion false. This test goes by RoleID, so a copy of the leader's
    // record is recognised too.
    const bool wearFashion = fashion != nullptr && (rd.ActiveFashion || !leaderRecord ||
                                                    rd.RoleID != leaderRecord->RoleID || leaderRecord->ActiveFashion);
    if (wearFashion)
    {
        roles->LoadRoleWithFashion(sex, riding, rd.FaceID, rd.HairID, hairColor, VisualOf(fashion).value_or(-1),
                                   Property(*fashion, DressVisual).value_or(0),
                                   Property(*fashion, GemSlot1).value_or(-1),
                                   Property(*fashion, GemSlot1 + 1).value_or(-1),
                                   Property(*fashion, GemSlot1 + 2).value_or(-1), std::move(dress));
        return;
    }
    const auto piece = [&rd](std::int32_t position, std::int32_t newbie)
    {
        // The newbie piece stands in only for an empty position. An item that is there but has no
        // equipment template gives -1, not the newbie piece.
        const DBItemData* item = FindItem(rd, SiteBody, position);
        return item != nullptr ? VisualOf(item).value_or(-1) : newbie;
    };
    const DBItemData* cloth = FindItem(rd, SiteBody, 2);
    roles->LoadRoleWithGears(sex, riding, rd.FaceID, rd.HairID, hairColor, piece(1, -1), piece(2, rd.NewbieClothID),
                             piece(3, rd.NewbieCuffID), piece(4, rd.NewbieShoesID),
                             cloth != nullptr ? GetFirstGemID(*cloth) : -1, std::move(dress));
}

const DBItemData* RoleModels::FindItem(const RoleData& rd, std::int32_t site, std::int32_t position)
{
    if (!rd.Items)
    {
        return nullptr;
    }
    for (const auto& [key, item] : *rd.Items)
    {
        (void)key;
        // Null entries are skipped. The record keeps ownership of the returned item, so the
        // pointer must not outlive the item's place in it.
        if (item && item->Site == site && item->Position == position)
        {
            return item.get();
        }
    }
    return nullptr;
}

void RoleModels::LoadRoleWeapon(Stage::SceneObject& go, const RoleData& rd, std::function<void()> onDone)
{
    RoleRenderer* roles = RoleRenderer::Instance();
    if (roles == nullptr)
    {
        return;
    }
    const DBItemData* weapon = FindItem(rd, SiteBody, 0);
    if (rd.ActiveWeaponVisual && rd.Items)
    {
        // The chosen visual replaces the equipped weapon for both model and gem, and works even
        // when position 0 is empty. If no item at that site has the chosen id, the equipped weapon
        // stays.
        for (const auto& [key, item] : *rd.Items)
        {
            (void)key;
            if (item && item->Site == SiteWeaponVisual && item->ID == rd.CurrentWeaponVisualDBID)
            {
                weapon = item.get();
                break;
            }
        }
    }
    const std::int32_t visual = VisualOf(weapon).value_or(-1);
    const std::int32_t gem = weapon != nullptr && visual != -1 ? GetFirstGemID(*weapon) : -1;
    const auto model = Stage::Ref<Stage::SceneObject>::From(go);
    const bool leader = IsLeaderRecord(rd);
    // Armed means that an item was found, not that it has a model: an item without a template is
    // armed with visual -1. SetWeapon is called in either case, because onDone runs only from its
    // callback.
    const bool armed = weapon != nullptr;
    roles->SetWeapon(
        go, static_cast<Entities::Sex>(rd.Sex), visual, gem,
        [model, leader, armed, onDone = std::move(onDone)](Stage::SceneObject* left, Stage::SceneObject* right)
        {
            // Weapons whose role went meanwhile are dropped; without a weapon item there is nothing to
            // place or drop, and the caller goes on.
            if (armed && model.Get() == nullptr)
            {
                for (Stage::SceneObject* piece : {left, right})
                {
                    if (piece != nullptr)
                    {
                        Stage::Destroy(*piece);
                    }
                }
                return;
            }
            if (armed && leader)
            {
                MoveToLeaderLayer(left);
                MoveToLeaderLayer(right);
            }
            if (onDone)
            {
                onDone();
            }
        });
}

void RoleModels::LoadRoleSoul(Stage::SceneObject& go, const RoleData& rd)
{
    RoleRenderer* roles = RoleRenderer::Instance();
    if (roles == nullptr)
    {
        return;
    }
    std::int32_t soul = -1;
    if (const DBItemData* item = FindItem(rd, SiteBody, 18))
    {
        const auto visual = VisualOf(item);
        const auto series = Property(*item, SoulType);
        const auto fusion = Property(*item, SoulFusionLevel);
        // All three values are needed to find the model. If one is missing, soul stays -1 and is
        // still passed on, so the renderer hears of a role without a soul model.
        if (visual && series && fusion)
        {
            soul = Engine::Managers::ItemManager::GetSoulModelID(
                *visual, static_cast<Engine::Managers::ItemManager::SoulSeries>(*series), *fusion);
        }
    }
    roles->SetSoul(go, static_cast<Entities::Sex>(rd.Sex), soul, PieceCallback(go, IsLeaderRecord(rd)));
}

void RoleModels::LoadRoleWings(Stage::SceneObject& go, const RoleData& rd)
{
    RoleRenderer* roles = RoleRenderer::Instance();
    if (roles == nullptr)
    {
        return;
    }
    const auto sex = static_cast<Entities::Sex>(rd.Sex);
    const bool leader = IsLeaderRecord(rd);
    // Both slots are first set to -1, so a refresh with no wings, or with just one visible, does
    // not keep an earlier id in the unused slot.
    roles->SetSubWing(go, sex, -1, PieceCallback(go, leader));
    roles->SetWing(go, sex, -1, PieceCallback(go, leader));
    if (!rd.Wings)
    {
        return;
    }
    std::vector<std::int32_t> shown;
    for (const auto& [id, visible] : *rd.Wings)
    {
        // The first two visible entries win, in the order the record yields them: with 5 hidden
        // and 7, 9 and 12 visible, 7 becomes the wing, 9 the sub wing, and 12 is left out.
        if (visible && shown.size() < 2)
        {
            shown.push_back(id);
        }
    }
    if (!shown.empty())
    {
        roles->SetWing(go, sex, shown[0], PieceCallback(go, leader));
    }
    if (shown.size() > 1)
    {
        roles->SetSubWing(go, sex, shown[1], PieceCallback(go, leader));
    }
}

} // namespace Brannock::Game::Objects
