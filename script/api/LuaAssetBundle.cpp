/*
 * Presents a content bundle to scripts as short names that can be read as text or XML. The
 * constructors filter the bundle's asset paths once through a predicate and build a name list and
 * a name-to-path map. Both readers resolve their argument through that map first, so an asset that
 * was not admitted can't be reached by name, and only then ask the bundle for the content.
 */
#include "script/api/LuaAssetBundle.h"

#include "foundation/bundles/AssetBundleUtils.h"
#include "script/api/LuaSystemAPI_Debug.h"
#include "script/lua/LuaBinding.h"
#include "stage/bundle/Bundle.h"
#include "stage/bundle/BundleFormat.h"

#include <pugixml.hpp>

namespace Brannock::LuaSystem::API
{
namespace
{
using Engine::Utilities::AssetBundleUtils;

using Stage::BundleFormat;
} // namespace

LuaAssetBundle::LuaAssetBundle(std::shared_ptr<Stage::Bundle> bundle)
    : LuaAssetBundle(std::move(bundle), AssetPredicate([](const std::string&) { return true; }))
{
}

// The match is a plain substring test on the whole path, so "Shared" becomes "shared" and admits
// "assets/shared/a.xml" as well as "assets/myshared.xml".
LuaAssetBundle::LuaAssetBundle(std::shared_ptr<Stage::Bundle> bundle, const std::string& sharedFolder)
    : LuaAssetBundle(std::move(bundle),
                     AssetPredicate([folder = BundleFormat::ToLowerAscii(sharedFolder)](const std::string& path)
                                    { return path.find(folder) != std::string::npos; }))
{
}

LuaAssetBundle::LuaAssetBundle(std::shared_ptr<Stage::Bundle> bundle, const AssetPredicate& readableAssetPredicate)
    : m_Bundle(std::move(bundle))
{
    // With no bundle the map stays empty, so every later read ends at the path lookup and never
    // touches the null pointer.
    if (m_Bundle == nullptr)
    {
        return;
    }
    for (const std::string& path : m_Bundle->GetAllAssetNames())
    {
        // An empty predicate admits nothing; calling it would throw.
        if (readableAssetPredicate && readableAssetPredicate(path))
        {
            std::string name(BundleFormat::ShortName(path));
            // emplace keeps the first path of a repeated name, while the list below gains an entry
            // for each admitted asset. It also copies the name, which is why the move must come
            // after it.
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
    // Keys are lower case, so "Main" finds "main".
    const auto found = m_Paths.find(BundleFormat::ToLowerAscii(fileName));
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
    // An empty string is treated as a failed read, so scripts get nil and not "".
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
