#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Brannock::Engine::Logic
{

// Process-wide values: the render-layer numbers looked up by name, the device id, the per-run random
// application key, the size constants and readable sizes, and the platform words. Main thread only.
class Global
{
public:
    static constexpr std::int64_t OneKb = 1024;
    static constexpr std::int64_t OneMb = 1048576;
    static constexpr std::int64_t OneGb = 1073741824;
    static constexpr std::int64_t OneTb = 1099511627776;

    // The engine layers the client places objects on, in lookup order.
    static constexpr std::array<std::string_view, 13> LayerNames{
        "UI",  "Terrain Objects", "Game Objects", "Model Previews", "Leader",    "Other Roles", "NPC",
        "Pet", "Map Fx",          "Equip Fx",     "Skill Fx",       "Object Fx", "Shadow"};

    Global() = delete;

    // Layer numbers, looked up by name in the engine's layer table on first use; -1 for a name the
    // engine does not know.
    [[nodiscard]] static std::int32_t UILayer();
    [[nodiscard]] static std::int32_t TerrainObjectsLayer();
    [[nodiscard]] static std::int32_t SceneNodeLayer();
    [[nodiscard]] static std::int32_t ModelPreviewLayer();
    [[nodiscard]] static std::int32_t LeaderLayer();
    [[nodiscard]] static std::int32_t OtherRolesLayer();
    [[nodiscard]] static std::int32_t NPCLayer();
    [[nodiscard]] static std::int32_t PetLayer();
    [[nodiscard]] static std::int32_t MapFxLayer();
    [[nodiscard]] static std::int32_t EquipFxLayer();
    [[nodiscard]] static std::int32_t SkillFxLayer();
    [[nodiscard]] static std::int32_t ObjectFxLayer();
    [[nodiscard]] static std::int32_t ShadowLayer();

    // The device's unique identifier, stored at start-up.
    [[nodiscard]] static const std::string& DeviceUniqueID();
    static void SetDeviceUniqueID(std::string id);

    // The per-run random key that the init-game texts carry, made at start-up (32 upper-case letters and
    // digits, RandomUtils::GenerateRandomString).
    [[nodiscard]] static const std::string& RandomAppKey();
    static void SetRandomAppKey(std::string key);

    // "ios" when the engine runs as an iPhone player, otherwise "android".
    [[nodiscard]] static std::string GetDeviceForWebURL();
    [[nodiscard]] static std::string GetDeviceOSName() { return "Android"; }

    // A readable size: the largest unit (TB, GB, MB, KB) of which the value holds at least one whole,
    // the number rounded half to even to `decimalPlaces` decimals (0 to 15) and written without
    // trailing zeros; "B" for less than 1 KB, zero and negative values.
    [[nodiscard]] static std::string ToPrettySize(std::int64_t value, std::int32_t decimalPlaces);
    [[nodiscard]] static std::string BytesToString(std::int64_t bytes) { return ToPrettySize(bytes, 2); }

    // Forgets the looked-up layer numbers and the start-up texts (tests install their own layer table).
    static void Reset();
};

} // namespace Brannock::Engine::Logic
