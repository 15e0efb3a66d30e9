/*
 * Gives the spawner two functions for deco bots and the DecoBot view its model loader. Create adds
 * the view to the scene object and builds the bot on it; AfterPlaced then picks its pose from the
 * stall name.
 */
#include "world/npcs/NPCKinds.h"

#include "data/records/RoleData.h"
#include "world/npcs/DecoBot.h"
#include "world/npcs/GDecoBot.h"
#include "world/spawn/RoleModels.h"
#include "world/spawn/SpawnKinds.h"

namespace Brannock::Game::Objects
{
using Network::Data::RoleData;

void NPCKinds::Install()
{
    SpawnKinds& kinds = SpawnKinds::Get();
    // A deco bot's model is a role model, assembled from its record like another player's.
    Components::DecoBot::SetModelLoader(
        [](const RoleData& record, std::int32_t mountItemID, std::function<void(Stage::SceneObject*)> onDone)
        { RoleModels::LoadRoleModel(record, mountItemID, std::move(onDone)); });
    kinds.DecoBot.Create = [](Stage::SceneObject& object, const RoleData& record,
                              const DecoBotLook& look) -> std::shared_ptr<IObject>
    {
        auto& view = object.AddComponent<Components::DecoBot>();
        view.MountVisualID = look.MountVisualID;
        auto bot = GSprite::Create<GDecoBot>(record.RoleID, &view);
        // Comes after Create so that the look's offset replaces the default-model one from
        // AfterCreate.
        view.SetUIHeaderOffset(look.UIHeaderOffset);
        return bot;
    };
    kinds.DecoBot.AfterPlaced = [](IObject& object, const RoleData& record)
    {
        auto* bot = dynamic_cast<GDecoBot*>(&object);
        if (bot == nullptr)
        {
            return;
        }
        // A missing and an empty stall name are treated alike: the bot stands, and the forced idle
        // reaches the view whatever CurrentAction holds.
        if (record.StallName.value_or("").empty())
        {
            bot->DoIdle(true);
        }
        else
        {
            bot->DoSit();
        }
    };
}

} // namespace Brannock::Game::Objects
