#include "world/objects/GStaticObject.h"

#include "world/objects/ObjectManager.h"

namespace Brannock::Game::Objects
{

void GStaticObject::Register()
{
    Logic::ObjectManager::Add(std::static_pointer_cast<GStaticObject>(shared_from_this()));
}

void GStaticObject::OnDestroy()
{
    // The selection decoration moves back under the map root before its target goes.
    ReleaseSelection();
    DestroyObject3D();
}

void GStaticObject::Destroy()
{
    Logic::ObjectManager::Remove(*this);
    DestroyObject3D();
}

} // namespace Brannock::Game::Objects
