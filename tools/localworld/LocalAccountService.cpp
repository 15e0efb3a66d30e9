#include "tools/localworld/LocalAccountService.h"

#include "net/DataHelper.h"
#include "net/iap/data/PaymentRequestRep.h"
#include "net/iap/data/PaymentVerifyRep.h"
#include "net/sdk/data/SDKLoginData.h"
#include "net/sdk/data/SDKRegisterData.h"
#include "net/sdk/data/SDKServerListData.h"
#include "net/sdk/data/SDKVerifyAccountData.h"

#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

namespace LocalWorld
{

namespace SdkData = Brannock::Network::SDK::Data;
namespace PayData = Brannock::Network::IAP::Data;
using Server::Tools::DataHelper;

namespace
{

constexpr const char* DeviceFields[] = {"DeviceUniqueIdentifier", "DeviceModel", "DeviceName", "OperatingSystem",
                                        "DeviceToken"};

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    return -1;
}

std::string Decode(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '+')
        {
            out += ' ';
        }
        else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0)
        {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        }
        else
        {
            out += text[i];
        }
    }
    return out;
}

// One value of the stand-in store's receipt text "key=value;key=value".
std::string ReceiptField(const std::string& receipt, const std::string& key)
{
    std::string::size_type start = 0;
    while (start < receipt.size())
    {
        const auto end = receipt.find(';', start);
        const std::string pair = receipt.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (pair.rfind(key + "=", 0) == 0)
        {
            return pair.substr(key.size() + 1);
        }
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
    return {};
}

template <class R> std::string Encoded(const R& record)
{
    const auto bytes = DataHelper::ObjectToBytes(record);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

} // namespace

struct LocalAccountService::Impl
{
    explicit Impl(LocalWorldState& world) : World(world) {}

    LocalWorldState& World;
    httplib::Server Server;
    mutable std::mutex Mutex;
    std::vector<ReceivedForm> Forms;
    std::vector<std::string> Refusals;

    struct Order
    {
        int RoleID = 0;
        std::string Token;
        int ServerID = 0;
        std::string Package;
        bool Credited = false;
    };
    std::map<std::string, Order> Orders;
    std::vector<PayData::PaymentRequest> PaymentRequests;
    std::vector<PayData::RecipeVerify> Receipts;
    std::vector<Credit> Credits;
    int DropVerifyReplies = 0;
    int NextOrder = 1;
    AnswerGate Gate;

    // A record posted as raw bytes, or nothing after refusing the request.
    template <class R> std::optional<R> ReadRecord(const httplib::Request& request, httplib::Response& response)
    {
        if (request.get_header_value("Content-Type") != "application/octet-stream")
        {
            Refuse(response, request.path, "not an octet stream");
            return std::nullopt;
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(request.body.data());
        auto record = DataHelper::BytesToObject<R>(std::span<const std::uint8_t>(bytes, request.body.size()));
        if (!record)
        {
            Refuse(response, request.path, "the body is no record");
            return std::nullopt;
        }
        return *record;
    }

    PayData::PaymentRequestRep CreateOrder(const PayData::PaymentRequest& order)
    {
        PayData::PaymentRequestRep reply;
        const std::string package = order.PackageName.value_or(std::string());
        const std::string token = order.UserToken.value_or(std::string());
        const auto& products = PaymentProducts();
        if (std::find(products.begin(), products.end(), package) == products.end())
        {
            reply.Status = -1;
            reply.Msg = std::string("Gói mua không tồn tại");
            return reply;
        }
        if (!World.OwnsRole(token, order.RoleID) || order.ServerID != LocalWorldState::ServerID ||
            order.PlatForm.value_or(std::string()) != "ANDROID" || order.DeviceID.value_or(std::string()).empty())
        {
            reply.Status = -1;
            reply.Msg = std::string("Thông tin nhân vật không hợp lệ");
            return reply;
        }
        const std::string transID = "ORDER-" + std::to_string(NextOrder++);
        Orders[transID] = Order{order.RoleID, token, order.ServerID, package, false};
        reply.Status = 0;
        reply.Msg = std::string("OK");
        reply.ProductBuy = package;
        reply.TransID = transID;
        return reply;
    }

    PayData::PaymentVerifyRep Verify(const PayData::RecipeVerify& receipt)
    {
        PayData::PaymentVerifyRep reply;
        const std::string transID = receipt.TransID.value_or(std::string());
        const auto found = Orders.find(transID);
        const std::string text = receipt.PurchaseData.value_or(std::string());
        if (found == Orders.end() || found->second.RoleID != receipt.RoleID ||
            found->second.Token != receipt.UserToken.value_or(std::string()) ||
            found->second.ServerID != receipt.ServerID || ReceiptField(text, "payload") != transID ||
            ReceiptField(text, "product") != found->second.Package)
        {
            reply.Status = -1;
            reply.Msg = std::string("Hóa đơn không hợp lệ");
            return reply;
        }
        Order& order = found->second;
        reply.Status = 0;
        reply.ProductBuy = order.Package;
        if (order.Credited)
        {
            reply.Msg = std::string("Gói mua đã được cộng trước đó");
            return reply;
        }
        order.Credited = true;
        Credits.push_back(Credit{transID, order.RoleID, order.Package});
        reply.Msg = std::string("Đã cộng gói mua vào nhân vật");
        return reply;
    }

    void Refuse(httplib::Response& response, const std::string& path, const std::string& why)
    {
        std::fprintf(stderr, "[localworld account] refused %s: %s\n", path.c_str(), why.c_str());
        {
            std::lock_guard lock(Mutex);
            Refusals.push_back(path + ": " + why);
        }
        response.status = 400;
        response.set_content("refused: " + why, "text/plain");
    }

    // The request's own fields by name, or nothing after refusing the form.
    std::optional<std::map<std::string, std::string>>
    ReadForm(const httplib::Request& request, httplib::Response& response, const std::vector<std::string>& own)
    {
        if (request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0)
        {
            Refuse(response, request.path, "not a form");
            return std::nullopt;
        }
        const auto fields = ParseForm(request.body);
        {
            std::lock_guard lock(Mutex);
            Forms.push_back({request.path, fields});
        }
        std::vector<std::string> expected = own;
        expected.insert(expected.end(), std::begin(DeviceFields), std::end(DeviceFields));
        if (fields.size() != expected.size())
        {
            Refuse(response, request.path,
                   "expected " + std::to_string(expected.size()) + " fields, got " + std::to_string(fields.size()));
            return std::nullopt;
        }
        std::map<std::string, std::string> values;
        for (std::size_t i = 0; i < fields.size(); ++i)
        {
            if (fields[i].first != expected[i])
            {
                Refuse(response, request.path,
                       "field " + std::to_string(i + 1) + " is " + fields[i].first + ", expected " + expected[i]);
                return std::nullopt;
            }
            if (i >= own.size() && fields[i].second.empty())
            {
                Refuse(response, request.path, "empty device field " + fields[i].first);
                return std::nullopt;
            }
            values[fields[i].first] = fields[i].second;
        }
        return values;
    }

    template <class R> static void Reply(httplib::Response& response, const R& record)
    {
        response.set_content(Encoded(record), "application/octet-stream");
    }

    void Route(const char* path, std::vector<std::string> own,
               std::function<void(const std::map<std::string, std::string>&, httplib::Response&)> handler,
               std::optional<Answer> kind = std::nullopt)
    {
        Server.Post(path,
                    [this, own, handler, kind](const httplib::Request& request, httplib::Response& response)
                    {
                        if (kind)
                        {
                            Gate.Pass(*kind);
                        }
                        if (auto values = ReadForm(request, response, own))
                        {
                            handler(*values, response);
                        }
                    });
    }

    void Install()
    {
        Server.Post(PaymentCreatePath,
                    [this](const httplib::Request& request, httplib::Response& response)
                    {
                        const auto order = ReadRecord<PayData::PaymentRequest>(request, response);
                        if (!order)
                        {
                            return;
                        }
                        std::lock_guard lock(Mutex);
                        PaymentRequests.push_back(*order);
                        Reply(response, CreateOrder(*order));
                    });
        Server.Post(PaymentVerifyPath,
                    [this](const httplib::Request& request, httplib::Response& response)
                    {
                        const auto receipt = ReadRecord<PayData::RecipeVerify>(request, response);
                        if (!receipt)
                        {
                            return;
                        }
                        std::lock_guard lock(Mutex);
                        Receipts.push_back(*receipt);
                        const auto reply = Verify(*receipt);
                        if (DropVerifyReplies > 0)
                        {
                            --DropVerifyReplies;
                            response.status = 503;
                            return;
                        }
                        Reply(response, reply);
                    });
        Route(
            LoginPath, {"Username", "Password", "Version"},
            [this](const auto& form, httplib::Response& response)
            {
                SdkData::SDKLoginData reply;
                const auto token = World.Login(form.at("Username"), form.at("Password"));
                reply.Code = token ? 0 : -1;
                reply.Message = token ? *token : std::string("Sai tên đăng nhập hoặc mật khẩu");
                Reply(response, reply);
            },
            Answer::Login);
        Route(
            RegisterPath, {"Username", "Password"},
            [this](const auto& form, httplib::Response& response)
            {
                SdkData::SDKRegisterData reply;
                const bool made = World.Register(form.at("Username"), form.at("Password"));
                reply.Code = made ? 0 : -1;
                reply.Message = made ? std::string("OK") : std::string("Tài khoản đã tồn tại");
                Reply(response, reply);
            },
            Answer::Register);
        Route(
            VerifyPath, {"Username", "Token"},
            [this](const auto& form, httplib::Response& response)
            {
                SdkData::SDKVerifyAccountData reply;
                if (const auto account = World.Verify(form.at("Username"), form.at("Token")))
                {
                    reply.Code = 0;
                    reply.UserID = account->UserID;
                    reply.Username = account->Username;
                    reply.VerifyToken = account->VerifyToken;
                }
                else
                {
                    reply.Code = -1;
                }
                Reply(response, reply);
            },
            Answer::Verify);
        Route(
            ServerListPath, {"Username", "Token", "Type"},
            [this](const auto& form, httplib::Response& response)
            {
                const auto account = World.Find(form.at("Username"));
                if (!account || account->LoginToken != form.at("Token"))
                {
                    Refuse(response, ServerListPath, "unknown account or token");
                    return;
                }
                SdkData::SDKServerListData reply;
                auto server = std::make_shared<SdkData::SDKServerData>();
                server->Name = "Máy chủ Thử Nghiệm";
                server->IPAddress = World.LoginIP();
                server->Port = World.LoginPort();
                server->State = 1;
                server->Recommended = true;
                server->ServerID = LocalWorldState::ServerID;
                server->Hint = "Máy chủ nội bộ";
                reply.Servers = std::vector<std::shared_ptr<SdkData::SDKServerData>>{server};
                reply.LastServerID = World.LastServerID();
                Reply(response, reply);
            },
            Answer::ServerList);
        Route(SelectServerPath, {"Username", "Token", "ServerID"},
              [](const auto&, httplib::Response& response) { response.set_content("", "application/octet-stream"); });
        Route(DeletePath, {"Username", "Token"},
              [this](const auto& form, httplib::Response& response)
              {
                  SdkData::SDKLoginData reply;
                  const bool deleted = World.Delete(form.at("Username"), form.at("Token"));
                  reply.Code = deleted ? 0 : -1;
                  reply.Message = deleted ? std::string("Đã xoá tài khoản") : std::string("Không thể xoá tài khoản");
                  Reply(response, reply);
              });
    }
};

LocalAccountService::LocalAccountService(LocalWorldState& world) : m_Impl(std::make_unique<Impl>(world))
{
    m_Impl->Install();
}

LocalAccountService::~LocalAccountService()
{
    Stop();
}

httplib::Server& LocalAccountService::HttpServer()
{
    return m_Impl->Server;
}

void LocalAccountService::OnStopping()
{
    m_Impl->Gate.ReleaseAll();
}

AnswerGate& LocalAccountService::Answers()
{
    return m_Impl->Gate;
}

std::string LocalAccountService::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(Port()) + path;
}

std::vector<LocalAccountService::ReceivedForm> LocalAccountService::Forms() const
{
    std::lock_guard lock(m_Impl->Mutex);
    return m_Impl->Forms;
}

std::vector<std::string> LocalAccountService::Refusals() const
{
    std::lock_guard lock(m_Impl->Mutex);
    return m_Impl->Refusals;
}

std::vector<PayData::PaymentRequest> LocalAccountService::PaymentRequests() const
{
    std::lock_guard lock(m_Impl->Mutex);
    return m_Impl->PaymentRequests;
}

std::vector<PayData::RecipeVerify> LocalAccountService::Receipts() const
{
    std::lock_guard lock(m_Impl->Mutex);
    return m_Impl->Receipts;
}

std::vector<LocalAccountService::Credit> LocalAccountService::Credits() const
{
    std::lock_guard lock(m_Impl->Mutex);
    return m_Impl->Credits;
}

void LocalAccountService::DropVerifyReplies(int count)
{
    std::lock_guard lock(m_Impl->Mutex);
    m_Impl->DropVerifyReplies = count;
}

const std::vector<std::string>& LocalAccountService::PaymentProducts()
{
    static const std::vector<std::string> s_Products{"com.brannock.zqh.pack1", "com.brannock.zqh.pack2",
                                                     "com.brannock.zqh.pack3", "com.brannock.zqh.pack4",
                                                     "com.brannock.zqh.pack5", "com.brannock.zqh.pack6"};
    return s_Products;
}

LocalAccountService::FormFields LocalAccountService::ParseForm(const std::string& body)
{
    FormFields fields;
    if (body.empty())
    {
        return fields;
    }
    std::string::size_type start = 0;
    while (start <= body.size())
    {
        const auto amp = body.find('&', start);
        const std::string pair = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        const auto eq = pair.find('=');
        fields.emplace_back(Decode(pair.substr(0, eq)),
                            eq == std::string::npos ? std::string() : Decode(pair.substr(eq + 1)));
        if (amp == std::string::npos)
        {
            break;
        }
        start = amp + 1;
    }
    return fields;
}

} // namespace LocalWorld
