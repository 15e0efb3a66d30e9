/*
 * Opens asset bundles and turns their entries into assets on demand. Open parses the table, and
 * the constructor makes one slot per entry and an index of lowercased names. The lookups choose a
 * slot by name and type, then go through Materialise, which loads it once and keeps the objects.
 * Sub-assets are found by the names from SubNamesOf, so that a search need not build every asset.
 * The async calls wrap the same lookups in requests, and Unload ends loading while the name lists
 * stay readable.
 */
#include "stage/bundle/Bundle.h"

#include "stage/asset/detail/AssetState.h"
#include "stage/bundle/BundleError.h"
#include "stage/bundle/BundleFormat.h"
#include "stage/core/Console.h"
#include "stage/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Stage
{

namespace
{
// Marks an asset as held by a bundle's table. Each call is balanced by RemoveTableRef, either when
// Materialise replaces the object or in DropTables.
void AddTableRef(const AssetPtr<Asset>& asset)
{
    if (asset)
    {
        asset->AddTableReference();
    }
}
void RemoveTableRef(const AssetPtr<Asset>& asset)
{
    if (asset)
    {
        asset->RemoveTableReference();
    }
}

// An empty file counts as read; whether its bytes make a bundle is left to Open.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
} // namespace

// None stands for no filter and matches every type.
Bundle::TypeMatcher Bundle::MatcherFor(AssetType type)
{
    if (type == AssetType::None)
    {
        return [](AssetType) { return true; };
    }
    return [type](AssetType t) { return t == type; };
}

// Each entry is indexed by its full path, its path without extension and its short name, all in
// lower case. "Art/Hero.png" is thus found as "art/hero.png" and "art/hero" too. Entries that
// share a key stay in table order, which lets the lookups prefer the earliest.
Bundle::Bundle(PrivateTag, std::vector<std::uint8_t> bytes, BundleTable table, std::string source)
    : m_Bytes(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))), m_Name(std::move(table.Name)),
      m_Source(std::move(source))
{
    m_Slots.reserve(table.Entries.size());
    for (std::size_t i = 0; i < table.Entries.size(); ++i)
    {
        Slot slot;
        slot.Entry = std::move(table.Entries[i]);
        slot.Lower = BundleFormat::ToLowerAscii(slot.Entry.Path);
        slot.LowerNoExtension = std::string(BundleFormat::PathWithoutExtension(slot.Lower));
        slot.Short = std::string(BundleFormat::ShortName(slot.Entry.Path));
        auto index = static_cast<std::uint32_t>(i);
        for (const std::string& key : {slot.Lower, slot.LowerNoExtension, BundleFormat::ToLowerAscii(slot.Short)})
        {
            auto& list = m_NameIndex[key];
            // Two keys of one entry can be equal, for example when its path has no extension.
            // Indexes arrive in ascending order, so comparing with the last one is enough to keep
            // out duplicates.
            if (list.empty() || list.back() != index)
            {
                list.push_back(index);
            }
        }
        m_Slots.push_back(std::move(slot));
    }
}

// Gives up the table references without killing the assets, so those still held elsewhere live on.
Bundle::~Bundle()
{
    DropTables();
}

// No exception derived from std::exception leaves this function: a refused bundle gives one error
// line and null.
std::shared_ptr<Bundle> Bundle::Open(std::vector<std::uint8_t> bytes, const std::string& source)
{
    try
    {
        BundleTable table = BundleReader::ReadTable(bytes);
        return std::make_shared<Bundle>(PrivateTag{}, std::move(bytes), std::move(table), source);
    }
    catch (const BundleError& error)
    {
        Console::LogError("Bundle " + source + " refused: " + error.what());
    }
    catch (const std::exception& error)
    {
        Console::LogError("Bundle " + source + " refused: " + error.what() + " at offset 0");
    }
    return nullptr;
}

std::shared_ptr<Bundle> Bundle::LoadFromMemory(std::vector<std::uint8_t> bytes)
{
    return Open(std::move(bytes), "from memory");
}

std::shared_ptr<Bundle> Bundle::LoadFromFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes))
    {
        Console::LogError("Bundle \"" + path + "\" refused: cannot read the file at offset 0");
        return nullptr;
    }
    return Open(std::move(bytes), "\"" + path + "\"");
}

