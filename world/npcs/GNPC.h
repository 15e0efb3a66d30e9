#pragma once

#include "world/npcs/GRecordNPC.h"

namespace Brannock::Game::Objects
{

// A fixed NPC with a task marker: a view over its record in SessionData::NPCs.
// Made with GSprite::Create<GNPC>(roleID, resID, view).
class GNPC : public GRecordNPC<Network::Data::GC_NPCData>
{
public:
    [[nodiscard]] Kind TapKind() const override { return Kind::NPC; }

    // None without a record.
    [[nodiscard]] std::int32_t TaskState() const;
    // Changes record and view only while the record is there.
    void SetTaskState(std::int32_t state);

protected:
    GNPC(std::int32_t roleID, std::int32_t resID, std::shared_ptr<INPCView> view)
        : GRecordNPC(roleID, resID, std::move(view))
    {
    }

private:
    friend class GSprite;
};

} // namespace Brannock::Game::Objects
