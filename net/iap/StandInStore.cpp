#include "net/iap/StandInStore.h"

#include <algorithm>
#include <utility>

namespace Brannock::Engine::Network::IAP
{

std::string_view NameOf(InitializationFailureReason reason)
{
    switch (reason)
    {
    case InitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    return "Unknown";
}

std::string_view NameOf(PurchaseFailureReason reason)
{
    switch (reason)
    {
    case PurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
        return "Unknown";
    }
    return "Unknown";
}

void StandInStore::Initialize(const std::vector<std::string>& consumableIDs, IAPStoreListener* listener)
{
    ++m_Initializations;
    m_Listener = listener;
    for (const std::string& id : consumableIDs)
    {
        m_Registered.push_back(id);
        m_Catalogue.try_emplace(id, StoreProduct{id, "standin." + id, true, {}});
    }
    if (m_Listener == nullptr)
    {
        return;
    }
    if (m_InitializationFailure)
    {
        const auto [reason, message] = *m_InitializationFailure;
        if (message)
        {
            m_Listener->OnInitializeFailed(reason, *message);
        }
        else
        {
            m_Listener->OnInitializeFailed(reason);
        }
        return;
    }
    m_Listener->OnInitialized(*this, m_Extensions);
    // Purchases the last listener left pending come again.
    const std::vector<StorePurchase> pending = std::exchange(m_Pending, {});
    for (const StorePurchase& purchase : pending)
    {
        Deliver(purchase);
    }
}

void StandInStore::ForgetListener(const IAPStoreListener* listener)
{
    if (m_Listener == listener)
    {
        m_Listener = nullptr;
    }
}

std::optional<StoreProduct> StandInStore::FindProduct(const std::string& productID) const
{
    const auto found = m_Catalogue.find(productID);
    return found == m_Catalogue.end() ? std::nullopt : std::optional<StoreProduct>(found->second);
}

void StandInStore::InitiatePurchase(const std::string& productID, const std::string& developerPayload)
{
    m_Started.emplace_back(productID, developerPayload);
    const auto found = m_Catalogue.find(productID);
    if (found == m_Catalogue.end() || !found->second.AvailableToPurchase || m_NextFailure)
    {
        const Failure failure =
            m_NextFailure.value_or(Failure{PurchaseFailureReason::ProductUnavailable, std::nullopt});
        m_NextFailure.reset();
        const StoreProduct product =
            found == m_Catalogue.end() ? StoreProduct{productID, productID, false, {}} : found->second;
        if (m_Listener == nullptr)
        {
            return;
        }
        if (failure.Message)
        {
            m_Listener->OnPurchaseFailed(product,
                                         PurchaseFailureDescription{productID, failure.Reason, *failure.Message});
        }
        else
        {
            m_Listener->OnPurchaseFailed(product, failure.Reason);
        }
        return;
    }
    StorePurchase purchase;
    found->second.TransactionID = "GPA.STANDIN." + std::to_string(m_NextTransaction++);
    purchase.Product = found->second;
    purchase.TransactionID = found->second.TransactionID;
    purchase.DeveloperPayload = developerPayload;
    purchase.Receipt = ReceiptOf(purchase);
    Deliver(purchase);
}

void StandInStore::Deliver(const StorePurchase& purchase)
{
    if (m_Listener != nullptr && m_Listener->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete)
    {
        m_Consumed.push_back(purchase);
        return;
    }
    m_Pending.push_back(purchase);
}

void StandInStore::ConfirmPendingPurchase(const StorePurchase& purchase)
{
    const auto found =
        std::find_if(m_Pending.begin(), m_Pending.end(),
                     [&](const StorePurchase& each) { return each.TransactionID == purchase.TransactionID; });
    if (found != m_Pending.end())
    {
        m_Consumed.push_back(*found);
        m_Pending.erase(found);
    }
}

void StandInStore::Withdraw(const std::string& productID)
{
    if (const auto found = m_Catalogue.find(productID); found != m_Catalogue.end())
    {
        found->second.AvailableToPurchase = false;
    }
}

void StandInStore::FailInitialization(InitializationFailureReason reason, std::optional<std::string> message)
{
    m_InitializationFailure.emplace(reason, std::move(message));
}

void StandInStore::FailNextPurchase(PurchaseFailureReason reason, std::optional<std::string> message)
{
    m_NextFailure = Failure{reason, std::move(message)};
}

std::string StandInStore::ReceiptOf(const StorePurchase& purchase)
{
    return "store=StandInStore;product=" + purchase.Product.ID + ";transaction=" + purchase.TransactionID +
           ";payload=" + purchase.DeveloperPayload;
}

} // namespace Brannock::Engine::Network::IAP
