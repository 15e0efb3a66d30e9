/*
 * Logs a listener's exception with "event listener" as its context.
 */
#include "stage/core/Event.h"

#include "stage/core/Console.h"

namespace Stage::detail
{
void ReportListenerException(const std::exception_ptr& exception)
{
    Console::LogException(exception, "event listener");
}
} // namespace Stage::detail
