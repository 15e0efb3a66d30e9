#pragma once

#include "stage/Fwd.h"
#include "stage/asset/AssetType.h"

#include <functional>
#include <memory>
#include <string>

namespace Stage
{

// Base of every shared asset (texts, textures, sprites, clips, meshes, materials, fonts, templates).
// Assets are held as `AssetPtr<T>` and never freed under a holder. An asset carries a payload (pixels,
// bytes, samples...) that can be released and, while its bundle is loaded, restored into the same
// object; killing an asset releases the payload for good and makes `IsAlive` false.
class Asset : public std::enable_shared_from_this<Asset>
{
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset();

    // Which kinds of stored entry can produce this class; each class narrows it.
    static constexpr bool MatchesType(AssetType) { return true; }

    virtual AssetType Type() const = 0;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    bool IsAlive() const { return m_Alive; }
    // False after the payload was released (and until a load from its bundle restores it).
    bool HasPayload() const { return m_Alive && m_PayloadLoaded; }

    // Releases the payload; true when there was one to release. Assets without a releasable payload
    // (sprites, templates) keep theirs and return false.
    bool ReleasePayload();
    // Releases the payload for good and marks the asset dead. Doing it twice does nothing.
    void Kill();

    template <class T> bool Is() const { return dynamic_cast<const T*>(this) != nullptr; }

    // Calls `visit` for every asset this one holds (a sprite its texture, a material its textures).
    virtual void ForEachReference(const std::function<void(const Asset&)>& visit) const;

    // Strong references held by Stage's own tables (bundles' loaded-asset tables); the sweep does
    // not count them as holders.
    int TableReferences() const { return m_TableReferences; }
    void AddTableReference() { ++m_TableReferences; }
    void RemoveTableReference() { --m_TableReferences; }

protected:
    virtual bool HasReleasablePayload() const { return true; }
    // Frees the payload's memory; the asset keeps its identity and settings.
    virtual void OnReleasePayload() {}
    // Called by `Kill` after the payload is gone: clear what a dead asset must not show.
    virtual void OnKilled() {}
    // For readers that restore a released payload.
    void MarkPayloadLoaded() { m_PayloadLoaded = true; }

private:
    friend class AssetPayloadAccess;
    std::string m_Name;
    bool m_Alive = true;
    bool m_PayloadLoaded = true;
    int m_TableReferences = 0;
};

// Lets the bundle readers mark a payload as restored.
class AssetPayloadAccess
{
public:
    static void MarkLoaded(Asset& asset) { asset.MarkPayloadLoaded(); }
};

// True while the asset exists and has not been killed.
template <class T> bool IsAlive(const std::shared_ptr<T>& asset)
{
    return asset != nullptr && asset->IsAlive();
}

// Kills an asset (payload released, `IsAlive` false for good). Without `allowDestroyingAssets` the
// call is refused with an error line.
void DestroyImmediate(const AssetPtr<Asset>& asset, bool allowDestroyingAssets);

} // namespace Stage
