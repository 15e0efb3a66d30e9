/*
 * Keeps a table of attach points and effects by model name, filled by ReadData and held in the
 * client state, and hangs a model's effects on a live object. The look-ups hand out pointers into
 * that table, so they hold only until the next read. The three loading methods share Attach, which
 * finds the bones at once but leaves parenting, placing and scaling to a callback that runs when
 * the effect has been loaded. Owner and bones may be gone by then, so the callback checks both
 * again.
 */
#include "render/ObjectLocations.h"

#include "data/templates/TemplateReader.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "render/FXRenderer.h"
#include "render/NativeHelper.h"
#include "render/detail/ModelDocuments.h"
#include "stage/core/Ref.h"
#include "stage/render/Renderer.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <pugixml.hpp>

namespace Brannock::Game::Renderers
{
namespace
{

using Engine::Utilities::BKDebug;
using Engine::Utilities::TemplateReader;
using Location = ObjectLocations::ObjectLocation::Location;
using FxData = ObjectLocations::ObjectLocation::FxData;

// The type serves as the key under which the client state holds this table.
struct LocationStore
{
    std::map<std::string, ObjectLocations::ObjectLocation, std::less<>> Locations;
};

std::map<std::string, ObjectLocations::ObjectLocation, std::less<>>& Table()
{
    return Engine::Utilities::ClientState::Store<LocationStore>().Locations;
}

// Every active object at or beneath the owner by name, in hierarchy order; the first of a name wins.
void CollectBones(Stage::SceneObject& object, std::map<std::string, Stage::Ref<Stage::SceneObject>, std::less<>>& bones)
{
    // An inactive object hides its whole subtree, so effects meant for bones below it are reported
    // as not found.
    if (!object.ActiveInHierarchy())
    {
        return;
    }
    bones.try_emplace(object.Name(), Stage::Ref<Stage::SceneObject>::From(object));
    for (std::size_t i = 0; i < object.ChildObjectCount(); ++i)
    {
        CollectBones(object.ChildObject(i), bones);
    }
}

// Selects two things in Attach: Equip alone lets an empty bone name stand for the owner, and Body
// alone loads monster effects. Mount therefore shares its loader with Equip and its bone rule with
// Body.
enum class AttachKind
{
    Equip,
    Mount,
    Body,
};

// Resolves each listed effect's bone by name, then requests the effect with a callback that
// finishes the work. Does nothing when the model has no entry or no effects, or while there is no
// FXRenderer instance. The bones are collected once for all effects, as they are active at the
// time of the call.
void Attach(Stage::SceneObject& owner, const std::string& modelName, AttachKind kind)
{
    const ObjectLocations::ObjectLocation* entry = ObjectLocations::GetObjectLocation(modelName);
    FXRenderer* renderer = FXRenderer::Instance();
    if (entry == nullptr || entry->Fxs.empty() || renderer == nullptr)
    {
        return;
    }
    std::map<std::string, Stage::Ref<Stage::SceneObject>, std::less<>> bones;
    CollectBones(owner, bones);
    const Stage::Ref<Stage::SceneObject> ownerRef = Stage::Ref<Stage::SceneObject>::From(owner);
    // Copied: a completion may run after the table was read again.
    const std::vector<FxData> fxs = entry->Fxs;
    for (const FxData& fx : fxs)
    {
        Stage::Ref<Stage::SceneObject> bone;
        if (kind == AttachKind::Equip && fx.BoneName.empty())
        {
            bone = ownerRef;
        }
        else if (const auto found = bones.find(fx.BoneName); found != bones.end())
        {
            bone = found->second;
        }
        else
        {
            // A missing bone costs only this effect; the remaining ones are still attached.
            BKDebug::Log("Bone not found => {0}", fx.BoneName);
            continue;
        }
        // Captures by value, since the loop variables may be gone when it runs. The object
        // references are checked through Get for the same reason.
        auto arrived = [ownerRef, bone, fx, kind](Stage::SceneObject* container)
        {
            Stage::SceneObject* holder = ownerRef.Get();
            // Tested before the container, so a failed load for a vanished owner logs no error. A
            // container that did arrive has no parent to go to and is destroyed here.
            if (holder == nullptr || holder->IsPendingDestroy())
            {
                if (container != nullptr)
                {
                    Stage::Destroy(*container);
                }
                return;
            }
            if (container == nullptr)
            {
                if (kind == AttachKind::Body)
                {
                    BKDebug::LogError("MonsterFx {0} not found.", fx.FxName);
                }
                else
                {
                    BKDebug::LogError("ObjectFx {0} not found.", fx.FxName);
                }
                return;
            }
            Stage::SceneObject* boneObject = bone.Get();
            // The owner can outlive one of its bones, for instance when a part of it was replaced
            // during loading.
            if (boneObject == nullptr)
            {
                Stage::Destroy(*container);
                return;
            }
            Stage::Transform& transform = container->GetTransform();
            // The parent comes first, because the position and rotation set next are relative to
            // the bone.
            transform.SetParent(&boneObject->GetTransform(), false);
            transform.SetLocalPosition(fx.Position);
            transform.SetLocalEulerAngles(fx.Rotation);
            // The scale goes to the particle systems at and below the first child, not to the
            // container itself. It multiplies what they have: a system at 0.5 with an effect scale
            // of 2 ends at 1.
            if (container->ChildObjectCount() > 0)
            {
                NativeHelper::ResizeFx(container->ChildObject(0), fx.Scale, Stage::ParticleSystemScalingMode::Local);
            }
            // The effect takes the layer the owner has on arrival, which may differ from the one
            // it had at the request.
            for (Stage::Renderer* part : container->GetComponentsInChildren<Stage::Renderer>(true))
            {
                part->GetSceneObject().SetLayer(holder->Layer());
            }
        };
        if (kind == AttachKind::Body)
        {
            renderer->LoadMonsterFx(fx.FxName, fx.Additive, arrived);
        }
        else
        {
            renderer->LoadObjectFx(fx.FxName, fx.Additive, arrived);
        }
    }
}

} // namespace

// Only the position and rotation may be left empty, and then become zero vectors.
FxData FxData::Parse(const pugi::xml_node& element)
{
    FxData fx;
    fx.BoneName = TemplateReader::Text(element, "BoneName");
    fx.FxName = TemplateReader::Text(element, "FxName");
    fx.Scale = TemplateReader::Float(element, "Scale");
    fx.Additive = TemplateReader::Boolean(element, "Additive");
    fx.Position = TemplateReader::ReadMayBeEmpty(element, "Position", &TemplateReader::ParseVector3, Stage::Vector3());
    fx.Rotation = TemplateReader::ReadMayBeEmpty(element, "Rotation", &TemplateReader::ParseVector3, Stage::Vector3());
    return fx;
}

ObjectLocations::ObjectLocation ObjectLocations::ObjectLocation::Parse(const pugi::xml_node& element)
{
    ObjectLocation object;
    object.Name = TemplateReader::Text(element, "Name");
    for (const pugi::xml_node& child : element.children("Location"))
    {
        Location location = Location::Parse(child);
        // The name is copied before the record is moved into the map, since the move may empty it.
        // ReadData does the same with its objects.
        std::string key = location.Name;
        object.Locations.insert_or_assign(std::move(key), std::move(location));
    }
    for (const pugi::xml_node& child : element.children("Fx"))
    {
        object.Fxs.push_back(FxData::Parse(child));
    }
    return object;
}

// Clearing the table invalidates every pointer obtained from GetObjectLocation or GetLocation
// before.
void ObjectLocations::ReadData(const Engine::Utilities::AssetBundlePtr& bundle)
{
    auto& table = Table();
    table.clear();
    // The nodes are mere handles into this document, so it has to live until the loop is done.
    Engine::Utilities::XmlDocumentPtr document;
    const pugi::xml_node root = detail::ReadModelDocument(bundle, DocumentName, document);
    for (const pugi::xml_node& element : root.children("Object"))
    {
        ObjectLocation object = ObjectLocation::Parse(element);
        std::string key = object.Name;
        table.insert_or_assign(std::move(key), std::move(object));
    }
}

// Null for an unknown model. The map's transparent comparison finds a string_view without building
// a string.
const ObjectLocations::ObjectLocation* ObjectLocations::GetObjectLocation(std::string_view modelName)
{
    const auto& table = Table();
    const auto found = table.find(modelName);
    return found == table.end() ? nullptr : &found->second;
}

// Null both for an unknown model and for a known one without that location, so callers can't tell
// the two apart.
const Location* ObjectLocations::GetLocation(std::string_view modelName, std::string_view locationName)
{
    const ObjectLocation* object = GetObjectLocation(modelName);
    if (object == nullptr)
    {
        return nullptr;
    }
    const auto found = object->Locations.find(locationName);
    return found == object->Locations.end() ? nullptr : &found->second;
}

std::vector<Location> ObjectLocations::GetAllLocations(std::string_view modelName)
{
    std::vector<Location> all;
    if (const ObjectLocation* object = GetObjectLocation(modelName))
    {
        for (const auto& [name, location] : object->Locations)
        {
            all.push_back(location);
        }
    }
    return all;
}

void ObjectLocations::LoadEquipFx(Stage::SceneObject& owner, const std::string& modelName)
{
    Attach(owner, modelName, AttachKind::Equip);
}

void ObjectLocations::LoadMountFxs(Stage::SceneObject& owner, const std::string& modelName)
{
    Attach(owner, modelName, AttachKind::Mount);
}

void ObjectLocations::LoadFxs(Stage::SceneObject& owner, const std::string& modelName)
{
    Attach(owner, modelName, AttachKind::Body);
}

} // namespace Brannock::Game::Renderers
