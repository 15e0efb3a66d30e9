#pragma once

#include "net/iap/data/PaymentRequest.h"
#include "net/iap/data/RecipeVerify.h"
#include "tools/localworld/LocalAnswers.h"
#include "tools/localworld/LocalHttpService.h"
#include "tools/localworld/LocalWorldState.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace LocalWorld
{

// The account service over HTTP on 127.0.0.1: register, log in, verify, server list, record the chosen
// server and delete, each a form post answered with a Protocol Buffers record. Every form must carry the
// request's own fields and then the five device fields, in order and none empty; a form that does not is
// refused with status 400 and a log line.
//
// On the same host, the payment service: an order request (a PaymentRequest posted as raw bytes) for a pack
// of the catalogue by a signed-in account's role on this world's server is given a new transaction id; a
// receipt (RecipeVerify) is credited when its transaction id names an order placed by the same role, token
// and server, and the store's receipt text names that order's pack and carries its transaction id as the
// payload. A receipt is credited once: the same receipt again is answered as credited without a second
// credit.
class LocalAccountService final : public LocalHttpService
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
    static constexpr const char* PaymentCreatePath = "/Services/Server/Payment/PaymentCreate.aspx";
    static constexpr const char* PaymentVerifyPath = "/Services/Server/Payment/PaymentVerify.aspx";

    struct Credit
    {
        std::string TransID;
        int RoleID = 0;
        std::string Package;
    };

    explicit LocalAccountService(LocalWorldState& world);
    ~LocalAccountService() override;
    // "http://127.0.0.1:{port}{path}".
    [[nodiscard]] std::string Url(const std::string& path) const;

    [[nodiscard]] std::vector<ReceivedForm> Forms() const;
    [[nodiscard]] std::vector<std::string> Refusals() const;
    // The payment records as they arrived, and the credits given.
    [[nodiscard]] std::vector<Brannock::Network::IAP::Data::PaymentRequest> PaymentRequests() const;
    [[nodiscard]] std::vector<Brannock::Network::IAP::Data::RecipeVerify> Receipts() const;
    [[nodiscard]] std::vector<Credit> Credits() const;
    // The next `count` receipts are handled (and credited) but answered with status 503 and no record, as
    // when the answer is lost on its way.
    void DropVerifyReplies(int count);
    // The packs the service sells: "com.brannock.zqh.pack1" to "com.brannock.zqh.pack6".
    [[nodiscard]] static const std::vector<std::string>& PaymentProducts();

    // The register, log-in, verify and server-list answers can be held until released (a held request
    // waits in its handler); every request of those kinds is counted.
    [[nodiscard]] AnswerGate& Answers();

    // The fields of an URL-encoded form, in order.
    [[nodiscard]] static FormFields ParseForm(const std::string& body);

private:
    httplib::Server& HttpServer() override;
    void OnStopping() override;

    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace LocalWorld
