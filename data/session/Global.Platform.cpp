// Global's values that come from the engine: layer numbers and the platform.

#include "data/session/Global.h"

#include "foundation/runtime/ClientState.h"

#include "stage/app/Device.h"
#include "stage/scene/Layers.h"

#include <optional>

namespace Brannock::Engine::Logic
{
namespace
{

using LayerNumbers = std::array<std::int32_t, Global::LayerNames.size()>;

// An empty optional means the names have not been looked up yet. A layer number could not say so,
// because -1 is itself a valid cached result.
struct LayerCache
{
    std::optional<LayerNumbers> Numbers;
};

std::optional<LayerNumbers>& Cache()
{
    return Utilities::ClientState::Store<LayerCache>().Numbers;
}

// The index is a position in Global::LayerNames and is not range-checked, so the accessors below
// must follow that array's order: 4 is "Leader" and 12 is "Shadow".
std::int32_t Layer(std::size_t index)
{
    std::optional<LayerNumbers>& numbers = Cache();
    if (!numbers)
    {
        // All names are resolved in one pass and stored once the array is full. A -1 is cached
        // too, so that name is not asked for again until Reset.
        LayerNumbers looked{};
        for (std::size_t i = 0; i < Global::LayerNames.size(); ++i)
        {
            looked[i] = Stage::Layers::NameToLayer(Global::LayerNames[i]);
        }
        numbers = looked;
    }
    return (*numbers)[index];
}

} // namespace

std::int32_t Global::UILayer()
{
    return Layer(0);
}
std::int32_t Global::TerrainObjectsLayer()
{
    return Layer(1);
}
std::int32_t Global::SceneNodeLayer()
{
    return Layer(2);
}
std::int32_t Global::ModelPreviewLayer()
{
    return Layer(3);
}
std::int32_t Global::LeaderLayer()
{
    return Layer(4);
}
std::int32_t Global::OtherRolesLayer()
{
    return Layer(5);
}
std::int32_t Global::NPCLayer()
{
    return Layer(6);
}
std::int32_t Global::PetLayer()
{
    return Layer(7);
}
std::int32_t Global::MapFxLayer()
{
    return Layer(8);
}
std::int32_t Global::EquipFxLayer()
{
    return Layer(9);
}
std::int32_t Global::SkillFxLayer()
{
    return Layer(10);
}
std::int32_t Global::ObjectFxLayer()
{
    return Layer(11);
}
std::int32_t Global::ShadowLayer()
{
    return Layer(12);
}

std::string Global::GetDeviceForWebURL()
{
    // Only an exact "ios" counts; a desktop family also gives "android".
    return Stage::Device::OsFamily() == "ios" ? "ios" : "android";
}

void Global::Reset()
{
    // The next layer accessor call then queries the engine again.
    Cache().reset();
    SetDeviceUniqueID({});
    SetRandomAppKey({});
}

} // namespace Brannock::Engine::Logic
