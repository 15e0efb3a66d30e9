#pragma once

#include "tools/localworld/LocalWorldState.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace LocalWorld
{

// The account service over HTTP on 127.0.0.1: register, log in, verify, server list, record the chosen
// server and delete, each a form post answered with a Protocol Buffers record. Every form must carry the
// request's own fields and then the five device fields, in order and none empty; a form that does not is
// refused with status 400 and a log line.
class LocalAccountService
{
public:
    using FormFields = std::vector<std::pair<std::string, std::string>>;
    struct ReceivedForm
    {
        std::string Path;
        FormFields Fields;
    };

    static constexpr const char* LoginPath = "/account/login";
    static constexpr const char* RegisterPath = "/account/register";
    static constexpr const char* VerifyPath = "/account/verify";
    static constexpr const char* ServerListPath = "/account/servers";
    static constexpr const char* SelectServerPath = "/account/selectserver";
    static constexpr const char* DeletePath = "/account/delete";

    explicit LocalAccountService(LocalWorldState& world);
    ~LocalAccountService();
    LocalAccountService(const LocalAccountService&) = delete;
    LocalAccountService& operator=(const LocalAccountService&) = delete;

    // Listens on the port (0 picks a free one); false when it cannot, with the reason in StartError.
    bool Start(int port = 0);
    void Stop();
    [[nodiscard]] int Port() const { return m_Port; }
    [[nodiscard]] const std::string& StartError() const { return m_StartError; }
    // "http://127.0.0.1:{port}{path}".
    [[nodiscard]] std::string Url(const std::string& path) const;

    [[nodiscard]] std::vector<ReceivedForm> Forms() const;
    [[nodiscard]] std::vector<std::string> Refusals() const;

    // The fields of an URL-encoded form, in order.
    [[nodiscard]] static FormFields ParseForm(const std::string& body);

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    int m_Port = 0;
    std::string m_StartError;
    std::thread m_Thread;
};

} // namespace LocalWorld
