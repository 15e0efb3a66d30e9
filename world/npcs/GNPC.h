#pragma once

#include "world/npcs/INPCView.h"
#include "world/objects/GSprite.h"
#include "world/scene/ITapTarget.h"

namespace Brannock::Game::Network::Data
{
struct GC_NPCData;
}

namespace Brannock::Game::Objects
{

// A fixed NPC with a task marker: a view over its record in SessionData::NPCs.
// Made with GSprite::Create<GNPC>(roleID, resID, view).
class GNPC : public GSprite, public ITapTarget
{
public:
    [[nodiscard]] Kind TapKind() const override { return Kind::NPC; }
    [[nodiscard]] const std::shared_ptr<INPCView>& RoleObject3D() const { return m_RoleObject3D; }
    [[nodiscard]] std::int32_t ResID() const { return m_ResID; }

    [[nodiscard]] std::string Name() const override;
    void SetName(const std::string& name) override;
    [[nodiscard]] std::string Title() const override;
    void SetTitle(const std::string& title) override;
    // None without a record.
    [[nodiscard]] std::int32_t TaskState() const;
    // Changes record and view only while the record is there.
    void SetTaskState(std::int32_t state);
    [[nodiscard]] Stage::Vector2 Position() const override;
    void SetPosition(Stage::Vector2 position) override;
    [[nodiscard]] std::int32_t Direction() const override;
    void SetDirection(std::int32_t direction) override;
    void DisplayChat(const std::string& message) override;
    void OnDestroy() override;
    void DoIdle(bool force) override;

protected:
    GNPC(std::int32_t roleID, std::int32_t resID, std::shared_ptr<INPCView> view);
    void AfterCreate() override;

private:
    friend class GSprite;
    [[nodiscard]] Network::Data::GC_NPCData* Record() const;

    std::shared_ptr<INPCView> m_RoleObject3D;
    std::int32_t m_ResID = 0;
};

} // namespace Brannock::Game::Objects
