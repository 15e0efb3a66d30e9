/*
 * Reads assets out of a bundle asynchronously, with each request held as an object that carries
 * its inputs, its result and a Completed flag. Read() hands a shared_ptr of the object to a static
 * coroutine, Run, so the request stays alive while the load is suspended. The template versions
 * reset the result, check the bundle, await the bundle's own request, store what it gives and only
 * then set Completed. Without a bundle they log and end with Completed still false, so the end of
 * the routine and Completed are two different signals.
 */
#pragma once

#include "foundation/bundles/BundleLog.h"
#include "stage/asset/TextAsset.h"
#include "stage/routine/Routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brannock::Engine::Utilities
{

// Request objects of the asynchronous reads. Each is used once: create it (AssetBundleUtils' …Async
// forms), run Read() as a routine to its end, take the result. Completed is false while it runs.

template <class T> class ReadAssetRoutine : public std::enable_shared_from_this<ReadAssetRoutine<T>>
{
public:
    ReadAssetRoutine(AssetBundlePtr bundle, std::string assetName)
        : AssetBundle(std::move(bundle)), AssetName(std::move(assetName))
    {
    }

    AssetBundlePtr AssetBundle;
    std::string AssetName;
    Stage::AssetPtr<T> Asset;
    bool Completed = false;

    // The object must already be owned by a shared_ptr, or shared_from_this throws
    // std::bad_weak_ptr. The base class depends on T, so the name is found only through this->.
    Stage::Routine Read() { return Run(this->shared_from_this()); }

private:
    // Static, with self taken by value: the coroutine frame keeps its own owning pointer, so the
    // caller may drop the request during the load. A member coroutine would keep only a bare this.
    static Stage::Routine Run(std::shared_ptr<ReadAssetRoutine> self)
    {
        self->Asset = nullptr;
        self->Completed = false;
        if (!self->AssetBundle)
        {
            BundleLog::ReadAssetWithoutBundle(self->AssetName);
            co_return;
        }
        auto request = self->AssetBundle->template LoadAssetAsync<T>(self->AssetName);
        co_await request;
        self->Asset = request->template AssetAs<T>();
        // Set before the null test, because Completed means that the load ran to its end, not that
        // the asset was found. A missing asset leaves Completed true and Asset null.
        self->Completed = true;
        if (!self->Asset)
        {
            BundleLog::AssetNotFound(self->AssetName);
        }
    }
};

template <class T> class ReadAllAssetsRoutine : public std::enable_shared_from_this<ReadAllAssetsRoutine<T>>
{
public:
    explicit ReadAllAssetsRoutine(AssetBundlePtr bundle) : AssetBundle(std::move(bundle)) {}

    AssetBundlePtr AssetBundle;
    std::vector<Stage::AssetPtr<T>> Assets;
    bool Completed = false;

    Stage::Routine Read() { return Run(this->shared_from_this()); }

private:
    static Stage::Routine Run(std::shared_ptr<ReadAllAssetsRoutine> self)
    {
        self->Assets.clear();
        self->Completed = false;
        if (!self->AssetBundle)
        {
            BundleLog::ReadAllAssetsWithoutBundle();
            co_return;
        }
        auto request = self->AssetBundle->template LoadAllAssetsAsync<T>();
        co_await request;
        // An empty list counts as a completed read and is not logged, unlike a missing asset in
        // the single read.
        self->Assets = request->template AllAssetsAs<T>();
        self->Completed = true;
    }
};

template <class T> class ReadAllSubAssetsRoutine : public std::enable_shared_from_this<ReadAllSubAssetsRoutine<T>>
{
public:
    ReadAllSubAssetsRoutine(AssetBundlePtr bundle, std::string assetName)
        : AssetBundle(std::move(bundle)), AssetName(std::move(assetName))
    {
    }

    AssetBundlePtr AssetBundle;
    std::string AssetName;
    std::vector<Stage::AssetPtr<T>> SubAssets;
    bool Completed = false;

    Stage::Routine Read() { return Run(this->shared_from_this()); }

private:
    static Stage::Routine Run(std::shared_ptr<ReadAllSubAssetsRoutine> self)
    {
        self->SubAssets.clear();
        self->Completed = false;
        if (!self->AssetBundle)
        {
            // Uses the same log entry as the single read, since a name is known here too.
            BundleLog::ReadAssetWithoutBundle(self->AssetName);
            co_return;
        }
        auto request = self->AssetBundle->template LoadAssetWithSubAssetsAsync<T>(self->AssetName);
        co_await request;
        // The request is limited to AssetName, and its results are taken as a list. An empty list
        // still completes without a log entry.
        self->SubAssets = request->template AllAssetsAs<T>();
        self->Completed = true;
    }
};

class ReadTextAsyncRoutine : public std::enable_shared_from_this<ReadTextAsyncRoutine>
{
public:
    ReadTextAsyncRoutine(AssetBundlePtr bundle, std::string assetName)
        : AssetBundle(std::move(bundle)), AssetName(std::move(assetName))
    {
    }

    AssetBundlePtr AssetBundle;
    std::string AssetName;
    std::string Text;
    bool Completed = false;

    // The base is not a dependent type here, so this-> can be left out. Ownership by a shared_ptr
    // is still required.
    Stage::Routine Read() { return Run(shared_from_this()); }

private:
    static Stage::Routine Run(std::shared_ptr<ReadTextAsyncRoutine> self);
};

class ReadBytesAsyncRoutine : public std::enable_shared_from_this<ReadBytesAsyncRoutine>
{
public:
    ReadBytesAsyncRoutine(AssetBundlePtr bundle, std::string assetName)
        : AssetBundle(std::move(bundle)), AssetName(std::move(assetName))
    {
    }

    AssetBundlePtr AssetBundle;
    std::string AssetName;
    // Null when there is no asset.
    std::optional<std::vector<std::uint8_t>> Bytes;
    bool Completed = false;

    Stage::Routine Read() { return Run(shared_from_this()); }

private:
    static Stage::Routine Run(std::shared_ptr<ReadBytesAsyncRoutine> self);
};

class ReadXMLAsyncRoutine : public std::enable_shared_from_this<ReadXMLAsyncRoutine>
{
public:
    ReadXMLAsyncRoutine(AssetBundlePtr bundle, std::string assetName)
        : AssetBundle(std::move(bundle)), AssetName(std::move(assetName))
    {
    }

    AssetBundlePtr AssetBundle;
    std::string AssetName;
    XmlDocumentPtr Node;
    bool Completed = false;

    Stage::Routine Read() { return Run(shared_from_this()); }

private:
    static Stage::Routine Run(std::shared_ptr<ReadXMLAsyncRoutine> self);
};

} // namespace Brannock::Engine::Utilities
