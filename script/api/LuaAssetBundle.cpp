#include "script/api/LuaAssetBundle.h"

#include "foundation/bundles/AssetBundleUtils.h"
#include "script/api/LuaSystemAPI_Debug.h"
#include "script/lua/LuaBinding.h"
#include "stage/bundle/Bundle.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

namespace Brannock::LuaSystem::API
{
namespace
{
using Engine::Utilities::AssetBundleUtils;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The file name of a path without folder and without its last extension.
std::string ShortName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}
} // namespace

LuaAssetBundle::LuaAssetBundle(std::shared_ptr<Stage::Bundle> bundle)
    : LuaAssetBundle(std::move(bundle), AssetPredicate([](const std::string&) { return true; }))
{
}

LuaAssetBundle::LuaAssetBundle(std::shared_ptr<Stage::Bundle> bundle, const std::string& sharedFolder)
    : LuaAssetBundle(std::move(bundle), AssetPredicate([folder = Lower(sharedFolder)](const std::string& path)
                                                       { return path.find(folder) != std::string::npos; }))
{
}

LuaAssetBundle::LuaAssetBundle(std::shared_ptr<Stage::Bundle> bundle, const AssetPredicate& readableAssetPredicate)
    : m_Bundle(std::move(bundle))
{
    if (m_Bundle == nullptr)
    {
        return;
    }
    for (const std::string& path : m_Bundle->GetAllAssetNames())
    {
        if (readableAssetPredicate && readableAssetPredicate(path))
        {
            std::string name = ShortName(path);
            m_Paths.emplace(name, path);
            m_Names.push_back(std::move(name));
        }
    }
}

std::string LuaAssetBundle::Name() const
{
    return m_Bundle == nullptr ? std::string() : m_Bundle->Name();
}

std::optional<std::string> LuaAssetBundle::PathOf(const std::string& fileName) const
{
    const auto found = m_Paths.find(Lower(fileName));
    return found == m_Paths.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::shared_ptr<LuaXElement> LuaAssetBundle::ReadXML(const std::string& fileName) const
{
    const auto path = PathOf(fileName);
    if (!path)
    {
        return nullptr;
    }
    auto element = LuaXElement::OfDocument(AssetBundleUtils::ReadXML(m_Bundle, *path));
    if (element == nullptr)
    {
        const std::string args[] = {fileName};
        LuaSystemAPI_Debug::LogError("Read XML file {0} failed. File is error or does not exist inside AssetBundle",
                                     args);
    }
    return element;
}

std::optional<std::string> LuaAssetBundle::ReadText(const std::string& fileName) const
{
    const auto path = PathOf(fileName);
    if (!path)
    {
        return std::nullopt;
    }
    std::string text = AssetBundleUtils::ReadText(m_Bundle, *path);
    if (text.empty())
    {
        const std::string args[] = {fileName};
        LuaSystemAPI_Debug::LogError("Read XML file {0} failed. File is empty or does not exist inside AssetBundle",
                                     args);
        return std::nullopt;
    }
    return text;
}

void LuaAssetBundle::RegisterClass(lua_State* L)
{
    Binding::Class<LuaAssetBundle>(L, "LuaAssetBundle")
        .Property<&LuaAssetBundle::Name>("Name")
        .Property<&LuaAssetBundle::AllAssetNames>("AllAssetNames")
        .Method<&LuaAssetBundle::ReadXML>("ReadXML")
        .Method<&LuaAssetBundle::ReadText>("ReadText");
}
} // namespace Brannock::LuaSystem::API
