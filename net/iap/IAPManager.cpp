/*
 * Takes an in-app purchase from the buy button to the confirmed receipt. Init connects the manager
 * to the store, which answers through OnInitialized. BuyProductID then asks the payment service
 * for an order, and its reply starts the store's purchase dialogue. The store hands the paid
 * purchase to ProcessPurchase, which sends the receipt to the service; only a decoded reply
 * confirms the purchase with the store. The waiting box opened by a step is closed by the handler
 * of its result.
 */
#include "net/iap/IAPManager.h"

#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "foundation/http/HttpRequest.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "net/ConnectionHooks.h"
#include "net/DataHelper.h"
#include "net/LoginData.h"
#include "net/iap/StandInStore.h"
#include "net/iap/data/PaymentRequestRep.h"
#include "net/iap/data/PaymentVerifyRep.h"
#include "net/sdk/SDKRequestProcessor.h"
#include "net/sdk/SimpleHttpTask.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <exception>

namespace Brannock::Engine::Network::IAP
{

namespace
{

using Brannock::Network::IAP::Data::PaymentRequest;
using Brannock::Network::IAP::Data::PaymentRequestRep;
using Brannock::Network::IAP::Data::PaymentVerifyRep;
using Brannock::Network::IAP::Data::RecipeVerify;
using Server::Tools::DataHelper;
using Utilities::BKDebug;

// PaymentError titles failures of setup, ordering and buying; VerifyError titles a receipt check
// that got no usable answer.
constexpr const char* PaymentError = "Lỗi thanh toán";
constexpr const char* VerifyError = "Lỗi xác thực";
constexpr const char* CannotConnect = "Không thể kết nối với máy chủ";
constexpr const char* Maintenance = "Hệ thống thanh toán đang bảo trì vui lòng quay lại sau";

// Held in the client state, apart from the manager, so a store or address can be set before a
// manager exists.
struct IAPState
{
    IAPManager* Instance = nullptr;
    std::shared_ptr<IAPStore> Store = std::make_shared<StandInStore>();
    std::string PaymentServiceAddress;
};

IAPState& State()
{
    return Utilities::ClientState::Store<IAPState>();
}

const ConnectionHooks& Hooks()
{
    return ConnectionHooks::Current();
}

void Box(const std::string& title, const std::string& message, std::function<void()> onOk = {})
{
    Hooks().TitledMessageBox(title, message, std::move(onOk));
}

// "scheme://host[:port]" of an address, or "" when it has none.
std::string Origin(const std::string& address)
{
    const std::size_t scheme = address.find("://");
    if (scheme == std::string::npos)
    {
        return {};
    }
    // The search starts behind "://", or it would stop at the separator's own slashes. With a
    // five-letter scheme the separator is at index 5 and the search starts at 8, the first
    // character of the host.
    const std::size_t path = address.find('/', scheme + 3);
    return path == std::string::npos ? address : address.substr(0, path);
}

// A null reply counts as failed, so callers may use the pointer once this returns false. Code 399
// still passes; 400 does not.
bool Failed(const Http::HttpRequest* request)
{
    return request == nullptr || request->HasTransportError() || request->ResponseCode() >= 400;
}

template <class R> std::shared_ptr<R> Decode(const Http::HttpRequest& request)
{
    const auto& body = request.ResponseBody();
    return DataHelper::BytesToObject<R>(std::span<const std::uint8_t>(body.data(), body.size()));
}

// Runs one step of a reply; what it throws is logged with its text.
template <class F> void Guarded(F&& step)
{
    // Only exceptions derived from std::exception stop here; others pass through to the caller.
    try
    {
        step();
    }
    catch (const std::exception& e)
    {
        BKDebug::LogLuaError(e.what());
    }
}

} // namespace

IAPManager* IAPManager::Instance()
{
    return State().Instance;
}

// The instance is recorded by Awake, not here, so a manager added to a scene object in another way
// is found as well.
IAPManager& IAPManager::GetOrCreate()
{
    if (IAPManager* instance = Instance())
    {
        return *instance;
    }
    auto& object = Stage::Scene::CreateObject("IAPManager");
    Stage::Scene::DontDestroyOnLoad(object);
    return object.AddComponent<IAPManager>();
}

const std::shared_ptr<IAPStore>& IAPManager::Store()
{
    return State().Store;
}

void IAPManager::SetStore(std::shared_ptr<IAPStore> store)
{
    State().Store = store ? std::move(store) : std::make_shared<StandInStore>();
}

std::string IAPManager::PaymentServiceAddress()
{
    const std::string& set = State().PaymentServiceAddress;
    // Without an address of its own, the payment service is expected at the scheme, host and port
    // of the login address.
    return set.empty() ? Origin(SDK::SDKRequestProcessor::Addresses().LoginAccountSDK) : set;
}

void IAPManager::SetPaymentServiceAddress(std::string address)
{
    // Trailing slashes go, so that this address, like the result of Origin, ends without one
    // before Post appends a path. An address of slashes alone becomes empty and selects the
    // fallback.
    while (!address.empty() && address.back() == '/')
    {
        address.pop_back();
    }
    State().PaymentServiceAddress = std::move(address);
}

void IAPManager::Awake()
{
    State().Instance = this;
}

void IAPManager::OnDestroy()
{
    if (m_Store)
    {
        // The store is shared and may outlive this manager, so it must drop the listener pointer
        // given to it in Init.
        m_Store->ForgetListener(this);
    }
    // Checked so that destroying an older manager does not unregister a newer one.
    if (State().Instance == this)
    {
        State().Instance = nullptr;
    }
}

void IAPManager::Init(const std::vector<std::string>& products)
{
    // m_Controller is set only when the store reports success, so after that further calls change
    // nothing.
    if (products.empty() || m_Controller != nullptr)
    {
        return;
    }
    m_Products.insert(m_Products.end(), products.begin(), products.end());
    m_Store = Store();
    m_Store->Initialize(m_Products, this);
}

// Checks the store, the role and the product in this order and ends with a message at the first
// that is missing. Only then does the order go to the payment service; the store's own purchase
// starts later, in RequestPaymentRep.
void IAPManager::BuyProductID(const std::string& productID)
{
    if (!IsInitialized())
    {
        Hooks().CloseWaiting();
        Box(PaymentError, "Không thể khởi tạo dịch vụ!");
        BKDebug::LogLuaError("Click Buy But Not IsInitialized!!");
        return;
    }
    const auto& role = Logic::SessionData::RoleData();
    if (role == nullptr)
    {
        // The order names the role it credits; without one nothing can be bought.
        Hooks().CloseWaiting();
        Box(PaymentError, "Không tìm thấy nhân vật để nhận gói mua");
        BKDebug::LogLuaError("Click Buy Without RoleData!!");
        return;
    }
    // Stays open while the order is on its way; RequestPaymentRep closes it.
    Hooks().WaitingBox("Vui lòng đợi khởi tạo gói mua");
    const auto product = m_Controller->FindProduct(productID);
    if (!product || !product->AvailableToPurchase)
    {
        Hooks().CloseWaiting();
        Box(PaymentError, "Gói mua này không còn bán");
        BKDebug::LogLuaError("CANT FIND Product IN STORE!!");
        return;
    }
    BKDebug::LogLuaError("Purchasing product asychronously: ID = '{0}', TransactionID = {1}", product->ID,
                         product->TransactionID);
    PaymentRequest request;
    request.RoleID = role->RoleID;
    request.UserToken = LoginData::LoginToken();
    request.TransID = product->TransactionID;
    request.PackageName = product->ID;
    request.ServerID = role->ServerID;
    request.DeviceID = Logic::Global::DeviceUniqueID();
    request.PlatForm = "ANDROID";
    BKDebug::LogLuaError("START SEND PAYMENT CREATE!!");
    RequestPayment(request);
}

void IAPManager::RequestPayment(const std::optional<PaymentRequest>& request)
{
    if (request)
    {
        Post(PaymentCreatePath, DataHelper::ObjectToBytes(*request),
             [](IAPManager& manager, const Http::HttpRequest* reply) { manager.RequestPaymentRep(reply); });
    }
}

void IAPManager::RequestVerifyPayment(const std::optional<RecipeVerify>& receipt, const StorePurchase& purchase)
{
    if (receipt)
    {
        // The purchase is captured by value, because the reply arrives after this call has ended
        // and PaymentVerifyRep needs it to confirm with the store.
        Post(PaymentVerifyPath, DataHelper::ObjectToBytes(*receipt),
             [purchase](IAPManager& manager, const Http::HttpRequest* reply)
             { manager.PaymentVerifyRep(reply, purchase); });
    }
}

// Sends an encoded record and passes the reply to onReply together with the manager, if that still
// exists. A null reply is passed on too, so the handlers must check for it, which they do through
// Failed.
void IAPManager::Post(const char* path, std::optional<std::vector<std::uint8_t>> body,
                      std::function<void(IAPManager&, const Http::HttpRequest*)> onReply)
{
    if (!body)
    {
        // The record did not encode (logged); nothing goes and the waiting box goes away.
        Hooks().CloseWaiting();
        return;
    }
    // The request may outlast the manager, so the callback holds a Ref and asks it again instead
    // of keeping a bare this.
    Stage::Ref<IAPManager> self(this);
    SDK::SimpleHttpTask::HttpPost(
        PaymentServiceAddress() + path, std::nullopt, std::move(body),
        [self, onReply = std::move(onReply)](const Http::HttpRequest* reply)
        {
            if (IAPManager* manager = self.Get())
            {
                onReply(*manager, reply);
            }
            else
            {
                // With the manager gone no reply handler runs, so the box is closed here.
                Hooks().CloseWaiting();
            }
        },
        RequestTimeOut);
}

// Handles the answer to the order. Status 0 stores the transaction id and opens the store's
// purchase; a negative status shows the service's message.
void IAPManager::RequestPaymentRep(const Http::HttpRequest* request)
{
    // The purchase dialogue or a message box takes over from the waiting box on every way out.
    Hooks().CloseWaiting();
    Guarded(
        [&]
        {
            if (Failed(request))
            {
                Box(PaymentError, CannotConnect);
                BKDebug::LogLuaError("PaymentRequestRep NOT OK==>Không thể kết nối với máy chủ");
                return;
            }
            if (request->ResponseBody().empty())
            {
                BKDebug::LogLuaError("PaymentRequestRep NOT OK==>returnBytes null");
                Box(PaymentError, Maintenance);
                return;
            }
            const auto reply = Decode<PaymentRequestRep>(*request);
            if (reply == nullptr)
            {
                return;
            }
            const std::string transID = reply->TransID.value_or(std::string());
            if (reply->Status == 0)
            {
                BKDebug::LogLuaError("PaymentRequestRep OK==>" + transID);
                // Stored before the purchase starts, so the id is already in the session when the
                // store calls back.
                Logic::SessionData::SetTrasnID(transID);
                if (m_Controller != nullptr)
                {
                    // The product comes from the reply, not from the request, so the service's
                    // answer decides what is bought.
                    m_Controller->InitiatePurchase(reply->ProductBuy.value_or(std::string()), transID);
                }
            }
            else if (reply->Status < 0)
            {
                const std::string message = reply->Msg.value_or(std::string());
                BKDebug::LogLuaError("PaymentRequestRep NOT OK==>" + message);
                // The stored id is cleared when the player confirms the box, not when the box
                // appears.
                Box(PaymentError, message, [] { Logic::SessionData::SetTrasnID(std::string()); });
            }
        });
}

// Called by the store for a paid purchase. It returns Pending on both paths; the purchase is
// completed later by ConfirmPendingPurchase, in PaymentVerifyRep.
PurchaseProcessingResult IAPManager::ProcessPurchase(const StorePurchase& purchase)
{
    const auto& role = Logic::SessionData::RoleData();
    if (role == nullptr)
    {
        // Kept pending: the store hands it over again once a role is in play.
        BKDebug::LogLuaError("ProcessPurchase Without RoleData!! ID = " + purchase.Product.ID);
        return PurchaseProcessingResult::Pending;
    }
    Hooks().WaitingBox("Xác thực hóa đơn");
    BKDebug::LogLuaError("Buy product => ID = " + purchase.Product.ID + " - TransactionID = " + purchase.TransactionID +
                         "|" + std::to_string(role->ServerID));
    RecipeVerify receipt;
    receipt.RoleID = role->RoleID;
    receipt.UserToken = LoginData::LoginToken();
    // The service gets the developer payload as its transaction id; the store's own TransactionID
    // is only logged.
    receipt.TransID = purchase.DeveloperPayload;
    receipt.PurchaseData = purchase.Receipt;
    receipt.ServerID = role->ServerID;
    RequestVerifyPayment(receipt, purchase);
    // Consumed only once the payment service has answered the receipt.
    return PurchaseProcessingResult::Pending;
}

void IAPManager::PaymentVerifyRep(const Http::HttpRequest* request, const StorePurchase& purchase)
{
    Hooks().CloseWaiting();
    Guarded(
        [&]
        {
            // A failed request, an empty body and an undecodable reply all return before the
            // confirmation, so the purchase stays pending in the store and the receipt is not
            // lost.
            if (Failed(request))
            {
                BKDebug::LogLuaError("PaymentVerifyRep NOT OK==>Không thể kết nối với máy chủ");
                Box(VerifyError, CannotConnect);
                return;
            }
            if (request->ResponseBody().empty())
            {
                BKDebug::LogLuaError("PaymentVerifyRep NULL");
                Box(VerifyError, Maintenance);
                return;
            }
            const auto reply = Decode<Brannock::Network::IAP::Data::PaymentVerifyRep>(*request);
            if (reply == nullptr)
            {
                return;
            }
            // The service has answered this receipt for good: the store may consume the purchase.
            if (m_Controller != nullptr)
            {
                m_Controller->ConfirmPendingPurchase(purchase);
            }
            const std::string message = reply->Msg.value_or(std::string());
            // The confirmation comes before this check, so a receipt refused with a negative
            // status is confirmed as well; the status only selects the message.
            if (reply->Status == 0)
            {
                BKDebug::LogLuaError("BUY OKKK");
                Box("Mua gói thành công", message);
            }
            else if (reply->Status < 0)
            {
                BKDebug::LogLuaError(message);
                Box("Lỗi xác thực thanh toán", message);
            }
        });
}

void IAPManager::OnInitialized(IAPStore& controller, IAPExtensions& extensions)
{
    // Both pointers are borrowed from the store. From here on Init does nothing, and purchases can
    // be started and confirmed.
    m_Controller = &controller;
    m_Extensions = &extensions;
    BKDebug::LogLuaError("Khởi tạo thành công gói mua");
}

// m_Controller stays unset after a failed setup, so Init can be called again.
void IAPManager::OnInitializeFailed(InitializationFailureReason reason)
{
    Hooks().CloseWaiting();
    const std::string name(NameOf(reason));
    Box(PaymentError, "Khởi tạo lỗi mã lỗi :" + name);
    BKDebug::LogLuaError("OnInitializeFailed " + name);
}

void IAPManager::OnInitializeFailed(InitializationFailureReason reason, const std::string& message)
{
    const std::string name(NameOf(reason));
    BKDebug::LogLuaError("OnInitializeFailed " + name + "| message :" + message);
    Box(PaymentError, "Khởi tạo lỗi :" + message + "|" + name);
}

// The store ended the purchase without a payment to verify, so nothing is sent to the service; the
// box is closed and the store's text is shown.
void IAPManager::OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& failure)
{
    Hooks().CloseWaiting();
    BKDebug::LogLuaError("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}", product.StoreSpecificID,
                         failure.Message);
    Box(PaymentError, failure.Message);
}

// This form brings no text, so the player sees the name of the reason.
void IAPManager::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason)
{
    Hooks().CloseWaiting();
    const std::string name(NameOf(reason));
    BKDebug::Log("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}", product.StoreSpecificID, name);
    Box(PaymentError, name);
}

} // namespace Brannock::Engine::Network::IAP
