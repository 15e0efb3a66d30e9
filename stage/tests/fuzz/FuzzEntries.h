#pragma once

#include "testsupport/stage/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Stage::Fuzz
{

// One fuzz input each; abort (through a failed check) when an invariant breaks, return 0 otherwise.
// Shared by the libFuzzer targets and the corpus replay test.
// A whole bundle container: its table, every payload, and every asset loaded.
int BundleContainer(const std::uint8_t* data, std::size_t size);
// PNG or JPEG bytes.
int ImageDecode(const std::uint8_t* data, std::size_t size);
// The stored payload of one entry of the kind (descriptor length, descriptor, blob), read by its reader in
// a bundle beside the render test assets it may refer to.
int PrefabAsset(const std::uint8_t* data, std::size_t size);
int TextureAsset(const std::uint8_t* data, std::size_t size);
int MeshAsset(const std::uint8_t* data, std::size_t size);
int ShaderAsset(const std::uint8_t* data, std::size_t size);
int MaterialAsset(const std::uint8_t* data, std::size_t size);
int AnimationClipAsset(const std::uint8_t* data, std::size_t size);
int AudioClipAsset(const std::uint8_t* data, std::size_t size);
int FontAsset(const std::uint8_t* data, std::size_t size);
int CubemapAsset(const std::uint8_t* data, std::size_t size);

// The seeds of a target made in code: bundles and payloads packed from tests/data, images encoded here.
Testing::Fuzz::Seeds MadeSeeds(std::string_view target);

} // namespace Stage::Fuzz
