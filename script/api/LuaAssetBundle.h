#pragma once

#include "script/api/LuaXElement.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct lua_State;

namespace Stage
{
class Bundle;
}

namespace Brannock::LuaSystem::API
{
// A content bundle shown to the scripts as readable names, each read as text or XML. Only the assets
// the constructor admitted are readable; their names are the lower-case file names without folder and
// extension. Does not own the bundle's life beyond keeping the object.
class LuaAssetBundle
{
public:
    using AssetPredicate = std::function<bool(const std::string& assetPath)>;

    // Every asset readable.
    explicit LuaAssetBundle(std::shared_ptr<Stage::Bundle> bundle);
    // The assets whose path holds `sharedFolder` in lower case.
    LuaAssetBundle(std::shared_ptr<Stage::Bundle> bundle, const std::string& sharedFolder);
    LuaAssetBundle(std::shared_ptr<Stage::Bundle> bundle, const AssetPredicate& readableAssetPredicate);

    [[nodiscard]] const std::shared_ptr<Stage::Bundle>& NativeAssetBundle() const { return m_Bundle; }
    [[nodiscard]] std::string Name() const;
    [[nodiscard]] const std::vector<std::string>& AllAssetNames() const { return m_Names; }

    // Nil without a log for a name that is not readable; nil with a log for a missing, empty or broken file.
    [[nodiscard]] std::shared_ptr<LuaXElement> ReadXML(const std::string& fileName) const;
    [[nodiscard]] std::optional<std::string> ReadText(const std::string& fileName) const;

    static void RegisterClass(lua_State* L);

private:
    // The admitted asset path of a readable name, or nothing.
    [[nodiscard]] std::optional<std::string> PathOf(const std::string& fileName) const;

    std::shared_ptr<Stage::Bundle> m_Bundle;
    std::vector<std::string> m_Names;
    // Readable name to the first admitted path of that name.
    std::map<std::string, std::string, std::less<>> m_Paths;
};
} // namespace Brannock::LuaSystem::API
