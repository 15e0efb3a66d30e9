/*
 * Teaches the spawner how to build five kinds of creature by storing one creator function per kind
 * in the shared SpawnKinds. In each creator the view component is added to the scene object first,
 * because the world object is created with a pointer to it. The result goes back to the spawner as
 * a shared IObject.
 */
#include "world/creatures/CreatureKinds.h"

#include "data/records/GC_MarkData.h"
#include "data/records/GC_MonsterData.h"
#include "data/records/GC_PuppetData.h"
#include "data/records/GC_WildPetData.h"
#include "data/records/PetDataMini.h"
#include "world/creatures/GMonster.h"
#include "world/creatures/GPet.h"
#include "world/creatures/GWildPet.h"
#include "world/npcs/GMark.h"
#include "world/npcs/GPuppet.h"
#include "world/spawn/SpawnKinds.h"

namespace Brannock::Game::Objects
{
using namespace Network::Data;

void CreatureKinds::Install()
{
    SpawnKinds& kinds = SpawnKinds::Get();
    kinds.Monster = [](Stage::SceneObject& object, const GC_MonsterData& record) -> std::shared_ptr<IObject>
    {
        auto& view = object.AddComponent<Components::Monster>();
        auto monster = GSprite::Create<GMonster>(record.RoleID, record.TemplateID, &view);
        // The idle goes straight to the view, past whatever checks the world object makes before
        // it idles.
        view.DoIdle();
        return monster;
    };
    kinds.Pet = [](Stage::SceneObject& object, const PetDataMini& record) -> std::shared_ptr<IObject>
    {
        auto& view = object.AddComponent<Components::Pet>();
        auto pet = GSprite::Create<GPet>(record.RoleID, record.ResID, &view);
        view.DoIdle();
        return pet;
    };
    kinds.WildPet = [](Stage::SceneObject& object, const GC_WildPetData& record) -> std::shared_ptr<IObject>
    {
        auto& view = object.AddComponent<Components::WildPet>();
        auto pet = GSprite::Create<GWildPet>(record.RoleID, record.ResID, &view);
        view.DoIdle();
        return pet;
    };
    // The view is added inside the argument list, so it exists before Create is entered. No idle
    // is started here.
    kinds.Mark = [](Stage::SceneObject& object, const GC_MarkData& record) -> std::shared_ptr<IObject>
    { return GSprite::Create<GMark>(record.RoleID, record.ResID, &object.AddComponent<Components::Mark>()); };
    kinds.Puppet = [](Stage::SceneObject& object, const GC_PuppetData& record) -> std::shared_ptr<IObject>
    { return GSprite::Create<GPuppet>(record.RoleID, record.ResID, &object.AddComponent<Components::Puppet>()); };
}

} // namespace Brannock::Game::Objects
