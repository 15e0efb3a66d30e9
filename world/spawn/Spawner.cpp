/*
 * Builds world objects for the kinds made by a registered creator, and holds the steps the role
 * spawners share. Each Load method gives SpawnKind a kind name, an id, a title, the creator from
 * SpawnKinds and a closure that places the result; moving kinds also report to the server.
 * SpawnKind clears the id, makes the scene object, runs creator and closure in that order, and
 * turns any standard exception into a log entry and a null result. Creators and the sender must be
 * installed beforehand, or nothing is made or sent.
 */
#include "world/spawn/Spawner.h"

#include "data/records/GC_GrowPointData.h"
#include "data/records/GC_ItemPackData.h"
#include "data/records/GC_MarkData.h"
#include "data/records/GC_MonsterData.h"
#include "data/records/GC_MovingNPCData.h"
#include "data/records/GC_NPCData.h"
#include "data/records/GC_PortalData.h"
#include "data/records/GC_PuppetData.h"
#include "data/records/GC_TrapData.h"
#include "data/records/GC_WildPetData.h"
#include "data/records/PetDataMini.h"
#include "data/records/RoleData.h"
#include "data/skills/SkillData.h"
#include "data/skills/SkillManager.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "render/FXRenderer.h"
#include "render/NativeHelper.h"
#include "render/ObjectRenderer.h"
#include "render/creatures/MonsterRenderer.h"
#include "render/roles/RoleRenderer.h"
#include "stage/scene/Scene.h"
#include "world/objects/GSprite.h"
#include "world/objects/GStaticObject.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/scene/WorldSeams.h"
#include "world/spawn/SpawnKinds.h"
#include "world/spawn/SpawnSteps.h"

#include <fmt/format.h>

#include <exception>
#include <functional>