void Bundle::SetAsyncLatencyFrames(int frames)
{
    detail::CurrentAssetState().BundleLatencyFrames = frames;
}

// Without a World there is nothing to step the operation, so a request is finished before this
// returns and its caller gets it already done.
void Bundle::Schedule(const std::shared_ptr<AsyncOperation>& operation)
{
    World* world = World::CurrentOrNull();
    if (world == nullptr)
    {
        if (auto bundleRequest = std::dynamic_pointer_cast<BundleLoadRequest>(operation))
        {
            bundleRequest->CompleteNow();
        }
        else if (auto assetRequest = std::dynamic_pointer_cast<AssetRequest>(operation))
        {
            assetRequest->CompleteNow();
        }
        return;
    }
    int latency = detail::CurrentAssetState().BundleLatencyFrames;
    // Negative latencies all become -1 and 0 is raised to 1, so a setting of 0 still waits a
    // frame; 3 stays 3.
    world->AddAsyncOperation(operation, latency < 0 ? -1 : (latency < 1 ? 1 : latency));
}

std::shared_ptr<BundleLoadRequest> Bundle::LoadFromMemoryAsync(std::vector<std::uint8_t> bytes)
{
    // Sharing the buffer lets the work function be copied without copying the bytes. The load
    // moves them out, so the work is good for one run.
    auto shared = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    auto request = std::make_shared<BundleLoadRequest>([shared] { return LoadFromMemory(std::move(*shared)); });
    Schedule(request);
    return request;
}

std::shared_ptr<BundleLoadRequest> Bundle::LoadFromFileAsync(std::string path)
{
    // The file is opened when the request completes, so a missing file is reported then and not
    // here.
    auto request = std::make_shared<BundleLoadRequest>([path] { return LoadFromFile(path); });
    Schedule(request);
    return request;
}

std::vector<std::string> Bundle::GetAllAssetNames() const
{
    std::vector<std::string> names;
    names.reserve(m_Slots.size());
    for (const Slot& slot : m_Slots)
    {
        names.push_back(slot.Lower);
    }
    return names;
}

std::vector<std::string> Bundle::GetAllAssetShortNames() const
{
    std::vector<std::string> names;
    names.reserve(m_Slots.size());
    for (const Slot& slot : m_Slots)
    {
        names.push_back(slot.Short);
    }
    return names;
}

// Compares exact case and looks at main entries only, unlike LoadAsset: with an entry of short
// name "Hero", "hero" is not contained but can be loaded.
bool Bundle::Contains(std::string_view shortName) const
{
    for (const Slot& slot : m_Slots)
    {
        if (slot.Short == shortName)
        {
            return true;
        }
    }
    return false;
}

bool Bundle::CheckLoaded(std::string_view what) const
{
    if (m_Loaded)
    {
        return true;
    }
    Console::LogError("Bundle \"" + m_Name + "\" was unloaded: cannot load " + std::string(what));
    return false;
}

void Bundle::LogLoadError(const Slot& slot, const std::string& reason) const
{
    Console::LogError("Bundle \"" + m_Name + "\": cannot load \"" + slot.Entry.Path + "\": " + reason);
}

