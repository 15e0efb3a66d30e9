#pragma once

#include "stage/asset/Asset.h"
#include "stage/bundle/BundleReader.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Stage
{
class Bundle;

// What a reader gets for one entry: its raw payload (CRC already checked) and the bundle it comes
// from, through which references to other assets of the same bundle resolve.
struct AssetReadContext
{
    Bundle& Source;
    const BundleEntry& Entry;
    std::string_view ShortName;
    std::span<const std::uint8_t> Payload;
};

struct AssetReadResult
{
    AssetPtr<Asset> Main;
    // In their table order (an atlas's sprites).
    std::vector<AssetPtr<Asset>> SubAssets;
};

struct SubAssetName
{
    AssetType Type = AssetType::None;
    std::string Name;
};

// How one stored asset type becomes an asset. Readers throw (BundleError or any std::exception) on a
// malformed payload; the bundle logs one error line and gives null.
struct AssetReader
{
    // Builds the asset and its sub-assets.
    std::function<AssetReadResult(const AssetReadContext&)> Read;
    // Puts a released payload back into the same object; empty when the type has nothing to restore.
    std::function<void(const AssetReadContext&, Asset& existing)> Restore;
    // The sub-assets' names from the payload alone, in the order `Read` gives them; empty function
    // when the type has none.
    std::function<std::vector<SubAssetName>(const AssetReadContext&)> SubAssetNames;
    // The kinds its sub-assets can be, so lookups of other kinds skip reading the payload.
    std::vector<AssetType> SubAssetTypes;
};

// The per-type reader table. The engine's own readers are installed on first use (see
// AssetReaders.cpp, where each further kind adds its line); `Register` replaces or adds one.
// Entries of a type without a reader are kept and listed, and loading them gives null with an
// error line.
class AssetReaders
{
public:
    static void Register(AssetType type, AssetReader reader);
    static const AssetReader* Find(AssetType type);
    // Back to the engine's own readers (ProcessState::Reset).
    static void Reset();
};

} // namespace Stage
