#pragma once

#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"
#include "world/objects/GSprite.h"
#include "world/objects/GStaticObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Brannock::Game::Logic
{

// The registry of the live world objects of the current map, by server id: sprites and static objects
// in two maps (one id may be in both). Look-ups and the tick go in id order. The registry references
// the objects while they are on the map; their scene objects are theirs.
//
// The component (on the start scene) runs the 0.5 s tick; the maps are a store of the client.
class ObjectManager : public Stage::Component
{
public:
    using GSprite = Objects::GSprite;
    using GStaticObject = Objects::GStaticObject;
    using IObject = Objects::IObject;
    static constexpr double TickSeconds = 0.5;

    [[nodiscard]] static ObjectManager* Instance();

    // An object already under that id is replaced in the map, not destroyed.
    static void Add(const std::shared_ptr<GSprite>& sprite);
    static void Add(const std::shared_ptr<GStaticObject>& object);
    // Drops the entry when it holds this very object, then runs its OnDestroy (also without an entry).
    static void Remove(GSprite& sprite);
    static void Remove(GStaticObject& object);
    // Destroys every sprite, then every static object (over snapshots), and empties both maps.
    static void Clear();

    [[nodiscard]] static std::shared_ptr<IObject> Find(std::int32_t id);
    [[nodiscard]] static std::shared_ptr<GSprite> FindSprite(std::int32_t id);
    [[nodiscard]] static std::shared_ptr<GSprite> FindSprite(const std::function<bool(const GSprite&)>& predicate);
    [[nodiscard]] static std::vector<std::shared_ptr<GSprite>>
    FindSprites(const std::function<bool(const GSprite&)>& predicate);
    [[nodiscard]] static std::shared_ptr<GStaticObject> FindStaticObject(std::int32_t id);
    [[nodiscard]] static std::shared_ptr<GStaticObject>
    FindStaticObject(const std::function<bool(const GStaticObject&)>& predicate);
    [[nodiscard]] static std::vector<std::shared_ptr<GStaticObject>>
    FindStaticObjects(const std::function<bool(const GStaticObject&)>& predicate);

    // Typed forms: the kind is tested before the predicate sees the object.
    template <class T> [[nodiscard]] static std::shared_ptr<T> FindSprite(std::int32_t id)
    {
        return std::dynamic_pointer_cast<T>(FindSprite(id));
    }
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> FindSprite(const std::function<bool(const T&)>& predicate)
    {
        const auto found = FindSprites<T>(predicate, true);
        return found.empty() ? nullptr : found.front();
    }
    template <class T>
    [[nodiscard]] static std::vector<std::shared_ptr<T>> FindSprites(const std::function<bool(const T&)>& predicate,
                                                                     bool firstOnly = false)
    {
        return Collect<T>(Sprites(), predicate, firstOnly);
    }
    template <class T> [[nodiscard]] static std::shared_ptr<T> FindStaticObject(std::int32_t id)
    {
        return std::dynamic_pointer_cast<T>(FindStaticObject(id));
    }
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> FindStaticObject(const std::function<bool(const T&)>& predicate)
    {
        const auto found = Collect<T>(Objects(), predicate, true);
        return found.empty() ? nullptr : found.front();
    }

    // One tick pass over a snapshot of the sprite ids; a sprite's exception is logged and the pass goes on.
    static void Tick();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static std::map<std::int32_t, std::shared_ptr<GSprite>>& Sprites();
    static std::map<std::int32_t, std::shared_ptr<GStaticObject>>& Objects();

    template <class T, class Map>
    static std::vector<std::shared_ptr<T>> Collect(const Map& map, const std::function<bool(const T&)>& predicate,
                                                   bool firstOnly)
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& [id, object] : map)
        {
            auto typed = std::dynamic_pointer_cast<T>(object);
            if (typed != nullptr && (!predicate || predicate(*typed)))
            {
                found.push_back(std::move(typed));
                if (firstOnly)
                {
                    break;
                }
            }
        }
        return found;
    }

    Stage::Routine TickRoutine();
};

} // namespace Brannock::Game::Logic
