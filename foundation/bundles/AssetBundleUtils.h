#pragma once

#include "foundation/bundles/AssetBundleLoadAsyncRoutine.h"
#include "foundation/bundles/AssetBundleLoadWithCryptoAsyncRoutine.h"
#include "foundation/bundles/BundleLog.h"
#include "foundation/bundles/ReadAssetRoutines.h"
#include "stage/asset/TextAsset.h"
#include "stage/bundle/Bundle.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Engine::Utilities
{

// What a checked open gave: the bundle, and whether a downloaded copy was refused and set aside.
struct CheckedBundle
{
    // Null when no copy opened and read.
    AssetBundlePtr Bundle;
    // A downloaded copy was there and refused: it now lies beside its place as "{name}.broken", and the
    // bundle (if any) is the packaged copy.
    bool DownloadRefused = false;
};

// Opens the content bundles (scrambled on disk) and reads assets out of them. A bundle path is
// relative to the two content roots ("Config.native3d", "Maps/7/Data.native3d"); the downloaded copy
// wins. No operation throws: every failure is logged at the error level and gives null, "" or an
// empty list. Main thread only.
class AssetBundleUtils
{
public:
    template <class T> using AssetList = std::vector<Stage::AssetPtr<T>>;

    // Scrambled bundles.
    static AssetBundlePtr LoadWithCrypto(const std::string& fileDir);
    static std::shared_ptr<AssetBundleLoadWithCryptoAsyncRoutine> LoadWithCryptoAsync(std::string fileDir);
    // The transfer moves on in MainThread's per-frame poll; onCompleted gets the bundle or null.
    static void LoadWithCryptoAsync(std::string fileDir, std::function<void(AssetBundlePtr)> onCompleted);

    // Plain bundles.
    static AssetBundlePtr Load(const std::string& fileDir);
    static void LoadAsync(std::string fileDir, std::function<void(AssetBundlePtr)> onCompleted);
    static std::shared_ptr<AssetBundleLoadAsyncRoutine> LoadAsync(std::string fileDir);

    // Checked opens, for the bundles without which the client cannot start: the copy opens and every
    // entry's payload reads (checked against its CRC), else the copy counts as refused. A refused
    // downloaded copy is set aside ("{path}.broken", replacing an earlier one), so later opens no longer
    // find it, and the packaged copy is opened in its place. Every refusal is logged.
    static CheckedBundle LoadCheckedWithCrypto(const std::string& fileDir);
    // The same for a plain bundle.
    static CheckedBundle LoadChecked(const std::string& fileDir);
    // The suffix a refused downloaded copy is set aside with.
    static constexpr std::string_view SetAsideSuffix = ".broken";

    // Named cache of open bundles.
    static void AddToCache(const std::string& name, AssetBundlePtr bundle);
    static AssetBundlePtr GetFromCache(const std::string& name);
    static void RemoveFromCache(const std::string& name, bool unload, bool releaseAllResources);
    // Empties the cache without unloading (tests).
    static void ClearCache();

    // Reads from an open bundle.
    template <class T> static Stage::AssetPtr<T> ReadAsset(const AssetBundlePtr& bundle, const std::string& assetName)
    {
        if (!bundle)
        {
            BundleLog::ReadAssetWithoutBundle(assetName);
            return nullptr;
        }
        Stage::AssetPtr<T> asset = bundle->LoadAsset<T>(assetName);
        if (!asset)
        {
            BundleLog::AssetNotFound(assetName);
        }
        return asset;
    }
    template <class T> static std::optional<AssetList<T>> ReadAllAssets(const AssetBundlePtr& bundle)
    {
        if (!bundle)
        {
            BundleLog::ReadAllAssetsWithoutBundle();
            return std::nullopt;
        }
        return bundle->LoadAllAssets<T>();
    }
    template <class T>
    static std::optional<AssetList<T>> ReadAllSubAssets(const AssetBundlePtr& bundle, const std::string& assetName)
    {
        if (!bundle)
        {
            BundleLog::ReadAllSubAssetsWithoutBundle();
            return std::nullopt;
        }
        return bundle->LoadAssetWithSubAssets<T>(assetName);
    }
    // Never null: "" when the bundle or the asset is missing.
    static std::string ReadText(const AssetBundlePtr& bundle, const std::string& assetName);
    // Null for a missing bundle, a missing or empty document and a text that does not parse.
    static XmlDocumentPtr ReadXML(const AssetBundlePtr& bundle, const std::string& assetName);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const AssetBundlePtr& bundle,
                                                              const std::string& assetName);
    // Exact, case-sensitive comparison with the bundle's short names.
    static bool HasAsset(const AssetBundlePtr& bundle, const std::string& assetName);

    // Asynchronous reads, request form: run the request's Read() as a routine.
    template <class T>
    static std::shared_ptr<ReadAssetRoutine<T>> ReadAssetAsync(AssetBundlePtr bundle, std::string assetName)
    {
        return std::make_shared<ReadAssetRoutine<T>>(std::move(bundle), std::move(assetName));
    }
    template <class T> static std::shared_ptr<ReadAllAssetsRoutine<T>> ReadAllAssetsAsync(AssetBundlePtr bundle)
    {
        return std::make_shared<ReadAllAssetsRoutine<T>>(std::move(bundle));
    }
    template <class T>
    static std::shared_ptr<ReadAllSubAssetsRoutine<T>> ReadAllSubAssetsAsync(AssetBundlePtr bundle,
                                                                             std::string assetName)
    {
        return std::make_shared<ReadAllSubAssetsRoutine<T>>(std::move(bundle), std::move(assetName));
    }
    static std::shared_ptr<ReadTextAsyncRoutine> ReadTextAsync(AssetBundlePtr bundle, std::string assetName);
    static std::shared_ptr<ReadXMLAsyncRoutine> ReadXMLAsync(AssetBundlePtr bundle, std::string assetName);
    static std::shared_ptr<ReadBytesAsyncRoutine> ReadBytesAsync(AssetBundlePtr bundle, std::string assetName);

    // Asynchronous reads, callback form: the callback runs once, when the engine is done (at once for a
    // null bundle).
    template <class T>
    static void ReadAssetAsync(const AssetBundlePtr& bundle, const std::string& assetName,
                               std::function<void(Stage::AssetPtr<T>)> callback)
    {
        if (!bundle)
        {
            BundleLog::ReadAssetWithoutBundle(assetName);
            Call(callback, Stage::AssetPtr<T>());
            return;
        }
        auto request = bundle->LoadAssetAsync<T>(assetName);
        request->Completed.Add(
            [assetName, callback = std::move(callback)](Stage::AsyncOperation& operation)
            {
                auto asset = static_cast<Stage::AssetRequest&>(operation).AssetAs<T>();
                if (!asset)
                {
                    BundleLog::AssetNotFound(assetName);
                }
                Call(callback, asset);
            });
    }
    template <class T>
    static void ReadAllAssetsAsync(const AssetBundlePtr& bundle, std::function<void(AssetList<T>)> callback)
    {
        if (!bundle)
        {
            BundleLog::ReadAllAssetsWithoutBundle();
            Call(callback, AssetList<T>());
            return;
        }
        auto request = bundle->LoadAllAssetsAsync<T>();
        request->Completed.Add([callback = std::move(callback)](Stage::AsyncOperation& operation)
                               { Call(callback, static_cast<Stage::AssetRequest&>(operation).AllAssetsAs<T>()); });
    }
    template <class T>
    static void ReadAllSubAssetsAsync(const AssetBundlePtr& bundle, const std::string& assetName,
                                      std::function<void(AssetList<T>)> callback)
    {
        if (!bundle)
        {
            BundleLog::ReadAssetWithoutBundle(assetName);
            Call(callback, AssetList<T>());
            return;
        }
        auto request = bundle->LoadAssetWithSubAssetsAsync<T>(assetName);
        request->Completed.Add([callback = std::move(callback)](Stage::AsyncOperation& operation)
                               { Call(callback, static_cast<Stage::AssetRequest&>(operation).AllAssetsAs<T>()); });
    }
    static void ReadTextAsync(const AssetBundlePtr& bundle, const std::string& assetName,
                              std::function<void(std::string)> callback);
    static void ReadXMLAsync(const AssetBundlePtr& bundle, const std::string& assetName,
                             std::function<void(XmlDocumentPtr)> callback);
    static void ReadBytesAsync(const AssetBundlePtr& bundle, const std::string& assetName,
                               std::function<void(std::optional<std::vector<std::uint8_t>>)> callback);

    // The address a scrambled bundle is fetched from: "file://" and the resolved path (a resolved path
    // that already is an address is kept).
    static std::string FileAddress(const std::string& resolvedPath);

private:
    template <class F, class V> static void Call(const F& callback, V&& value)
    {
        if (callback)
        {
            callback(std::forward<V>(value));
        }
    }
};

} // namespace Brannock::Engine::Utilities
