#pragma once

#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "world/objects/GSprite.h"
#include "world/scene/GScene.h"

#include <cstdint>
#include <exception>
#include <map>
#include <string>

namespace Brannock::Game::Objects
{

// What marks and puppets share: an object a role's skill leaves in the world, a view over its record in
// one of the session's record maps (`Records`), floating 5 above the ground. The record leaves the map
// with the object.
template <class Record, class View, std::map<std::int32_t, Record>& (*Records)()> class GSkillSummon : public GSprite
{
public:
    // Marks and puppets float this far above the ground.
    static constexpr float HeightAboveGround = 5.0f;

    [[nodiscard]] View* RoleObject3D() const { return m_RoleObject3D.Get(); }
    [[nodiscard]] std::int32_t ResID() const { return m_ResID; }

    [[nodiscard]] std::string Name() const override
    {
        const Record* record = FindRecord();
        return record == nullptr ? std::string() : record->Name.value_or("");
    }
    // The role whose skill left it; -1 without a record.
    [[nodiscard]] std::int32_t OwnerRoleID() const
    {
        const Record* record = FindRecord();
        return record == nullptr ? -1 : record->OwnerID;
    }
    [[nodiscard]] std::int32_t SkillID() const
    {
        const Record* record = FindRecord();
        return record == nullptr ? -1 : record->SkillID;
    }
    [[nodiscard]] std::int32_t Level() const override
    {
        const Record* record = FindRecord();
        return record == nullptr ? 0 : record->Level;
    }
    [[nodiscard]] Stage::Vector2 Position() const override
    {
        const Record* record = FindRecord();
        return record == nullptr ? GSprite::Position()
                                 : Stage::Vector2(static_cast<float>(record->PosX), static_cast<float>(record->PosY));
    }
    // The object floats 5 above the ground at the point; the record gets the point.
    void SetPosition(Stage::Vector2 position) override
    {
        if (Stage::SceneObject* object = Object3D().Get())
        {
            const auto scene = GScene::Current();
            const float ground = scene == nullptr ? 0.0f : scene->GetGroundHeight({position.x, 0.0f, position.y});
            object->GetTransform().SetLocalPosition({position.x, ground + HeightAboveGround, position.y});
        }
        if (Record* record = FindRecord())
        {
            record->PosX = static_cast<std::int32_t>(position.x);
            record->PosY = static_cast<std::int32_t>(position.y);
        }
    }
    void OnDestroy() override
    {
        GSprite::OnDestroy();
        try
        {
            Records().erase(RoleID());
        }
        catch (const std::exception& exception)
        {
            Engine::Utilities::BKDebug::LogException(exception);
        }
    }

protected:
    GSkillSummon(std::int32_t roleID, std::int32_t resID, View* view)
        : GSprite(roleID, view == nullptr ? Stage::Ref<Stage::SceneObject>()
                                          : Stage::Ref<Stage::SceneObject>(&view->GetSceneObject())),
          m_RoleObject3D(view), m_ResID(resID)
    {
    }

    [[nodiscard]] Record* FindRecord() const
    {
        auto& records = Records();
        const auto found = records.find(RoleID());
        return found == records.end() ? nullptr : &found->second;
    }

private:
    Stage::Ref<View> m_RoleObject3D;
    std::int32_t m_ResID = 0;
};

} // namespace Brannock::Game::Objects
