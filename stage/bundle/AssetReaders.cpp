/*
 * Maps each asset type to the reader that decodes it, and supplies the reader for text assets
 * itself. The table is a static built on first use, with the engine's readers already in it;
 * Register then overwrites single places and Reset puts back a fresh table. Find hands out
 * pointers into that table, so a later Register or Reset changes what they point to.
 */
#include "stage/bundle/AssetReaders.h"

#include "stage/anim/AnimationClipReader.h"
#include "stage/asset/AssetRegistry.h"
#include "stage/asset/TextAsset.h"
#include "stage/audio/AudioClipReader.h"
#include "stage/bundle/Bundle.h"
#include "stage/bundle/PrefabReader.h"
#include "stage/bundle/TextureReader.h"
#include "stage/canvas/FontReader.h"
#include "stage/render/CubemapReader.h"
#include "stage/render/EngineComponents.h"
#include "stage/render/MaterialReader.h"
#include "stage/render/MeshReader.h"
#include "stage/render/ShaderReader.h"

#include <array>
#include <functional>
#include <mutex>

namespace Stage
{

namespace
{
// An entry stored as is lies inside the bundle's file: the asset shares that buffer instead of
// copying it. An inflated payload is a temporary, so the asset keeps its own copy.
void SetTextBytes(const AssetReadContext& context, TextAsset& text)
{
    // The payload counts as part of the file only when both of its ends lie within the buffer. The
    // function objects are used because the built-in operators give no dependable order for
    // pointers into different buffers.
    const auto& file = context.Source.SharedFile();
    const std::uint8_t* begin = context.Payload.data();
    if (file && !file->empty() && std::greater_equal<const std::uint8_t*>()(begin, file->data()) &&
        std::less_equal<const std::uint8_t*>()(begin + context.Payload.size(), file->data() + file->size()))
    {
        text.ShareBytes(file, context.Payload);
        return;
    }
    text.SetBytes(std::vector<std::uint8_t>(context.Payload.begin(), context.Payload.end()));
}

AssetReader MakeTextReader()
{
    AssetReader reader;
    reader.Read = [](const AssetReadContext& context)
    {
        auto text = AssetRegistry::Create<TextAsset>();
        SetTextBytes(context, *text);
        text->SetName(std::string(context.ShortName));
        return AssetReadResult{text, {}};
    };
    // The name was set when the asset was first read and is left as it is.
    reader.Restore = [](const AssetReadContext& context, Asset& existing)
    { SetTextBytes(context, static_cast<TextAsset&>(existing)); };
    return reader;
}

// Indexed by the numeric value of the type, which must therefore be below 256.
struct ReaderTable
{
    std::array<AssetReader, 256> Readers;
    std::array<bool, 256> Present{};

    // On first use this runs while the static in Table is still being initialised, so nothing
    // called from here may go through Register or Find.
    ReaderTable()
    {
        Set(AssetType::TextAsset, MakeTextReader());
        Set(AssetType::Texture2D, TextureReader::Make());
        Set(AssetType::Prefab, PrefabReader::Make());
        Set(AssetType::AudioClip, AudioClipReader::Make());
        Set(AssetType::AnimationClip, AnimationClipReader::Make());
        Set(AssetType::Material, MaterialReader::Make());
        Set(AssetType::Shader, ShaderReader::Make());
        Set(AssetType::Mesh, MeshReader::Make());
        Set(AssetType::Cubemap, CubemapReader::Make());
        // Templates carry the engine's own components by type name.
        EngineComponents::Register();
        Set(AssetType::Font, FontReader::Make());
        // Further kinds (audio and animation clips, materials, shaders, meshes, fonts, cubemaps) add
        // their readers here.
    }
    void Set(AssetType type, AssetReader reader)
    {
        auto index = static_cast<std::size_t>(type);
        Readers[index] = std::move(reader);
        Present[index] = true;
    }
};

ReaderTable& Table()
{
    static ReaderTable s_Table;
    return s_Table;
}
} // namespace

void AssetReaders::Register(AssetType type, AssetReader reader)
{
    Table().Set(type, std::move(reader));
}

// The new table is built completely before it replaces the old one, which also runs the component
// registration again. Readers added for other types are dropped.
void AssetReaders::Reset()
{
    Table() = ReaderTable();
}

const AssetReader* AssetReaders::Find(AssetType type)
{
    ReaderTable& table = Table();
    auto index = static_cast<std::size_t>(type);
    // A reader registered without a Read function is treated as absent, so callers can call Read
    // on a result without testing it.
    return table.Present[index] && table.Readers[index].Read ? &table.Readers[index] : nullptr;
}

} // namespace Stage
