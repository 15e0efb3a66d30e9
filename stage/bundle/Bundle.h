#pragma once

#include "stage/asset/Asset.h"
#include "stage/bundle/AssetReaders.h"
#include "stage/bundle/AssetRequest.h"
#include "stage/bundle/BundleLoadRequest.h"
#include "stage/bundle/BundleReader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Stage
{

// A loaded bundle container. Names (see GetAllAssetNames and LoadAsset):
//   path        as packed, "Config/LuaShared/Items.xml" (identity)
//   listed name the path in ASCII lower case
//   short name  the file name without its last extension, original case ("Items"); `Asset::Name()`
// Entries keep the container's order. Each asset is made on its first load (payload CRC and
// descriptor checked then) and the same object is returned afterwards.
class Bundle : public std::enable_shared_from_this<Bundle>
{
    struct PrivateTag
    {
    };

public:
    using TypeMatcher = std::function<bool(AssetType)>;

    // Null and one error line (reason and offset) when the container is malformed.
    static std::shared_ptr<Bundle> LoadFromMemory(std::vector<std::uint8_t> bytes);
    static std::shared_ptr<Bundle> LoadFromFile(const std::string& path);
    static std::shared_ptr<BundleLoadRequest> LoadFromMemoryAsync(std::vector<std::uint8_t> bytes);
    static std::shared_ptr<BundleLoadRequest> LoadFromFileAsync(std::string path);
    // Frames until asynchronous bundle and asset requests complete, for tests; negative restores the
    // World's `AsyncLatencyFrames`.
    static void SetAsyncLatencyFrames(int frames);

    Bundle(PrivateTag, std::vector<std::uint8_t> bytes, BundleTable table, std::string source);
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    bool IsLoaded() const { return m_Loaded; }
    // The bundle's file, shared; null once unloaded.
    const std::shared_ptr<const std::vector<std::uint8_t>>& SharedFile() const { return m_Bytes; }

    // Listed names (lower-case paths) of the main entries, in bundle order.
    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllAssetShortNames() const;
    // Exact, case-sensitive comparison with the short names.
    bool Contains(std::string_view shortName) const;

    // The first entry in bundle order of the asked type whose path, path without extension or short
    // name equals `name` ignoring ASCII case; when no main entry matches, sub-assets by their names.
    template <class T> AssetPtr<T> LoadAsset(std::string_view name)
    {
        return std::dynamic_pointer_cast<T>(LoadAsset(name, TypeMatcher(&T::MatchesType)));
    }
    AssetPtr<Asset> LoadAsset(std::string_view name, AssetType type);
    AssetPtr<Asset> LoadAsset(std::string_view name, const TypeMatcher& matches);

    // Every asset of the type, sub-assets right after their main asset, in bundle order.
    template <class T> std::vector<AssetPtr<T>> LoadAllAssets()
    {
        return Cast<T>(LoadAllAssets(TypeMatcher(&T::MatchesType)));
    }
    std::vector<AssetPtr<Asset>> LoadAllAssets(AssetType type);
    std::vector<AssetPtr<Asset>> LoadAllAssets(const TypeMatcher& matches);

    // The named asset if it is of the type, then its sub-assets of the type in table order.
    template <class T> std::vector<AssetPtr<T>> LoadAssetWithSubAssets(std::string_view name)
    {
        return Cast<T>(LoadAssetWithSubAssets(name, TypeMatcher(&T::MatchesType)));
    }
    std::vector<AssetPtr<Asset>> LoadAssetWithSubAssets(std::string_view name, AssetType type);
    std::vector<AssetPtr<Asset>> LoadAssetWithSubAssets(std::string_view name, const TypeMatcher& matches);

    template <class T> std::shared_ptr<AssetRequest> LoadAssetAsync(std::string name)
    {
        return LoadAssetAsync(std::move(name), TypeMatcher(&T::MatchesType));
    }
    std::shared_ptr<AssetRequest> LoadAssetAsync(std::string name, AssetType type);
    std::shared_ptr<AssetRequest> LoadAssetAsync(std::string name, TypeMatcher matches);
    template <class T> std::shared_ptr<AssetRequest> LoadAllAssetsAsync()
    {
        return LoadAllAssetsAsync(TypeMatcher(&T::MatchesType));
    }
    std::shared_ptr<AssetRequest> LoadAllAssetsAsync(AssetType type);
    std::shared_ptr<AssetRequest> LoadAllAssetsAsync(TypeMatcher matches);
    template <class T> std::shared_ptr<AssetRequest> LoadAssetWithSubAssetsAsync(std::string name)
    {
        return LoadAssetWithSubAssetsAsync(std::move(name), TypeMatcher(&T::MatchesType));
    }
    std::shared_ptr<AssetRequest> LoadAssetWithSubAssetsAsync(std::string name, TypeMatcher matches);

    // Stops serving loads and drops the bytes. `false`: loaded assets stay valid for their holders;
    // `true`: every asset loaded from this bundle is killed.
    void Unload(bool unloadAllLoadedObjects);

    // Built-in resource lookup: the path without extension, ignoring case (short names do not
    // count). A texture path also finds its first sprite when a sprite is asked for.
    AssetPtr<Asset> LoadByPath(std::string_view pathWithoutExtension, const TypeMatcher& matches);

    std::size_t EntryCount() const { return m_Slots.size(); }
    const BundleEntry& Entry(std::size_t index) const { return m_Slots[index].Entry; }

    static TypeMatcher MatcherFor(AssetType type);

private:
    struct Slot
    {
        BundleEntry Entry;
        std::string Lower;
        std::string LowerNoExtension;
        std::string Short;
        AssetPtr<Asset> Main;
        std::vector<AssetPtr<Asset>> Subs;
        std::optional<std::vector<SubAssetName>> SubNames;
        bool Failed = false;
        bool Loading = false;
    };

    template <class T> static std::vector<AssetPtr<T>> Cast(const std::vector<AssetPtr<Asset>>& assets)
    {
        std::vector<AssetPtr<T>> out;
        out.reserve(assets.size());
        for (const auto& asset : assets)
        {
            if (auto typed = std::dynamic_pointer_cast<T>(asset))
            {
                out.push_back(std::move(typed));
            }
        }
        return out;
    }

    static std::shared_ptr<Bundle> Open(std::vector<std::uint8_t> bytes, const std::string& source);
    static void Schedule(const std::shared_ptr<AsyncOperation>& operation);

    bool CheckLoaded(std::string_view what) const;
    // Makes (or restores) the entry's asset; false after an error line.
    bool Materialise(std::size_t index);
    // Sub-asset names of an entry whose reader may give sub-assets the matcher accepts; null otherwise.
    const std::vector<SubAssetName>* SubNamesOf(std::size_t index, const TypeMatcher& matches);
    // Whether the entry holds a sub-asset the matcher accepts.
    bool HasMatchingSub(std::size_t index, const TypeMatcher& matches);
    // Appends the entry's main asset (when `withMain`) and its sub-assets the matcher accepts.
    void AppendMatching(std::size_t index, bool withMain, const TypeMatcher& matches,
                        std::vector<AssetPtr<Asset>>& out) const;
    void DropTables();
    // The file's bytes; empty once unloaded.
    std::span<const std::uint8_t> File() const
    {
        return m_Bytes ? std::span<const std::uint8_t>(*m_Bytes) : std::span<const std::uint8_t>();
    }
    void LogLoadError(const Slot& slot, const std::string& reason) const;

    // Shared with the assets that view it instead of copying (text entries stored as is).
    std::shared_ptr<const std::vector<std::uint8_t>> m_Bytes;
    std::string m_Name;
    std::string m_Source;
    std::vector<Slot> m_Slots;
    // Lower-case path, path without extension and short name -> entries in bundle order.
    std::unordered_map<std::string, std::vector<std::uint32_t>> m_NameIndex;
    bool m_Loaded = true;
};

} // namespace Stage
