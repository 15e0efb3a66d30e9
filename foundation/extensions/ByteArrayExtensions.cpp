/*
 * Logs the warning for a short buffer outside the header's template, which keeps the logging
 * include out of the header.
 */
#include "foundation/extensions/ByteArrayExtensions.h"

#include "foundation/runtime/BKDebug.h"

namespace Brannock::Engine::Utilities::Extensions
{
void ByteArrayExtensions::WarnShortBuffer(std::size_t have, std::size_t need)
{
    BKDebug::LogWarning("FromBytes: the buffer holds {0} of the grid's {1} bytes; the rest of the grid is kept", have,
                        need);
}
} // namespace Brannock::Engine::Utilities::Extensions
