#pragma once

#include "net/iap/IAPStore.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Brannock::Engine::Network::IAP
{

// The store of a headless client: every registered product is for sale unless withdrawn, a purchase
// completes at once unless a failure is scripted, and its receipt reads
// "store=StandInStore;product={id};transaction={transaction id};payload={developer payload}".
class StandInStore final : public IAPStore
{
public:
    void Initialize(const std::vector<std::string>& consumableIDs, IAPStoreListener* listener) override;
    void ForgetListener(const IAPStoreListener* listener) override;
    [[nodiscard]] std::optional<StoreProduct> FindProduct(const std::string& productID) const override;
    void InitiatePurchase(const std::string& productID, const std::string& developerPayload) override;
    void ConfirmPendingPurchase(const StorePurchase& purchase) override;

    // Scripted behaviour.
    void Withdraw(const std::string& productID);
    void FailInitialization(InitializationFailureReason reason, std::optional<std::string> message = std::nullopt);
    void FailNextPurchase(PurchaseFailureReason reason, std::optional<std::string> message = std::nullopt);

    // What happened.
    [[nodiscard]] const std::vector<std::string>& Registered() const { return m_Registered; }
    [[nodiscard]] int Initializations() const { return m_Initializations; }
    [[nodiscard]] const std::vector<StorePurchase>& Pending() const { return m_Pending; }
    [[nodiscard]] const std::vector<StorePurchase>& Consumed() const { return m_Consumed; }
    // (product, payload) of every purchase started.
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Started() const { return m_Started; }

    [[nodiscard]] static std::string ReceiptOf(const StorePurchase& purchase);

private:
    struct Failure
    {
        PurchaseFailureReason Reason;
        std::optional<std::string> Message;
    };
    void Deliver(const StorePurchase& purchase);

    IAPStoreListener* m_Listener = nullptr;
    IAPExtensions m_Extensions{"StandInStore"};
    std::vector<std::string> m_Registered;
    std::map<std::string, StoreProduct> m_Catalogue;
    std::optional<std::pair<InitializationFailureReason, std::optional<std::string>>> m_InitializationFailure;
    std::optional<Failure> m_NextFailure;
    std::vector<StorePurchase> m_Pending;
    std::vector<StorePurchase> m_Consumed;
    std::vector<std::pair<std::string, std::string>> m_Started;
    int m_Initializations = 0;
    int m_NextTransaction = 1;
};

} // namespace Brannock::Engine::Network::IAP
