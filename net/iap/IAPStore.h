#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Engine::Network::IAP
{

enum class InitializationFailureReason
{
    PurchasingUnavailable,
    NoProductsAvailable,
    AppNotKnown,
};

enum class PurchaseFailureReason
{
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

[[nodiscard]] std::string_view NameOf(InitializationFailureReason reason);
[[nodiscard]] std::string_view NameOf(PurchaseFailureReason reason);

// One product of the store's catalogue.
struct StoreProduct
{
    std::string ID;
    // The store's own id of the product.
    std::string StoreSpecificID;
    bool AvailableToPurchase = false;
    // The transaction id of the product's last purchase; empty before the first.
    std::string TransactionID;
};

// A completed purchase as the store hands it over, until it is confirmed.
struct StorePurchase
{
    StoreProduct Product;
    std::string TransactionID;
    // The receipt text the payment service checks.
    std::string Receipt;
    // What the purchase was started with.
    std::string DeveloperPayload;
};

struct PurchaseFailureDescription
{
    std::string ProductID;
    PurchaseFailureReason Reason = PurchaseFailureReason::Unknown;
    std::string Message;
};

// How the listener took a completed purchase: consumed at once, or kept by the store (and handed over
// again at the next initialisation) until ConfirmPendingPurchase.
enum class PurchaseProcessingResult
{
    Complete,
    Pending,
};

class IAPStore;

// Settings the store gives once it is initialised.
struct IAPExtensions
{
    std::string StoreName;
};

// What the store reports, on the main thread.
class IAPStoreListener
{
public:
    virtual ~IAPStoreListener() = default;
    virtual void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& failure) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(IAPStore& controller, IAPExtensions& extensions) = 0;
};

// The platform store: a catalogue of consumable products, purchases started with a developer payload,
// completions and failures reported to its listener.
class IAPStore
{
public:
    virtual ~IAPStore() = default;
    // Registers the consumables; the store answers with OnInitialized or OnInitializeFailed, and then
    // hands over again every purchase still pending.
    virtual void Initialize(const std::vector<std::string>& consumableIDs, IAPStoreListener* listener) = 0;
    // Stops reporting to that listener.
    virtual void ForgetListener(const IAPStoreListener* listener) = 0;
    [[nodiscard]] virtual std::optional<StoreProduct> FindProduct(const std::string& productID) const = 0;
    virtual void InitiatePurchase(const std::string& productID, const std::string& developerPayload) = 0;
    // Consumes a pending purchase.
    virtual void ConfirmPendingPurchase(const StorePurchase& purchase) = 0;
};

} // namespace Brannock::Engine::Network::IAP
