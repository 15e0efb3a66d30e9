#include "foundation/bundles/AssetBundleUtils.h"

#include "foundation/crypto/BKCrypto.h"
#include "foundation/http/HttpClient.h"
#include "foundation/io/FileUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "stage/bundle/BundleReader.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Brannock::Engine::Utilities
{

namespace
{

struct BundleCache
{
    // A stored pointer keeps its bundle object alive until the entry is replaced, removed or
    // cleared.
    std::map<std::string, AssetBundlePtr> CachedAssetBundles;
};

// Returns a reference so that the four cache functions work on one map; on a copy, an insert or
// erase would be lost.
std::map<std::string, AssetBundlePtr>& Cache()
{
    return ClientState::Store<BundleCache>().CachedAssetBundles;
}

bool IsAddress(const std::string& path)
{
    return path.find("://") != std::string::npos;
}

// The address as the transfer needs it: the path of a file:// address percent-encoded.
std::string RequestUrl(const std::string& address)
{
    static constexpr std::string_view FileScheme = "file://";
    // Any other address passes through untouched, since it may already hold escapes: encoding
    // "%20" again would give "%2520".
    if (address.compare(0, FileScheme.size(), FileScheme) != 0)
    {
        return address;
    }
    std::string url(FileScheme);
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (size_t i = FileScheme.size(); i < address.size(); ++i)
    {
        // Unsigned, because isalnum is undefined for negative values and a negative c would index
        // before the start of Hex.
        const auto c = static_cast<unsigned char>(address[i]);
        // The slash stays so that the path keeps its segments. Everything else outside this set is
        // escaped byte by byte: a space (0x20) becomes "%20", a UTF-8 "é" (0xC3 0xA9) becomes
        // "%C3%A9", and "%" itself becomes "%25".
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
        {
            url.push_back(static_cast<char>(c));
        }
        else
        {
            url.push_back('%');
            url.push_back(Hex[c >> 4]);
            url.push_back(Hex[c & 15]);
        }
    }
    return url;
}

bool FileExists(const std::string& path)
{
    // The error_code overload does not throw on a file system error; such a path just counts as
    // absent, as does a directory.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Fetches the address; the bytes, or null after the error line.
std::optional<std::vector<std::uint8_t>> TakeFetched(Http::HttpRequest& request, const std::string& address)
{
    if (request.HasTransportError())
    {
        BundleLog::LoadFailedWithError(address, request.Error());
        return std::nullopt;
    }
    // A code of 0 passes as a transfer without an HTTP status. Integer division accepts 200 to
    // 299: 204 / 100 is 2, while 404 / 100 is 4 and is refused.
    if (request.ResponseCode() != 0 && request.ResponseCode() / 100 != 2)
    {
        BundleLog::LoadFailedWithError(address, "HTTP/1.1 " + std::to_string(request.ResponseCode()));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes = request.TakeResponseBody();
    // An empty body is reported as a missing bundle and never reaches the unscrambling.
    if (bytes.empty())
    {
        BundleLog::CanNotFindBundle(address);
        return std::nullopt;
    }
    return bytes;
}

// Unscrambles in place; false after the error line.
bool Unscramble(std::vector<std::uint8_t>& bytes, const std::string& address)
{
    // The exception ends here as a log line, so it does not travel up through the transfer's
    // completion callback or the routine that called OpenFetched.
    try
    {
        BKCrypto::ByteArrayCryptoFast::Decrypt(bytes);
        return true;
    }
    catch (...)
    {
        BundleLog::LoadFailedWithException(address, std::current_exception());
        return false;
    }
}

// The fetched bytes unscrambled and opening: the open request, or null after the error line.
std::shared_ptr<Stage::BundleLoadRequest> OpenFetched(Http::HttpRequest& request, const std::string& address)
{
    std::optional<std::vector<std::uint8_t>> bytes = TakeFetched(request, address);
    // The order matters: bytes is dereferenced only once it is known to hold a value. Whichever
    // step failed has already logged, so null is returned without a second line.
    if (!bytes || !Unscramble(*bytes, address))
    {
        return nullptr;
    }
    return Stage::Bundle::LoadFromMemoryAsync(std::move(*bytes));
}

// The bundle, or null after the line that says `where` could not be opened.
AssetBundlePtr Opened(AssetBundlePtr bundle, const std::string& where)
{
    if (!bundle)
    {
        BundleLog::UnknownLoadFailure(where);
    }
    return bundle;
}

// For a finished open. The cast is unchecked, so the operation must really be a BundleLoadRequest;
// the callers pass only operations that came from a bundle open.
AssetBundlePtr Opened(Stage::AsyncOperation& open, const std::string& where)
{
    return Opened(static_cast<Stage::BundleLoadRequest&>(open).Bundle(), where);
}

// The file read whole (unscrambled when it is scrambled on disk) and opened from memory, or null after the
// error line; a failure to unscramble or open throws.
AssetBundlePtr OpenFile(const std::string& path, bool scrambled)
{
    std::optional<std::vector<std::uint8_t>> bytes = FileUtils::ReadAllBytes(path);
    if (!bytes || bytes->empty())
    {
        BundleLog::CanNotFindBundle(path);
        return nullptr;
    }
    // Nothing here detects scrambling, so the flag must match how the file was written.
    if (scrambled)
    {
        BKCrypto::ByteArrayCryptoFast::Decrypt(*bytes);
    }
    return Opened(Stage::Bundle::LoadFromMemory(std::move(*bytes)), path);
}

// The first entry whose payload does not read (its path and why), checked in bundle order; nothing when
// every entry reads. The open only checks the table: a damaged payload shows when it is read.
std::optional<std::pair<std::string, std::string>> FirstRefusedEntry(const Stage::Bundle& bundle)
{
    // An unloaded bundle has no shared file to read from, so it is reported as refused under its
    // own name instead of an entry path.
    const auto& file = bundle.SharedFile();
    if (!file)
    {
        return std::pair<std::string, std::string>{bundle.Name(), "the bundle is unloaded"};
    }
    // One buffer serves all the entries; its contents are thrown away, as only the success of the
    // read counts.
    std::vector<std::uint8_t> inflated;
    for (std::size_t index = 0; index < bundle.EntryCount(); ++index)
    {
        try
        {
            (void)Stage::BundleReader::ReadPayload(*file, bundle.Entry(index), inflated);
        }
        catch (const std::exception& error)
        {
            // Stops at the first failure. An exception not derived from std::exception passes this
            // handler and is caught in OpenChecked, where the copy is refused too.
            return std::pair<std::string, std::string>{bundle.Entry(index).Path, error.what()};
        }
    }
    return std::nullopt;
}

// The file's bundle with every entry read, or null after the error line.
AssetBundlePtr OpenChecked(const std::string& path, bool scrambled)
{
    try
    {
        AssetBundlePtr bundle = OpenFile(path, scrambled);
        // OpenFile has already logged why, so no line is added here.
        if (!bundle)
        {
            return nullptr;
        }
        if (const auto refused = FirstRefusedEntry(*bundle))
        {
            BundleLog::EntryRefused(path, refused->first, refused->second);
            // The refused bundle is unloaded before returning, so it is released by the time
            // LoadCheckedFrom moves the file away.
            bundle->Unload(true);
            return nullptr;
        }
        return bundle;
    }
    catch (...)
    {
        BundleLog::LoadFailedWithException(path, std::current_exception());
        return nullptr;
    }
}

// Moves a refused download out of the way, keeping it beside its place; deleted when it cannot be moved.
void SetAside(const std::string& path)
{
    // For example, "Config.native3d" is moved to "Config.native3d.broken" in the same folder.
    const std::string aside = path + std::string(AssetBundleUtils::SetAsideSuffix);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    // The file must leave its place either way; if it stayed, the next open would find the same
    // refused copy again.
    if (error)
    {
        FileUtils::Delete(path);
    }
    BundleLog::SetAside(path, error ? "nothing: it could not be moved and is deleted" : aside);
}

// Tries the downloaded copy, then the packaged one. With no download the result is the packaged
// bundle and DownloadRefused false; with a damaged download it is the packaged bundle and
// DownloadRefused true.
CheckedBundle LoadCheckedFrom(const std::string& fileDir, bool scrambled)
{
    CheckedBundle result;
    const std::string downloaded = FileUtils::GetPersistancePath(fileDir);
    // Testing for the file first keeps the ordinary case of no download apart from a refused one:
    // nothing is logged or set aside for it.
    if (FileExists(downloaded))
    {
        result.Bundle = OpenChecked(downloaded, scrambled);
        if (result.Bundle)
        {
            return result;
        }
        SetAside(downloaded);
        result.DownloadRefused = true;
    }
    // The packaged path is asked for directly instead of through GetFullPath. If this copy fails
    // too, Bundle is null and DownloadRefused keeps its value.
    result.Bundle = OpenChecked(FileUtils::GetStreamingAssetsPath(fileDir), scrambled);
    return result;
}

} // namespace

std::string AssetBundleUtils::FileAddress(const std::string& resolvedPath)
{
    return IsAddress(resolvedPath) ? resolvedPath : "file://" + resolvedPath;
}

// Reads the file directly, without a transfer, and blocks until the bundle is open. A missing or
// empty file is logged by OpenFile; a throw from unscrambling or opening is logged here.
AssetBundlePtr AssetBundleUtils::LoadWithCrypto(const std::string& fileDir)
{
    try
    {
        return OpenFile(FileUtils::GetFullPath(fileDir), true);
    }
    catch (...)
    {
        BKDebug::LogException(std::current_exception());
        return nullptr;
    }
}

CheckedBundle AssetBundleUtils::LoadCheckedWithCrypto(const std::string& fileDir)
{
    return LoadCheckedFrom(fileDir, true);
}

CheckedBundle AssetBundleUtils::LoadChecked(const std::string& fileDir)
{
    return LoadCheckedFrom(fileDir, false);
}

std::shared_ptr<AssetBundleLoadWithCryptoAsyncRoutine> AssetBundleUtils::LoadWithCryptoAsync(std::string fileDir)
{
    // The object must be owned by a shared_ptr, because Load() calls shared_from_this(). Nothing
    // is fetched until Load() runs.
    return std::make_shared<AssetBundleLoadWithCryptoAsyncRoutine>(std::move(fileDir));
}

// Takes self by value, so the coroutine frame keeps the object alive across each co_await even if
// the caller drops its pointer. The result fields are reset first.
Stage::Routine AssetBundleLoadWithCryptoAsyncRoutine::Run(std::shared_ptr<AssetBundleLoadWithCryptoAsyncRoutine> self)
{
    self->AssetBundle = nullptr;
    self->Completed = false;
    self->FileDir = AssetBundleUtils::FileAddress(FileUtils::GetFullPath(self->FileDir));

    std::shared_ptr<Stage::BundleLoadRequest> open;
    {
        auto request = Http::HttpRequest::Get(RequestUrl(self->FileDir));
        Http::HttpClient::Instance().Send(request);
        // The condition holds its own reference to the request, so it can be polled while the
        // routine is suspended.
        Stage::WaitUntil done{[request] { return request->IsDone(); }};
        co_await done;
        // The request and its buffer go as soon as the bytes are taken.
        open = OpenFetched(*request, self->FileDir);
    }
    // The failure is already logged. The routine ends with AssetBundle null and Completed still
    // false.
    if (!open)
    {
        co_return;
    }
    co_await open;
    self->Completed = true;
    // Completed is already true here even if the open gave no bundle, so success is told by
    // AssetBundle and not by the flag.
    self->AssetBundle = Opened(*open, self->FileDir);
}

// Chains two completions: the transfer's starts the open, and the open's delivers the bundle. A
// failed fetch or unscrambling delivers null from the first one, so the second is never attached.
void AssetBundleUtils::LoadWithCryptoAsync(std::string fileDir, std::function<void(AssetBundlePtr)> onCompleted)
{
    const std::string address = FileAddress(FileUtils::GetFullPath(fileDir));
    auto request = Http::HttpRequest::Get(RequestUrl(address));
    // Attached before Send, so the completion cannot be missed.
    request->SetCompleted(
        [address, onCompleted = std::move(onCompleted)](Http::HttpRequest& done)
        {
            auto open = OpenFetched(done, address);
            if (!open)
            {
                Call(onCompleted, AssetBundlePtr());
                return;
            }
            // Address and callback are captured by value, since this runs after the enclosing
            // handler has returned.
            open->Completed.Add([address, onCompleted](Stage::AsyncOperation& operation)
                                { Call(onCompleted, Opened(operation, address)); });
        });
    Http::HttpClient::Instance().Send(request);
}

AssetBundlePtr AssetBundleUtils::Load(const std::string& fileDir)
{
    const std::string path = FileUtils::GetFullPath(fileDir);
    // Checked first so that a missing file gets its own log line and the engine is not asked to
    // open it.
    if (!FileExists(path))
    {
        BundleLog::CanNotFindBundle(path);
        return nullptr;
    }
    try
    {
        return Opened(Stage::Bundle::LoadFromFile(path), path);
    }
    catch (...)
    {
        BKDebug::LogException(std::current_exception());
        return nullptr;
    }
}

void AssetBundleUtils::LoadAsync(std::string fileDir, std::function<void(AssetBundlePtr)> onCompleted)
{
    const std::string path = FileUtils::GetFullPath(fileDir);
    if (!FileExists(path))
    {
        BundleLog::CanNotFindBundle(path);
        // For a missing file the callback runs before LoadAsync returns, so callers must be ready
        // for it at that point.
        Call(onCompleted, AssetBundlePtr());
        return;
    }
    auto open = Stage::Bundle::LoadFromFileAsync(path);
    open->Completed.Add([path, onCompleted = std::move(onCompleted)](Stage::AsyncOperation& operation)
                        { Call(onCompleted, Opened(operation, path)); });
}

std::shared_ptr<AssetBundleLoadAsyncRoutine> AssetBundleUtils::LoadAsync(std::string fileDir)
{
    return std::make_shared<AssetBundleLoadAsyncRoutine>(std::move(fileDir));
}

// Has no file check of its own, unlike the callback form; a null bundle is reported by Opened
// after the wait. FileDir is resolved in place, and self keeps the object alive while suspended.
Stage::Routine AssetBundleLoadAsyncRoutine::Run(std::shared_ptr<AssetBundleLoadAsyncRoutine> self)
{
    self->AssetBundle = nullptr;
    self->Completed = false;
    self->FileDir = FileUtils::GetFullPath(self->FileDir);
    auto open = Stage::Bundle::LoadFromFileAsync(self->FileDir);
    co_await open;
    self->Completed = true;
    self->AssetBundle = Opened(*open, self->FileDir);
}

void AssetBundleUtils::AddToCache(const std::string& name, AssetBundlePtr bundle)
{
    // An entry of the same name is replaced without being unloaded; only the cache's reference to
    // the old bundle is dropped.
    Cache()[name] = std::move(bundle);
}

// Null means either no such name or a null pointer stored under it.
AssetBundlePtr AssetBundleUtils::GetFromCache(const std::string& name)
{
    auto found = Cache().find(name);
    return found == Cache().end() ? nullptr : found->second;
}

void AssetBundleUtils::RemoveFromCache(const std::string& name, bool unload, bool releaseAllResources)
{
    auto found = Cache().find(name);
    if (found == Cache().end())
    {
        return;
    }
    // With unload false, only the cache's reference goes and other holders keep a usable bundle.
    // With unload true, the bundle is unloaded for them as well.
    if (unload && found->second)
    {
        found->second->Unload(releaseAllResources);
    }
    Cache().erase(found);
}

void AssetBundleUtils::ClearCache()
{
    Cache().clear();
}

std::string AssetBundleUtils::ReadText(const AssetBundlePtr& bundle, const std::string& assetName)
{
    // An empty asset and a missing one both give ""; only the missing one is logged.
    auto asset = ReadAsset<Stage::TextAsset>(bundle, assetName);
    return asset ? asset->Text() : std::string();
}

XmlDocumentPtr AssetBundleUtils::ReadXML(const AssetBundlePtr& bundle, const std::string& assetName)
{
    const std::string text = ReadText(bundle, assetName);
    // ReadText gives "" for a missing asset too, so stopping here avoids a second, misleading
    // parse error.
    if (text.empty())
    {
        return nullptr;
    }
    return BundleLog::ParseXml(text, assetName);
}

std::optional<std::vector<std::uint8_t>> AssetBundleUtils::ReadBytes(const AssetBundlePtr& bundle,
                                                                     const std::string& assetName)
{
    auto asset = ReadAsset<Stage::TextAsset>(bundle, assetName);
    if (!asset)
    {
        return std::nullopt;
    }
    // Copies the bytes, so the result does not depend on the asset or bundle staying loaded. An
    // empty asset gives an empty vector, a missing one nullopt.
    return std::vector<std::uint8_t>(asset->Bytes().begin(), asset->Bytes().end());
}

bool AssetBundleUtils::HasAsset(const AssetBundlePtr& bundle, const std::string& assetName)
{
    // A null bundle gives false without a log line, unlike the reads.
    return bundle && bundle->Contains(assetName);
}

std::shared_ptr<ReadTextAsyncRoutine> AssetBundleUtils::ReadTextAsync(AssetBundlePtr bundle, std::string assetName)
{
    return std::make_shared<ReadTextAsyncRoutine>(std::move(bundle), std::move(assetName));
}

std::shared_ptr<ReadXMLAsyncRoutine> AssetBundleUtils::ReadXMLAsync(AssetBundlePtr bundle, std::string assetName)
{
    return std::make_shared<ReadXMLAsyncRoutine>(std::move(bundle), std::move(assetName));
}

std::shared_ptr<ReadBytesAsyncRoutine> AssetBundleUtils::ReadBytesAsync(AssetBundlePtr bundle, std::string assetName)
{
    return std::make_shared<ReadBytesAsyncRoutine>(std::move(bundle), std::move(assetName));
}

// Runs the asset read as a nested routine and copies its text out. Completed becomes true even
// when the asset is missing and Text is "".
Stage::Routine ReadTextAsyncRoutine::Run(std::shared_ptr<ReadTextAsyncRoutine> self)
{
    self->Text.clear();
    self->Completed = false;
    auto read = std::make_shared<ReadAssetRoutine<Stage::TextAsset>>(self->AssetBundle, self->AssetName);
    Stage::Routine routine = read->Read();
    co_await routine;
    self->Text = read->Asset ? read->Asset->Text() : std::string();
    self->Completed = true;
}

Stage::Routine ReadBytesAsyncRoutine::Run(std::shared_ptr<ReadBytesAsyncRoutine> self)
{
    // Reset to nullopt, which stays in place if the asset is missing; an empty asset gives an
    // empty vector instead.
    self->Bytes.reset();
    self->Completed = false;
    auto read = std::make_shared<ReadAssetRoutine<Stage::TextAsset>>(self->AssetBundle, self->AssetName);
    Stage::Routine routine = read->Read();
    co_await routine;
    if (read->Asset)
    {
        self->Bytes = std::vector<std::uint8_t>(read->Asset->Bytes().begin(), read->Asset->Bytes().end());
    }
    self->Completed = true;
}

// Builds on the text routine. Empty or missing text ends it early with Completed false; text that
// does not parse ends with Completed true and Node null.
Stage::Routine ReadXMLAsyncRoutine::Run(std::shared_ptr<ReadXMLAsyncRoutine> self)
{
    self->Node = nullptr;
    self->Completed = false;
    auto read = std::make_shared<ReadTextAsyncRoutine>(self->AssetBundle, self->AssetName);
    Stage::Routine routine = read->Read();
    co_await routine;
    if (read->Text.empty())
    {
        co_return;
    }
    self->Node = BundleLog::ParseXml(read->Text, self->AssetName);
    self->Completed = true;
}

void AssetBundleUtils::ReadTextAsync(const AssetBundlePtr& bundle, const std::string& assetName,
                                     std::function<void(std::string)> callback)
{
    ReadAssetAsync<Stage::TextAsset>(bundle, assetName,
                                     [callback = std::move(callback)](Stage::AssetPtr<Stage::TextAsset> asset)
                                     { Call(callback, asset ? asset->Text() : std::string()); });
}

void AssetBundleUtils::ReadXMLAsync(const AssetBundlePtr& bundle, const std::string& assetName,
                                    std::function<void(XmlDocumentPtr)> callback)
{
    // The asset name is captured by value because the parse, which names it in its error, can run
    // after this function has returned.
    ReadTextAsync(bundle, assetName,
                  [assetName, callback = std::move(callback)](std::string text)
                  { Call(callback, text.empty() ? XmlDocumentPtr() : BundleLog::ParseXml(text, assetName)); });
}

void AssetBundleUtils::ReadBytesAsync(const AssetBundlePtr& bundle, const std::string& assetName,
                                      std::function<void(std::optional<std::vector<std::uint8_t>>)> callback)
{
    ReadAssetAsync<Stage::TextAsset>(bundle, assetName,
                                     [callback = std::move(callback)](Stage::AssetPtr<Stage::TextAsset> asset)
                                     {
                                         // Copies the bytes into the optional directly; a missing
                                         // asset becomes nullopt, so the callback can tell it from
                                         // an empty one.
                                         Call(callback,
                                              asset ? std::optional<std::vector<std::uint8_t>>(
                                                          std::in_place, asset->Bytes().begin(), asset->Bytes().end())
                                                    : std::optional<std::vector<std::uint8_t>>());
                                     });
}

} // namespace Brannock::Engine::Utilities
