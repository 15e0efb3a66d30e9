#pragma once

#include "world/npcs/INPCView.h"
#include "world/objects/GSprite.h"
#include "world/scene/ITapTarget.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brannock::Game::Network::Data
{
struct GC_NPCData;
struct GC_MovingNPCData;
} // namespace Brannock::Game::Network::Data

namespace Brannock::Game::Objects
{

// What fixed and walking NPCs share: a sprite over its record in the session's map of Record (name,
// title, position and direction read and written there) whose looks are an INPCView. The record goes
// with the sprite. Instantiated for GC_NPCData (GNPC) and GC_MovingNPCData (GMovingNPC).
template <class Record> class GRecordNPC : public GSprite, public ITapTarget
{
public:
    [[nodiscard]] const std::shared_ptr<INPCView>& RoleObject3D() const { return m_RoleObject3D; }
    [[nodiscard]] std::int32_t ResID() const { return m_ResID; }

    [[nodiscard]] std::string Name() const override;
    void SetName(const std::string& name) override;
    [[nodiscard]] std::string Title() const override;
    void SetTitle(const std::string& title) override;
    [[nodiscard]] Stage::Vector2 Position() const override;
    void SetPosition(Stage::Vector2 position) override;
    [[nodiscard]] std::int32_t Direction() const override;
    void SetDirection(std::int32_t direction) override;
    void DisplayChat(const std::string& message) override;
    void OnDestroy() override;
    void DoIdle(bool force) override;

protected:
    GRecordNPC(std::int32_t roleID, std::int32_t resID, std::shared_ptr<INPCView> view);
    // Links the view and gives it the record's name, title (and task state, where the record has one)
    // and the plate offset of the NPC's model.
    void AfterCreate() override;
    [[nodiscard]] Record* FindRecord() const;

private:
    std::shared_ptr<INPCView> m_RoleObject3D;
    std::int32_t m_ResID = 0;
};

extern template class GRecordNPC<Network::Data::GC_NPCData>;
extern template class GRecordNPC<Network::Data::GC_MovingNPCData>;

} // namespace Brannock::Game::Objects
