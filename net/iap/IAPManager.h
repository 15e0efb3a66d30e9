#pragma once

#include "net/iap/IAPStore.h"
#include "net/iap/data/PaymentRequest.h"
#include "net/iap/data/RecipeVerify.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brannock::Engine::Http
{
class HttpRequest;
}

namespace Brannock::Engine::Network::IAP
{

// The purchases of consumable packs: registers the catalogue with the store, asks the payment service for
// an order before each purchase, starts the store purchase with the order's transaction id as its payload
// and posts the store's receipt to the payment service. A purchase stays pending in the store until the
// service has answered its receipt, so a receipt whose answer was lost goes again when the store hands the
// purchase over again. A component of the start scene; main thread only.
class IAPManager : public Stage::Component, public IAPStoreListener
{
public:
    static constexpr const char* PaymentCreatePath = "/Services/Server/Payment/PaymentCreate.aspx";
    static constexpr const char* PaymentVerifyPath = "/Services/Server/Payment/PaymentVerify.aspx";
    static constexpr float RequestTimeOut = 10.0f;

    [[nodiscard]] static IAPManager* Instance();
    // The instance, made on a scene object of its own that survives scene changes when there is none.
    static IAPManager& GetOrCreate();

    // The platform store (the stand-in unless one is set).
    [[nodiscard]] static const std::shared_ptr<IAPStore>& Store();
    static void SetStore(std::shared_ptr<IAPStore> store);
    // The payment service's base address (a deployment setting); when none is set, the scheme, host and
    // port of the account service's log-in address.
    [[nodiscard]] static std::string PaymentServiceAddress();
    static void SetPaymentServiceAddress(std::string address);

    void Awake() override;
    void OnDestroy() override;

    void Init(const std::vector<std::string>& products);
    [[nodiscard]] bool IsInitialized() const { return m_Controller != nullptr && m_Extensions != nullptr; }
    [[nodiscard]] const std::vector<std::string>& Products() const { return m_Products; }
    void BuyProductID(const std::string& productID);
    void RequestPayment(const std::optional<Brannock::Network::IAP::Data::PaymentRequest>& request);
    void RequestVerifyPayment(const std::optional<Brannock::Network::IAP::Data::RecipeVerify>& receipt,
                              const StorePurchase& purchase);

    // The store's reports.
    void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& failure) override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override;
    PurchaseProcessingResult ProcessPurchase(const StorePurchase& purchase) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;
    void OnInitialized(IAPStore& controller, IAPExtensions& extensions) override;

private:
    // Posts an encoded record to the payment service; the reply goes to `onReply` while this lives.
    void Post(const char* path, std::optional<std::vector<std::uint8_t>> body,
              std::function<void(IAPManager&, const Http::HttpRequest*)> onReply);
    void RequestPaymentRep(const Http::HttpRequest* request);
    void PaymentVerifyRep(const Http::HttpRequest* request, const StorePurchase& purchase);

    IAPStore* m_Controller = nullptr;
    IAPExtensions* m_Extensions = nullptr;
    std::shared_ptr<IAPStore> m_Store;
    std::vector<std::string> m_Products;
};

} // namespace Brannock::Engine::Network::IAP