namespace Brannock::Game::Objects
{
namespace
{

using Engine::Utilities::BKDebug;
using Logic::ObjectManager;
namespace Data = Network::Data;

std::string NameOf(const std::optional<std::string>& name)
{
    // A record without a name still spawns; its title then starts with the space before "(ID:
    // ...)".
    return name.value_or(std::string());
}

// The common steps of a kind made by its creator: the scene object (or the one `make` gives), the
// creator, then the kind's own steps. Failures are logged and the object dropped.
template <class Record>
std::shared_ptr<IObject> SpawnKind(std::string_view kind, std::int32_t id, const std::string& name,
                                   const SpawnCreator<Record>& create, const Record& record,
                                   const std::function<void(IObject&)>& after,
                                   const std::function<Stage::SceneObject*()>& make = {})
{
    std::shared_ptr<IObject> object;
    Stage::Ref<Stage::SceneObject> sceneObject;
    try
    {
        // The old object goes even if the new one cannot be made, so after any failure below the
        // id stands empty.
        Spawner::ReplaceOldObject(id);
        if (!create)
        {
            BKDebug::LogError("Load {0} failed: the kind is not available. ID: {1}", kind, id);
            return nullptr;
        }
        // Only the portal passes `make`; the other kinds start from a blank scene object.
        Stage::SceneObject* made = make ? make() : &Stage::Scene::CreateObject();
        // Nothing has been made yet, so there is nothing to drop.
        if (made == nullptr)
        {
            BKDebug::LogError("Load {0} failed. ID: {1}", kind, id);
            return nullptr;
        }
        made->SetName(Spawner::ObjectName(name, id));
        // From here on the catch can find the scene object and remove it.
        sceneObject = Stage::Ref<Stage::SceneObject>::From(*made);
        object = create(*made, record);
        if (!object)
        {
            BKDebug::LogError("Load {0} failed. ID: {1}", kind, id);
            SpawnSteps::Drop(nullptr, sceneObject);
            return nullptr;
        }
        // The closure runs inside the try block, so if placing or reporting throws, the finished
        // object is dropped as well.
        if (after)
        {
            after(*object);
        }
        return object;
    }
    catch (const std::exception& exception)
    {
        BKDebug::LogError("Load {0} failed. ID: {1}", kind, id);
        BKDebug::LogException(exception);
        SpawnSteps::Drop(object, sceneObject);
        return nullptr;
    }
}

template <class Record> std::function<void(IObject&)> PlaceAt(const Record& record)
{
    // The position is copied out, so the closure does not depend on the record's lifetime.
    const Stage::Vector2 position(static_cast<float>(record.PosX), static_cast<float>(record.PosY));
    return [position](IObject& object) { object.SetPosition(position); };
}

// Moving kinds: the server's load answer places them, but until it comes they stand where their record
// says, facing its way, never at the map's origin.
template <class Record> std::function<void(IObject&)> PlaceAndReport(const Record& record)
{
    const Stage::Vector2 position(static_cast<float>(record.PosX), static_cast<float>(record.PosY));
    const std::int32_t direction = record.Direction;
    const std::int32_t id = record.RoleID;
    return [position, direction, id](IObject& object)
    {
        // Position and direction are set before the report goes out, so values from the server's
        // answer are not overwritten by those of the record.
        object.SetPosition(position);
        object.SetDirection(direction);
        SpawnSteps::SendLoadReport(id);
    };
}

} // namespace

void SpawnSteps::SendLoadReport(std::int32_t id)
{
    // Without a sender the report is skipped silently and the object stays where its record put
    // it.
    if (IWorldSender* sender = WorldSeams::Get().Sender.get())
    {
        sender->SendObjectLoadAlready(id);
    }
}

void SpawnSteps::Drop(const std::shared_ptr<IObject>& object, const Stage::Ref<Stage::SceneObject>& sceneObject)
{
    if (object)
    {
        // The logic object goes first, as its teardown may take the scene object along. The ref is
        // read only afterwards, so a scene object that has already gone is not destroyed twice.
        object->Destroy();
    }
    if (Stage::SceneObject* left = sceneObject.Get())
    {
        Stage::Destroy(*left);
    }
}

Stage::Vector2 SpawnSteps::PlateOffset(std::int32_t mountItemID, std::int32_t mountVisualID)
{
    // A mount item of -1 gives "Default" without any lookup. A mount whose visual has no resource
    // name gives an empty string, which falls back to "Default" on the next line.
    const std::string model =
        mountItemID == -1 ? std::string("Default") : Renderers::RoleRenderer::GetMountResName(mountVisualID);
    return Renderers::ObjectRenderer::GetModelUIHeaderOffset(model.empty() ? "Default" : model);
}

SpawnKinds& SpawnKinds::Get()
{
    // The creators live in client state, so every caller under the same state sees the same set.
    return Engine::Utilities::ClientState::Store<SpawnKinds>();
}

void Spawner::ReplaceOldObject(std::int32_t id)
{
    // Sprites are searched first, and static objects only when no sprite has the id; with neither,
    // nothing happens.
    if (const std::shared_ptr<GSprite> sprite = ObjectManager::FindSprite(id))
    {
        if (auto* role = dynamic_cast<GRole*>(sprite.get()))
        {
            // This must be set before Destroy, or the role's teardown could remove the session
            // record that now belongs to its replacement.
            role->RemoveFromSessionData = false;
        }
        sprite->Destroy();
    }
    else if (const std::shared_ptr<GStaticObject> object = ObjectManager::FindStaticObject(id))
    {
        object->Destroy();
    }
}

std::string Spawner::ObjectName(std::string_view name, std::int32_t id)
{
    // The name "Wolf" with id 42 gives "Wolf (ID: 42)".
    return fmt::format("{0} (ID: {1})", name, id);
}

std::shared_ptr<IObject> Spawner::LoadMonster(const Data::GC_MonsterData& data)
{
    return SpawnKind("Monster", data.RoleID, NameOf(data.Name), SpawnKinds::Get().Monster, data, PlaceAndReport(data));
}

std::shared_ptr<IObject> Spawner::LoadNPC(const Data::GC_NPCData& data)
{
    const Stage::Vector2 position(static_cast<float>(data.PosX), static_cast<float>(data.PosY));
    const std::int32_t direction = data.Direction;
    // NPCs are placed and turned like the moving kinds but send no load report, hence a closure of
    // their own.
    return SpawnKind("NPC", data.RoleID, NameOf(data.Name), SpawnKinds::Get().NPC, data,
                     [position, direction](IObject& object)
                     {
                         object.SetPosition(position);
                         object.SetDirection(direction);
                     });
}

std::shared_ptr<IObject> Spawner::LoadMovingNPC(const Data::GC_MovingNPCData& data)
{
    return SpawnKind("MovingNPC", data.RoleID, NameOf(data.Name), SpawnKinds::Get().MovingNPC, data,
                     PlaceAndReport(data));
}

std::shared_ptr<IObject> Spawner::LoadPet(const Data::PetDataMini& data)
{
    return SpawnKind("Pet", data.RoleID, NameOf(data.Name), SpawnKinds::Get().Pet, data, PlaceAndReport(data));
}

std::shared_ptr<IObject> Spawner::LoadWildPet(const Data::GC_WildPetData& data)
{
    // The title comes from the resource id by way of the renderer's pet names, not from a name in
    // the record.
    return SpawnKind("WildPet", data.RoleID, Renderers::MonsterRenderer::GetPetName(data.ResID),
                     SpawnKinds::Get().WildPet, data, PlaceAndReport(data));
}

std::shared_ptr<IObject> Spawner::LoadMark(const Data::GC_MarkData& data)
{
    return SpawnKind("Mark", data.RoleID, NameOf(data.Name), SpawnKinds::Get().Mark, data, PlaceAt(data));
}

std::shared_ptr<IObject> Spawner::LoadPuppet(const Data::GC_PuppetData& data)
{
    return SpawnKind("Puppet", data.RoleID, NameOf(data.Name), SpawnKinds::Get().Puppet, data, PlaceAt(data));
}

std::shared_ptr<IObject> Spawner::LoadGrowPoint(const Data::GC_GrowPointData& data)
{
    return SpawnKind("GrowPoint", data.RoleID, NameOf(data.Name), SpawnKinds::Get().GrowPoint, data, PlaceAt(data));
}

std::shared_ptr<IObject> Spawner::LoadItemPack(const Data::GC_ItemPackData& data)
{
    // Every item pack has the same fixed name, so only the id tells them apart in the scene.
    return SpawnKind("ItemPack", data.RoleID, "ItemPack", SpawnKinds::Get().ItemPack, data, PlaceAt(data));
}

std::shared_ptr<IObject> Spawner::LoadPortal(const Data::GC_PortalData& data)
{
    // The portal is the map effect itself, scaled like its model, its particles at 300 %.
    const auto make = []() -> Stage::SceneObject*
    {
        Renderers::FXRenderer* fx = Renderers::FXRenderer::Instance();
        // A missing renderer and a missing effect both end in null, which SpawnKind logs as a
        // failed load.
        Stage::SceneObject* portal = fx != nullptr ? fx->LoadMapFx("chuansongdian") : nullptr;
        if (portal == nullptr)
        {
            return nullptr;
        }
        // The model scale is a percentage and the transform takes a factor, so 150 becomes 1.5.
        // SetFxScale below is given percentages as they are.
        const float scale =
            static_cast<float>(Renderers::ObjectRenderer::GetModelScalePercent("chuansongdian")) / 100.0f;
        portal->GetTransform().SetLocalScale(Stage::Vector3(scale, scale, scale));
        Renderers::NativeHelper::SetFxScale(*portal, Stage::Vector3(300.0f, 300.0f, 300.0f));
        return portal;
    };
    // `make` runs inside SpawnKind, after the old object has gone and only if a portal creator
    // exists, so no effect is loaded in vain.
    return SpawnKind("Portal", data.RoleID, NameOf(data.Name), SpawnKinds::Get().Portal, data, PlaceAt(data), make);
}

std::shared_ptr<IObject> Spawner::LoadTrap(const Data::GC_TrapData& data)
{
    const auto* skill = Engine::Managers::SkillManager::GetSkillData(data.SkillID);
    // An unknown skill costs the trap only its name; it is still spawned and placed.
    return SpawnKind("Trap", data.RoleID, skill != nullptr ? skill->Name : std::string(), SpawnKinds::Get().Trap, data,
                     PlaceAt(data));
}

} // namespace Brannock::Game::Objects
