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

// The seeds of a target made in code (binary inputs), beside its committed corpus.
Stage::Testing::Fuzz::Seeds MadeSeeds(std::string_view target);

} // namespace Brannock::Engine::Utilities::Fuzz
