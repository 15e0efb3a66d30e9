/*
 * Gives a portal its plate in Awake and starts the record check in Start; it loads no model, so
 * ModelCallback isn't used here.
 */
#include "world/views/Portal.h"

#include "data/records/GC_PortalData.h"
#include "data/session/SessionData.h"

namespace Brannock::Game::Components
{

void Portal::Awake()
{
    m_UIHeader = UIHeader::Create<UIPortalHeader>(GetSceneObject(), PlateTemplate, false);
}

void Portal::Start()
{
    StartCheck();
}

bool Portal::HasRecord(std::int32_t roleID) const
{
    return Engine::Logic::SessionData::Portals().count(roleID) != 0;
}

} // namespace Brannock::Game::Components