// Makes sure the slot holds live objects with their payload; on true, slot.Main can be used. There
// are three ways through: everything is present, the payload was released and is restored into the
// same object, or a new set is read. Readers may come back into this bundle for other slots, and
// the reference below stays valid because m_Slots does not grow after construction.
bool Bundle::Materialise(std::size_t index)
{
    Slot& slot = m_Slots[index];
    bool mainDead = slot.Main && !slot.Main->IsAlive();
    bool subDead = false;
    // One killed sub-asset is enough to have the whole set read again, main asset included, so
    // that the objects of a slot belong together.
    for (const auto& sub : slot.Subs)
    {
        subDead = subDead || !sub->IsAlive();
    }
    if (slot.Main && !mainDead && !subDead && slot.Main->HasPayload())
    {
        return true;
    }
    // A failure is remembered, so later requests for the entry return at once without another
    // error line.
    if (slot.Failed)
    {
        return false;
    }
    // Reached when reading this entry leads back to it through references. Failed is not set here,
    // since the outer load is still running and decides the outcome.
    if (slot.Loading)
    {
        LogLoadError(slot, "it refers to itself through its references");
        return false;
    }
    const AssetReader* reader = AssetReaders::Find(slot.Entry.Type);
    if (reader == nullptr)
    {
        slot.Failed = true;
        LogLoadError(slot, "no reader for assets of type " + std::string(AssetTypeName(slot.Entry.Type)));
        return false;
    }
    slot.Loading = true;
    try
    {
        // The payload may point into this buffer, so it has to outlive the context.
        std::vector<std::uint8_t> inflated;
        const std::span<const std::uint8_t> payload = BundleReader::ReadPayload(File(), slot.Entry, inflated);
        AssetReadContext context{*this, slot.Entry, slot.Short, payload};
        if (slot.Main && !mainDead && !subDead)
        {
            // A released payload comes back into the same object.
            if (reader->Restore)
            {
                reader->Restore(context, *slot.Main);
            }
            // Follows Restore so that a restore that throws does not mark the asset as loaded.
            AssetPayloadAccess::MarkLoaded(*slot.Main);
        }
        else
        {
            // First load, or the earlier objects were killed: a new set of objects.
            AssetReadResult result = reader->Read(context);
            if (!result.Main)
            {
                // Thrown to share the catch below, which clears Loading and marks the slot as
                // failed.
                throw BundleError("the reader made nothing");
            }
            // The old objects are let go only after Read has succeeded; a failed read leaves the
            // slot's contents as they were.
            RemoveTableRef(slot.Main);
            for (const auto& sub : slot.Subs)
            {
                RemoveTableRef(sub);
            }
            slot.Main = std::move(result.Main);
            slot.Subs = std::move(result.SubAssets);
            AddTableRef(slot.Main);
            for (const auto& sub : slot.Subs)
            {
                AddTableRef(sub);
            }
        }
    }
    catch (const std::exception& error)
    {
        slot.Loading = false;
        slot.Failed = true;
        LogLoadError(slot, error.what());
        return false;
    }
    slot.Loading = false;
    return true;
}

// Gives the full list of sub-asset names, or null when the entry cannot hold a wanted type or its
// names cannot be read. The filter only decides whether to look: the list is cached unfiltered, so
// callers must still test each type. A position in it is also the position in slot.Subs.
const std::vector<SubAssetName>* Bundle::SubNamesOf(std::size_t index, const TypeMatcher& matches)
{
    Slot& slot = m_Slots[index];
    const AssetReader* reader = AssetReaders::Find(slot.Entry.Type);
    if (reader == nullptr || !reader->SubAssetNames || slot.Failed)
    {
        return nullptr;
    }
    bool wanted = false;
    for (AssetType type : reader->SubAssetTypes)
    {
        wanted = wanted || matches(type);
    }
    // Checked before the payload is touched, so a search for a type this reader does not produce
    // costs no decoding.
    if (!wanted)
    {
        return nullptr;
    }
    if (slot.SubNames)
    {
        return &*slot.SubNames;
    }
    // Objects already built give the names without reading the payload. During a load they may be
    // the old set about to be replaced, so the payload is used then.
    if (slot.Main && !slot.Loading)
    {
        std::vector<SubAssetName> names;
        for (const auto& sub : slot.Subs)
        {
            names.push_back({sub->Type(), sub->Name()});
        }
        slot.SubNames = std::move(names);
        return &*slot.SubNames;
    }
    try
    {
        std::vector<std::uint8_t> inflated;
        const std::span<const std::uint8_t> payload = BundleReader::ReadPayload(File(), slot.Entry, inflated);
        AssetReadContext context{*this, slot.Entry, slot.Short, payload};
        slot.SubNames = reader->SubAssetNames(context);
    }
    catch (const std::exception&)
    {
        // A malformed entry is reported when it is loaded itself.
        return nullptr;
    }
    return &*slot.SubNames;
}

AssetPtr<Asset> Bundle::LoadAsset(std::string_view name, AssetType type)
{
    return LoadAsset(name, MatcherFor(type));
}

