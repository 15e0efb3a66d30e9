#pragma once

#include "foundation/http/HttpRequest.h"
#include "foundation/runtime/BKDebug.h"
#include "net/DataHelper.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace Brannock::Engine::Network::SDK::detail
{

inline constexpr const char* ConnectFailedMessage = "Không thể kết nối tới máy chủ, hãy thử lại sau!";
inline constexpr const char* BadDataMessage = "Dữ liệu gửi về từ máy chủ bị lỗi, hãy thử lại sau!";

using ErrorHandler = std::function<void(const std::string& message)>;

inline void ReportError(const ErrorHandler& onError, const std::string& message)
{
    if (onError)
    {
        try
        {
            onError(message);
        }
        catch (const std::exception& e)
        {
            Utilities::BKDebug::LogException(e);
        }
    }
}

// Runs a caller's callback; what it throws is logged and goes no further (it is not the request's error).
template <class F> void RunCallback(F&& callback)
{
    try
    {
        callback();
    }
    catch (const std::exception& e)
    {
        Utilities::BKDebug::LogException(e);
    }
    catch (...)
    {
        Utilities::BKDebug::LogException(std::current_exception());
    }
}

// The reply record of a finished request, or null after reporting the failure: no request (time-out), a
// transport error or an HTTP error status is a connection failure; a body that does not decode is bad data.
// With `emptyIsDefault` an empty body stands for a default record.
template <class R>
std::shared_ptr<R> ReadReply(const Http::HttpRequest* request, const ErrorHandler& onError, const char* what,
                             bool emptyIsDefault = false)
{
    if (request == nullptr || request->HasTransportError() || request->ResponseCode() >= 400)
    {
        ReportError(onError, ConnectFailedMessage);
        return nullptr;
    }
    const auto& body = request->ResponseBody();
    if (body.empty() && emptyIsDefault)
    {
        return std::make_shared<R>();
    }
    auto record = Server::Tools::DataHelper::BytesToObject<R>(std::span<const std::uint8_t>(body.data(), body.size()));
    if (!record)
    {
        Utilities::BKDebug::LogError("{0}: undecodable reply of {1} bytes", what, body.size());
        ReportError(onError, BadDataMessage);
        return nullptr;
    }
    return record;
}

} // namespace Brannock::Engine::Network::SDK::detail
