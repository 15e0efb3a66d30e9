#pragma once

#include "world/npcs/GRecordNPC.h"

namespace Brannock::Game::Objects
{

// An NPC that walks: a view over its record in SessionData::MovingNPCs.
// Made with GSprite::Create<GMovingNPC>(roleID, resID, view).
class GMovingNPC : public GRecordNPC<Network::Data::GC_MovingNPCData>
{
public:
    [[nodiscard]] Kind TapKind() const override { return Kind::MovingNPC; }

    void DoRun() override;

protected:
    GMovingNPC(std::int32_t roleID, std::int32_t resID, std::shared_ptr<INPCView> view)
        : GRecordNPC(roleID, resID, std::move(view))
    {
    }

private:
    friend class GSprite;
};

} // namespace Brannock::Game::Objects
