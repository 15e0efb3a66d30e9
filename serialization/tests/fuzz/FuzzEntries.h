#pragma once

#include <cstddef>
#include <cstdint>

namespace Brannock::Tools::Fuzz
{

// One fuzz input each; abort (through a failed check) when an invariant breaks, return 0 otherwise.
// Shared by the libFuzzer targets and the corpus replay test.
int BinaryReader(const std::uint8_t* data, std::size_t size);
int XMLReader(const std::uint8_t* data, std::size_t size);

// Whether the input reads as the entry's type at all (so seeds are seen to reach past the first error).
bool BinaryReads(const std::uint8_t* data, std::size_t size);
bool XMLReads(const std::uint8_t* data, std::size_t size);
// Whether what the input reads as also writes (so seeds are seen to reach the written form's checks).
bool XMLWrites(const std::uint8_t* data, std::size_t size);

} // namespace Brannock::Tools::Fuzz
