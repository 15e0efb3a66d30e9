/*
 * Keeps the live sprites and static objects in two id-keyed maps held in one client store, so the
 * static functions work without a component. Add and Remove change the maps and the Find functions
 * read them. Clear and Tick walk copies, because the object code they call may change the maps.
 * The component supplies only the current-instance pointer and the endless routine that calls
 * Tick.
 */
#include "world/objects/ObjectManager.h"

#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "stage/routine/Awaitables.h"

#include <exception>

namespace Brannock::Game::Logic
{
using Engine::Utilities::BKDebug;
using Engine::Utilities::ClientState;

namespace
{
struct Registry
{
    std::map<std::int32_t, std::shared_ptr<Objects::GSprite>> Sprites;
    std::map<std::int32_t, std::shared_ptr<Objects::GStaticObject>> Objects;
    ObjectManager* Instance = nullptr;
};

Registry& Store()
{
    return ClientState::Store<Registry>();
}

// The pointer is compared as well as the id. If B was added under id 7 after A, removing A finds B
// there and leaves it registered.
template <class Map, class T> void RemoveOwn(Map& map, T& object)
{
    const auto found = map.find(object.RoleID());
    if (found != map.end() && found->second.get() == &object)
    {
        map.erase(found);
    }
}
} // namespace

ObjectManager* ObjectManager::Instance()
{
    return Store().Instance;
}

std::map<std::int32_t, std::shared_ptr<Objects::GSprite>>& ObjectManager::Sprites()
{
    return Store().Sprites;
}

std::map<std::int32_t, std::shared_ptr<Objects::GStaticObject>>& ObjectManager::Objects()
{
    return Store().Objects;
}

void ObjectManager::Add(const std::shared_ptr<GSprite>& sprite)
{
    if (sprite != nullptr)
    {
        Sprites()[sprite->RoleID()] = sprite;
    }
}

void ObjectManager::Add(const std::shared_ptr<GStaticObject>& object)
{
    if (object != nullptr)
    {
        Objects()[object->RoleID()] = object;
    }
}

void ObjectManager::Remove(GSprite& sprite)
{
    // The entry may hold the object alone: keep it alive until its clean-up has run.
    const auto keep = sprite.shared_from_this();
    // Erased before OnDestroy, so a look-up by id during the clean-up no longer returns this
    // sprite.
    RemoveOwn(Sprites(), sprite);
    sprite.OnDestroy();
}

void ObjectManager::Remove(GStaticObject& object)
{
    const auto keep = object.shared_from_this();
    RemoveOwn(Objects(), object);
    object.OnDestroy();
}

void ObjectManager::Clear()
{
    // The copied pointers keep each sprite alive through its Destroy, and an erase from the map
    // meanwhile cannot invalidate the iteration.
    std::vector<std::shared_ptr<GSprite>> sprites;
    for (const auto& [id, sprite] : Sprites())
    {
        sprites.push_back(sprite);
    }
    for (const auto& sprite : sprites)
    {
        sprite->Destroy();
    }
    std::vector<std::shared_ptr<GStaticObject>> objects;
    for (const auto& [id, object] : Objects())
    {
        objects.push_back(object);
    }
    for (const auto& object : objects)
    {
        object->Destroy();
    }
    // Takes out whatever entries the Destroy calls left behind or added.
    Sprites().clear();
    Objects().clear();
}

std::shared_ptr<Objects::IObject> ObjectManager::Find(std::int32_t id)
{
    // Sprites are asked first, so an id present in both maps gives the sprite.
    if (auto sprite = FindSprite(id))
    {
        return sprite;
    }
    return FindStaticObject(id);
}

std::shared_ptr<Objects::GSprite> ObjectManager::FindSprite(std::int32_t id)
{
    const auto found = Sprites().find(id);
    return found == Sprites().end() ? nullptr : found->second;
}

// The typed form stops at the first match in id order, so the result is the match with the lowest
// id. An empty predicate accepts the first sprite.
std::shared_ptr<Objects::GSprite> ObjectManager::FindSprite(const std::function<bool(const GSprite&)>& predicate)
{
    return FindSprite<GSprite>(predicate);
}

std::vector<std::shared_ptr<Objects::GSprite>>
ObjectManager::FindSprites(const std::function<bool(const GSprite&)>& predicate)
{
    return FindSprites<GSprite>(predicate);
}

std::shared_ptr<Objects::GStaticObject> ObjectManager::FindStaticObject(std::int32_t id)
{
    const auto found = Objects().find(id);
    return found == Objects().end() ? nullptr : found->second;
}

std::shared_ptr<Objects::GStaticObject>
ObjectManager::FindStaticObject(const std::function<bool(const GStaticObject&)>& predicate)
{
    return FindStaticObject<GStaticObject>(predicate);
}

std::vector<std::shared_ptr<Objects::GStaticObject>>
ObjectManager::FindStaticObjects(const std::function<bool(const GStaticObject&)>& predicate)
{
    return Collect<GStaticObject>(Objects(), predicate, false);
}

void ObjectManager::Tick()
{
    // Sprites added during the pass are not in this list and wait for the next one.
    std::vector<std::int32_t> ids;
    for (const auto& [id, sprite] : Sprites())
    {
        ids.push_back(id);
    }
    for (const std::int32_t id : ids)
    {
        // Looked up afresh, because an earlier sprite's OnTick may have removed this one or put
        // another under its id. The local pointer keeps the sprite alive while it ticks.
        const std::shared_ptr<GSprite> sprite = FindSprite(id);
        if (sprite == nullptr)
        {
            continue;
        }
        try
        {
            sprite->OnTick();
        }
        catch (const std::exception& exception)
        {
            BKDebug::LogException(exception);
        }
    }
}

void ObjectManager::Awake()
{
    // The component that woke last is the instance.
    Store().Instance = this;
}

void ObjectManager::Start()
{
    StartRoutine(TickRoutine(), "Tick");
}

void ObjectManager::OnDestroy()
{
    // An older component destroyed after a newer one woke must not clear the newer one's pointer.
    if (Store().Instance == this)
    {
        Store().Instance = nullptr;
    }
}

Stage::Routine ObjectManager::TickRoutine()
{
    for (;;)
    {
        // The pass comes before the wait, so the first one does not sit out the 0.5 s.
        Tick();
        Stage::WaitForSeconds wait{TickSeconds};
        co_await wait;
    }
}

} // namespace Brannock::Game::Logic