// Main entries come first, by any of their three names, and sub-assets are searched only when none
// has a matching type. Asking for a sprite called "hero" thus passes over a texture of that name
// and finds the sprite inside it.
AssetPtr<Asset> Bundle::LoadAsset(std::string_view name, const TypeMatcher& matches)
{
    if (!CheckLoaded(fmt::format("\"{}\"", name)))
    {
        return nullptr;
    }
    std::string key = BundleFormat::ToLowerAscii(name);
    auto found = m_NameIndex.find(key);
    if (found != m_NameIndex.end())
    {
        for (std::uint32_t index : found->second)
        {
            if (matches(m_Slots[index].Entry.Type))
            {
                // The first entry of a matching type decides the result: if it fails to load,
                // later ones are not tried.
                return Materialise(index) ? m_Slots[index].Main : nullptr;
            }
        }
    }
    // No main entry of the type: sub-assets by name.
    for (std::size_t index = 0; index < m_Slots.size(); ++index)
    {
        const std::vector<SubAssetName>* names = SubNamesOf(index, matches);
        if (names == nullptr)
        {
            continue;
        }
        for (std::size_t sub = 0; sub < names->size(); ++sub)
        {
            const SubAssetName& subName = (*names)[sub];
            if (matches(subName.Type) && BundleFormat::EqualsIgnoreCase(subName.Name, name))
            {
                // The names can come from the payload alone, so the position is checked against
                // the sub-assets that were really built.
                if (!Materialise(index) || sub >= m_Slots[index].Subs.size())
                {
                    return nullptr;
                }
                return m_Slots[index].Subs[sub];
            }
        }
    }
    return nullptr;
}

// Looks at the actual sub-assets, whereas SubNamesOf only checks which types the reader could
// produce.
bool Bundle::HasMatchingSub(std::size_t index, const TypeMatcher& matches)
{
    const std::vector<SubAssetName>* names = SubNamesOf(index, matches);
    return names != nullptr && std::any_of(names->begin(), names->end(),
                                           [&](const SubAssetName& subName) { return matches(subName.Type); });
}

// Needs a successful Materialise of the slot first. The main asset goes before its sub-assets,
// which keep their table order.
void Bundle::AppendMatching(std::size_t index, bool withMain, const TypeMatcher& matches,
                            std::vector<AssetPtr<Asset>>& out) const
{
    const Slot& slot = m_Slots[index];
    if (withMain)
    {
        out.push_back(slot.Main);
    }
    for (const auto& sub : slot.Subs)
    {
        if (matches(sub->Type()))
        {
            out.push_back(sub);
        }
    }
}

std::vector<AssetPtr<Asset>> Bundle::LoadAllAssets(AssetType type)
{
    return LoadAllAssets(MatcherFor(type));
}

std::vector<AssetPtr<Asset>> Bundle::LoadAllAssets(const TypeMatcher& matches)
{
    std::vector<AssetPtr<Asset>> out;
    if (!CheckLoaded("all assets"))
    {
        return out;
    }
    for (std::size_t index = 0; index < m_Slots.size(); ++index)
    {
        bool mainMatches = matches(m_Slots[index].Entry.Type);
        bool anySub = HasMatchingSub(index, matches);
        // Entries without a match are not loaded, and one that fails is left out without ending
        // the loop.
        if ((!mainMatches && !anySub) || !Materialise(index))
        {
            continue;
        }
        AppendMatching(index, mainMatches, matches, out);
    }
    return out;
}

std::vector<AssetPtr<Asset>> Bundle::LoadAssetWithSubAssets(std::string_view name, AssetType type)
{
    return LoadAssetWithSubAssets(name, MatcherFor(type));
}

// The name must be that of an entry; sub-assets are not searched by name as LoadAsset does.
std::vector<AssetPtr<Asset>> Bundle::LoadAssetWithSubAssets(std::string_view name, const TypeMatcher& matches)
{
    std::vector<AssetPtr<Asset>> out;
    if (!CheckLoaded(fmt::format("\"{}\"", name)))
    {
        return out;
    }
    auto found = m_NameIndex.find(BundleFormat::ToLowerAscii(name));
    if (found == m_NameIndex.end() || found->second.empty())
    {
        return out;
    }
    // The first entry of that name that is of the type or holds sub-assets of it.
    for (std::uint32_t index : found->second)
    {
        bool mainMatches = matches(m_Slots[index].Entry.Type);
        bool anySub = HasMatchingSub(index, matches);
        if (!mainMatches && !anySub)
        {
            continue;
        }
        if (!Materialise(index))
        {
            // A failed load gives an empty list and does not move on to the next entry of that
            // name.
            return out;
        }
        AppendMatching(index, mainMatches, matches, out);
        return out;
    }
    return out;
}

