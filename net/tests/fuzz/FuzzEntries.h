#pragma once

#include "testsupport/stage/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Brannock::Engine::Network::Fuzz
{

// One fuzz input each; abort (through a failed check) when an invariant breaks, return 0 otherwise.
// Shared by the libFuzzer targets and the corpus replay test.
int FrameCutter(const std::uint8_t* data, std::size_t size);
int BytesToObject(const std::uint8_t* data, std::size_t size);
// The saved-account file: the input as the decrypted XML, then as the file's stored text.
int SavedAccount(const std::uint8_t* data, std::size_t size);
// The account service's reply records through the payload codec.
int SdkRecords(const std::uint8_t* data, std::size_t size);

// The seeds of a target made in code (binary inputs), beside its committed corpus.
Stage::Testing::Fuzz::Seeds MadeSeeds(std::string_view target);

} // namespace Brannock::Engine::Network::Fuzz
