#pragma once

#include "testsupport/stage/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Brannock::Engine::Utilities::Fuzz
{

// One fuzz input each; abort (through a failed check) when an invariant breaks, return 0 otherwise.
// Shared by the libFuzzer targets and the corpus replay test.
// A zip entry name resolved against the target folder.
int ZipEntryNames(const std::uint8_t* data, std::size_t size);
// An archive unpacked into a fresh folder.
int ZipUnpack(const std::uint8_t* data, std::size_t size);
// Reply header lines ('\n'-separated) as the transfer reports them, then a body.
int HttpHeaders(const std::uint8_t* data, std::size_t size);
// The attribute definitions document.
int AttributeDefinitions(const std::uint8_t* data, std::size_t size);
// The scripts' algebraic expression.
int AlgebraicExpression(const std::uint8_t* data, std::size_t size);

// Byte-level mutation as libFuzzer gives it (LLVMFuzzerMutate): mutates data[0, size) in place within maxSize
// bytes and returns the new size.
using RawMutator = std::size_t (*)(std::uint8_t* data, std::size_t size, std::size_t maxSize);
// The zip-unpack target's mutation: an input that opens as an archive is read entry by entry, one entry's
// name, content, mode or compression is changed (or an entry is added, repeated, moved or dropped) and the
// archive is written again, so its shape stays valid and the unpacker's own checks see the change; now and
// then, and for an input that does not open, the bytes are mutated as they stand. Returns the new size
// (at most maxSize).
std::size_t MutateZip(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed, RawMutator raw);

// The seeds of a target made in code (binary inputs), beside its committed corpus.
Stage::Testing::Fuzz::Seeds MadeSeeds(std::string_view target);

} // namespace Brannock::Engine::Utilities::Fuzz