std::shared_ptr<AssetRequest> Bundle::LoadAssetAsync(std::string name, AssetType type)
{
    return LoadAssetAsync(std::move(name), MatcherFor(type));
}

// The request holds the bundle until its work has run, so the caller may drop its own pointer. If
// the bundle is unloaded in between, the lookup logs an error and the request ends with no asset.
std::shared_ptr<AssetRequest> Bundle::LoadAssetAsync(std::string name, TypeMatcher matches)
{
    auto self = shared_from_this();
    auto request = std::make_shared<AssetRequest>(
        [self, name = std::move(name), matches = std::move(matches)]
        {
            std::vector<AssetPtr<Asset>> out;
            if (auto asset = self->LoadAsset(name, matches))
            {
                out.push_back(std::move(asset));
            }
            return out;
        });
    Schedule(request);
    return request;
}

std::shared_ptr<AssetRequest> Bundle::LoadAllAssetsAsync(AssetType type)
{
    return LoadAllAssetsAsync(MatcherFor(type));
}

// The filter is kept and applied when the request completes, over the slots as they are then.
std::shared_ptr<AssetRequest> Bundle::LoadAllAssetsAsync(TypeMatcher matches)
{
    auto self = shared_from_this();
    auto request =
        std::make_shared<AssetRequest>([self, matches = std::move(matches)] { return self->LoadAllAssets(matches); });
    Schedule(request);
    return request;
}

std::shared_ptr<AssetRequest> Bundle::LoadAssetWithSubAssetsAsync(std::string name, TypeMatcher matches)
{
    auto self = shared_from_this();
    auto request = std::make_shared<AssetRequest>([self, name = std::move(name), matches = std::move(matches)]
                                                  { return self->LoadAssetWithSubAssets(name, matches); });
    Schedule(request);
    return request;
}

// Finds an entry by its whole path without extension. An unloaded bundle gives null without an
// error line, unlike the other lookups.
AssetPtr<Asset> Bundle::LoadByPath(std::string_view pathWithoutExtension, const TypeMatcher& matches)
{
    if (!m_Loaded)
    {
        return nullptr;
    }
    std::string key = BundleFormat::ToLowerAscii(pathWithoutExtension);
    auto found = m_NameIndex.find(key);
    if (found == m_NameIndex.end())
    {
        return nullptr;
    }
    for (std::uint32_t index : found->second)
    {
        // The index also lists entries by short name and full path, so those hits are filtered out
        // here.
        if (m_Slots[index].LowerNoExtension != key)
        {
            continue;
        }
        if (matches(m_Slots[index].Entry.Type))
        {
            return Materialise(index) ? m_Slots[index].Main : nullptr;
        }
        if (const std::vector<SubAssetName>* names = SubNamesOf(index, matches))
        {
            for (std::size_t sub = 0; sub < names->size(); ++sub)
            {
                // The name of the sub-asset plays no part: a texture path asked for as a sprite
                // gives its first sprite.
                if (matches((*names)[sub].Type))
                {
                    if (!Materialise(index) || sub >= m_Slots[index].Subs.size())
                    {
                        return nullptr;
                    }
                    return m_Slots[index].Subs[sub];
                }
            }
        }
    }
    return nullptr;
}

// Clears the slots as it goes, so the destructor can run it again after Unload without releasing a
// reference twice.
void Bundle::DropTables()
{
    for (Slot& slot : m_Slots)
    {
        RemoveTableRef(slot.Main);
        for (const auto& sub : slot.Subs)
        {
            RemoveTableRef(sub);
        }
        slot.Main.reset();
        slot.Subs.clear();
    }
}

void Bundle::Unload(bool unloadAllLoadedObjects)
{
    if (!m_Loaded)
    {
        return;
    }
    // Killing has to come before DropTables, which clears the pointers needed to reach the
    // objects. Without it, loaded assets stay alive for whoever holds them.
    if (unloadAllLoadedObjects)
    {
        for (Slot& slot : m_Slots)
        {
            for (const auto& sub : slot.Subs)
            {
                sub->Kill();
            }
            if (slot.Main)
            {
                slot.Main->Kill();
            }
        }
    }
    DropTables();
    m_Loaded = false;
    // Drops only the bundle's own share; the buffer remains while something else, such as a text
    // asset, holds it.
    m_Bytes.reset();
}

} // namespace Stage
