// Purchases against the local world's payment service with the stand-in store: the records as the service
// sees them, the boxes the player sees, and a receipt whose answer was lost going again and credited once.

#include "data/session/SessionData.h"
#include "net/iap/IAPManager.h"
#include "net/iap/StandInStore.h"
#include "net/sdk/SDKRequestProcessor.h"
#include "net/tests/support/NetFixture.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using namespace Brannock::Engine::Network;
using namespace Brannock::Engine::Network::IAP;
using Brannock::Engine::Logic::SessionData;
using Service = LocalWorld::LocalAccountService;

constexpr const char* Pack1 = "com.brannock.zqh.pack1";
constexpr const char* Pack2 = "com.brannock.zqh.pack2";

class IAPManagerTest : public NetTesting::NetFixture
{
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        ConnectionHooks::Current().ShowTitledMessageBox =
            [this](const std::string& title, const std::string& message, std::function<void()> onOk)
        {
            Boxes.push_back(title + "|" + message);
            Ok = std::move(onOk);
        };
        SDK::SDKRequestProcessor::SetAddresses({Local.Account.Url(Service::LoginPath), {}, {}, {}, {}, {}});
        Store = std::make_shared<StandInStore>();
        IAPManager::SetStore(Store);
        Account = SignIn();
        auto role = std::make_shared<Brannock::Game::Network::Data::RoleData>();
        role->RoleID = Account.Roles.front().RoleID;
        role->ServerID = 1;
        SessionData::SetRoleData(role);
        Manager = &IAPManager::GetOrCreate();
    }

    void TearDown() override
    {
        SDK::SDKRequestProcessor::SetAddresses({});
        NetFixture::TearDown();
    }

    void Init() { Manager->Init({Pack1, Pack2, "com.brannock.zqh.pack9"}); }

    // Steps until the box is shown; false when it never is.
    bool Await(const std::string& box)
    {
        return Settle([&] { return Shown(box); });
    }

    std::shared_ptr<StandInStore> Store;
    LocalWorld::Account Account;
    IAPManager* Manager = nullptr;
};

TEST_F(IAPManagerTest, APurchaseIsOrderedBoughtVerifiedAndCredited)
{
    Init();
    ASSERT_TRUE(Manager->IsInitialized());
    EXPECT_EQ(Store->Registered(), (std::vector<std::string>{Pack1, Pack2, "com.brannock.zqh.pack9"}));
    Manager->BuyProductID(Pack2);
    ASSERT_TRUE(Await("Mua gói thành công|Đã cộng gói mua vào nhân vật")) << ::testing::PrintToString(Boxes);
    EXPECT_EQ(Boxes, (std::vector<std::string>{"wait:Vui lòng đợi khởi tạo gói mua", "close", "wait:Xác thực hóa đơn",
                                               "close", "Mua gói thành công|Đã cộng gói mua vào nhân vật"}));

    const auto orders = Local.Account.PaymentRequests();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].RoleID, Account.Roles.front().RoleID);
    EXPECT_EQ(orders[0].UserToken, Account.LoginToken);
    EXPECT_EQ(orders[0].TransID.value_or(""), "") << "the product's transaction id before its first purchase";
    EXPECT_EQ(orders[0].PackageName, Pack2);
    EXPECT_EQ(orders[0].ServerID, 1);
    EXPECT_EQ(orders[0].DeviceID, "device-1");
    EXPECT_EQ(orders[0].PlatForm, "ANDROID");

    const auto receipts = Local.Account.Receipts();
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0].RoleID, Account.Roles.front().RoleID);
    EXPECT_EQ(receipts[0].UserToken, Account.LoginToken);
    EXPECT_EQ(receipts[0].TransID, "ORDER-1");
    EXPECT_EQ(receipts[0].PurchaseData, Store->Consumed().at(0).Receipt);
    EXPECT_EQ(receipts[0].ServerID, 1);
    EXPECT_EQ(Store->Started(), (std::vector<std::pair<std::string, std::string>>{{Pack2, "ORDER-1"}}));
    EXPECT_EQ(SessionData::TrasnID(), "ORDER-1");
    ASSERT_EQ(Local.Account.Credits().size(), 1u);
    EXPECT_EQ(Local.Account.Credits()[0].Package, Pack2);
    EXPECT_TRUE(Store->Pending().empty()) << "consumed once the service answered";
    EXPECT_TRUE(Local.Account.Refusals().empty()) << ::testing::PrintToString(Local.Account.Refusals());
}

TEST_F(IAPManagerTest, PurchasesThatCannotStartShowWhyAndPostNothing)
{
    Manager->BuyProductID(Pack1);
    EXPECT_EQ(Boxes, (std::vector<std::string>{"close", "Lỗi thanh toán|Không thể khởi tạo dịch vụ!"}));

    Init();
    Store->Withdraw(Pack1);
    Boxes.clear();
    Manager->BuyProductID(Pack1);
    Manager->BuyProductID("com.brannock.zqh.unknown");
    EXPECT_EQ(Boxes, (std::vector<std::string>{
                         "wait:Vui lòng đợi khởi tạo gói mua", "close", "Lỗi thanh toán|Gói mua này không còn bán",
                         "wait:Vui lòng đợi khởi tạo gói mua", "close", "Lỗi thanh toán|Gói mua này không còn bán"}));

    SessionData::SetRoleData(nullptr);
    Boxes.clear();
    Manager->BuyProductID(Pack2);
    EXPECT_EQ(Boxes, (std::vector<std::string>{"close", "Lỗi thanh toán|Không tìm thấy nhân vật để nhận gói mua"}));
    Step();
    EXPECT_TRUE(Local.Account.PaymentRequests().empty());
}

