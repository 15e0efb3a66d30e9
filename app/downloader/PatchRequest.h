#pragma once

#include "stage/routine/Routine.h"

#include <memory>
#include <optional>
#include <string>

namespace Brannock::Engine::Downloader
{

// One GET of a patch-service document: the body decoded as UTF-8 with its byte-order marks dropped, or
// the request's error text.
struct PatchRequest
{
    std::string URL;
    bool Done = false;
    std::optional<std::string> Error;
    std::string Text;

    // "{0}{1}/{2}": the base address, the platform word and the relative path.
    [[nodiscard]] static std::string Address(const std::string& base, const std::string& relativePath);
    // Sends the request and waits, a frame at a time, until it is done.
    static Stage::Routine Fetch(std::shared_ptr<PatchRequest> request);
};

} // namespace Brannock::Engine::Downloader