TEST_F(IAPManagerTest, ARefusedOrderShowsItsMessageAndOkClearsTheTransaction)
{
    Init();
    SessionData::SetTrasnID(std::string("ORDER-OLD"));
    Manager->BuyProductID("com.brannock.zqh.pack9"); // in the store, not sold by the service
    ASSERT_TRUE(Await("Lỗi thanh toán|Gói mua không tồn tại")) << ::testing::PrintToString(Boxes);
    EXPECT_EQ(Boxes.at(1), "close") << "the order reply closes the waiting box";
    EXPECT_TRUE(Store->Started().empty());
    EXPECT_EQ(SessionData::TrasnID(), "ORDER-OLD");
    ASSERT_TRUE(Ok);
    Ok();
    EXPECT_EQ(SessionData::TrasnID(), "");
}

TEST_F(IAPManagerTest, AnUnreachableServiceClosesTheWaitingBox)
{
    Init();
    Local.Account.Stop();
    Manager->BuyProductID(Pack1);
    ASSERT_TRUE(Await("Lỗi thanh toán|Không thể kết nối với máy chủ")) << ::testing::PrintToString(Boxes);
    EXPECT_EQ(Boxes, (std::vector<std::string>{"wait:Vui lòng đợi khởi tạo gói mua", "close",
                                               "Lỗi thanh toán|Không thể kết nối với máy chủ"}));
}

TEST_F(IAPManagerTest, AReceiptWhoseAnswerIsLostGoesAgainAndIsCreditedOnce)
{
    Init();
    Local.Account.DropVerifyReplies(1);
    Manager->BuyProductID(Pack1);
    ASSERT_TRUE(Await("Lỗi xác thực|Không thể kết nối với máy chủ")) << ::testing::PrintToString(Boxes);
    ASSERT_EQ(Store->Pending().size(), 1u) << "not consumed without an answer";
    EXPECT_EQ(Local.Account.Credits().size(), 1u);

    // A later order replaces the session's transaction id; the pending receipt keeps its own.
    Manager->BuyProductID(Pack2);
    ASSERT_TRUE(Settle(
        [&]
        { return std::count(Boxes.begin(), Boxes.end(), "Mua gói thành công|Đã cộng gói mua vào nhân vật") == 1; }));
    EXPECT_EQ(SessionData::TrasnID(), "ORDER-2");

    // The next start: a new manager, the store hands the pending purchase over again.
    Stage::Destroy(Manager->GetSceneObject());
    Step();
    ASSERT_EQ(IAPManager::Instance(), nullptr);
    Manager = &IAPManager::GetOrCreate();
    Init();
    ASSERT_TRUE(Await("Mua gói thành công|Gói mua đã được cộng trước đó")) << ::testing::PrintToString(Boxes);
    const auto receipts = Local.Account.Receipts();
    ASSERT_EQ(receipts.size(), 3u);
    EXPECT_EQ(receipts[0].TransID, "ORDER-1");
    EXPECT_EQ(receipts[2].TransID, "ORDER-1") << "its own payload, not the last order's";
    EXPECT_EQ(receipts[2].PurchaseData, receipts[0].PurchaseData);
    EXPECT_EQ(Local.Account.Credits().size(), 2u) << "one credit per order";
    EXPECT_TRUE(Store->Pending().empty());
    EXPECT_EQ(Store->Consumed().size(), 2u);
}

TEST_F(IAPManagerTest, StoreFailuresAreShownWithTheirReason)
{
    Store->FailInitialization(InitializationFailureReason::PurchasingUnavailable);
    Init();
    EXPECT_FALSE(Manager->IsInitialized());
    EXPECT_EQ(Boxes, (std::vector<std::string>{"close", "Lỗi thanh toán|Khởi tạo lỗi mã lỗi :PurchasingUnavailable"}));

    auto store = std::make_shared<StandInStore>();
    store->FailInitialization(InitializationFailureReason::AppNotKnown, std::string("chưa đăng ký"));
    IAPManager::SetStore(store);
    Stage::Destroy(Manager->GetSceneObject());
    Step();
    Manager = &IAPManager::GetOrCreate();
    Boxes.clear();
    Init();
    EXPECT_EQ(Boxes, (std::vector<std::string>{"Lỗi thanh toán|Khởi tạo lỗi :chưa đăng ký|AppNotKnown"}));

    IAPManager::SetStore(Store = std::make_shared<StandInStore>());
    Stage::Destroy(Manager->GetSceneObject());
    Step();
    Manager = &IAPManager::GetOrCreate();
    Init();
    ASSERT_TRUE(Manager->IsInitialized());
    Boxes.clear();
    Store->FailNextPurchase(PurchaseFailureReason::UserCancelled);
    Manager->BuyProductID(Pack1);
    ASSERT_TRUE(Await("Lỗi thanh toán|UserCancelled")) << ::testing::PrintToString(Boxes);
    Store->FailNextPurchase(PurchaseFailureReason::PaymentDeclined, std::string("Thẻ bị từ chối"));
    Manager->BuyProductID(Pack1);
    ASSERT_TRUE(Await("Lỗi thanh toán|Thẻ bị từ chối")) << ::testing::PrintToString(Boxes);
    EXPECT_TRUE(Local.Account.Receipts().empty());
}
} // namespace
