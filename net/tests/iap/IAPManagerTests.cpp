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

// Pack1 and Pack2 are bought with success below, while pack9, which Init registers beside them, is
// known to the store but refused by the service.
constexpr const char* Pack1 = "com.brannock.zqh.pack1";
constexpr const char* Pack2 = "com.brannock.zqh.pack2";

// The expectations on m_Boxes read one ordered log: a waiting box is "wait:" and its text, its
// closing is "close", and a titled message is "title|message".
class IAPManagerTest : public NetTesting::NetFixture
{
protected:
    // The store, the signed-in account and the role are in place before the manager is made. Init
    // is left to the tests, so that a purchase before it can be tried too.
    void SetUp() override
    {
        NetFixture::SetUp();
        // Only the newest OK action is kept; a test runs m_Ok itself where the player would press
        // the button.
        ConnectionHooks::Current().ShowTitledMessageBox =
            [this](const std::string& title, const std::string& message, std::function<void()> onOk)
        {
            m_Boxes.push_back(title + "|" + message);
            m_Ok = std::move(onOk);
        };
        // The addresses go by position and the first is the login one; the other five stay empty
        // here.
        SDK::SDKRequestProcessor::SetAddresses({m_Local.Account.Url(Service::LoginPath), {}, {}, {}, {}, {}});
        m_Store = std::make_shared<StandInStore>();
        // The store is set on the class, not on one manager, so a manager made later in a test
        // works with the same store and its pending purchases unless another is set first.
        IAPManager::SetStore(m_Store);
        m_Account = SignIn();
        auto role = std::make_shared<Brannock::Game::Network::Data::RoleData>();
        // The role has to be one of the signed-in account's own; the tests expect its id and
        // server 1 in both the order and the receipt.
        role->RoleID = m_Account.Roles.front().RoleID;
        role->ServerID = 1;
        SessionData::SetRoleData(role);
        m_Manager = &IAPManager::GetOrCreate();
    }

    // The addresses are static and outlive the fixture, so they are emptied before the next test.
    void TearDown() override
    {
        SDK::SDKRequestProcessor::SetAddresses({});
        NetFixture::TearDown();
    }

    void Init() { m_Manager->Init({Pack1, Pack2, "com.brannock.zqh.pack9"}); }

    // Steps until the box is shown; false when it never is.
    bool Await(const std::string& box)
    {
        return Settle([&] { return Shown(box); });
    }

    // Shared with the manager, so a test can script failures and read the store's records even
    // after a manager is destroyed.
    std::shared_ptr<StandInStore> m_Store;
    LocalWorld::Account m_Account;
    // Not owned: the manager lives on a scene object. A test that destroys this object must take
    // the pointer again from GetOrCreate before using it.
    IAPManager* m_Manager = nullptr;
};

TEST_F(IAPManagerTest, APurchaseIsOrderedBoughtVerifiedAndCredited)
{
    Init();
    ASSERT_TRUE(m_Manager->IsInitialized());
    EXPECT_EQ(m_Store->Registered(), (std::vector<std::string>{Pack1, Pack2, "com.brannock.zqh.pack9"}));
    m_Manager->BuyProductID(Pack2);
    ASSERT_TRUE(Await("Mua gói thành công|Đã cộng gói mua vào nhân vật")) << ::testing::PrintToString(m_Boxes);
    // Comparing the whole list also proves the order: the order's waiting box is closed before the
    // one for the receipt opens, and that one before the success message.
    EXPECT_EQ(m_Boxes, (std::vector<std::string>{"wait:Vui lòng đợi khởi tạo gói mua", "close", "wait:Xác thực hóa đơn",
                                                 "close", "Mua gói thành công|Đã cộng gói mua vào nhân vật"}));

    const auto orders = m_Local.Account.PaymentRequests();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].RoleID, m_Account.Roles.front().RoleID);
    EXPECT_EQ(orders[0].UserToken, m_Account.LoginToken);
    EXPECT_EQ(orders[0].TransID.value_or(""), "") << "the product's transaction id before its first purchase";
    EXPECT_EQ(orders[0].PackageName, Pack2);
    EXPECT_EQ(orders[0].ServerID, 1);
    EXPECT_EQ(orders[0].DeviceID, "device-1");
    EXPECT_EQ(orders[0].PlatForm, "ANDROID");

    const auto receipts = m_Local.Account.Receipts();
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0].RoleID, m_Account.Roles.front().RoleID);
    EXPECT_EQ(receipts[0].UserToken, m_Account.LoginToken);
    // ORDER-1 ties the steps together: the same id has to appear in the receipt, in the purchase
    // started at the store and in the session.
    EXPECT_EQ(receipts[0].TransID, "ORDER-1");
    // The service must get the store's receipt text unchanged. Using at(0) makes an empty list
    // throw instead of reading past its end.
    EXPECT_EQ(receipts[0].PurchaseData, m_Store->Consumed().at(0).Receipt);
    EXPECT_EQ(receipts[0].ServerID, 1);
    EXPECT_EQ(m_Store->Started(), (std::vector<std::pair<std::string, std::string>>{{Pack2, "ORDER-1"}}));
    EXPECT_EQ(SessionData::TrasnID(), "ORDER-1");
    ASSERT_EQ(m_Local.Account.Credits().size(), 1u);
    EXPECT_EQ(m_Local.Account.Credits()[0].Package, Pack2);
    EXPECT_TRUE(m_Store->Pending().empty()) << "consumed once the service answered";
    EXPECT_TRUE(m_Local.Account.Refusals().empty()) << ::testing::PrintToString(m_Local.Account.Refusals());
}

TEST_F(IAPManagerTest, PurchasesThatCannotStartShowWhyAndPostNothing)
{
    // Bought before Init, so no waiting box opens, yet "close" still comes before the message.
    m_Manager->BuyProductID(Pack1);
    EXPECT_EQ(m_Boxes, (std::vector<std::string>{"close", "Lỗi thanh toán|Không thể khởi tạo dịch vụ!"}));

    Init();
    m_Store->Withdraw(Pack1);
    m_Boxes.clear();
    // A withdrawn product and one that was never registered end alike. Both calls finish without a
    // frame being stepped, so their boxes stand in the log one after the other.
    m_Manager->BuyProductID(Pack1);
    m_Manager->BuyProductID("com.brannock.zqh.unknown");
    EXPECT_EQ(m_Boxes, (std::vector<std::string>{
                           "wait:Vui lòng đợi khởi tạo gói mua", "close", "Lỗi thanh toán|Gói mua này không còn bán",
                           "wait:Vui lòng đợi khởi tạo gói mua", "close", "Lỗi thanh toán|Gói mua này không còn bán"}));

    // Without a role there is nobody to credit, and the purchase stops before its waiting box
    // opens.
    SessionData::SetRoleData(nullptr);
    m_Boxes.clear();
    m_Manager->BuyProductID(Pack2);
    EXPECT_EQ(m_Boxes, (std::vector<std::string>{"close", "Lỗi thanh toán|Không tìm thấy nhân vật để nhận gói mua"}));
    // One frame runs before the check, so that an order queued by mistake has a chance to go out.
    Step();
    EXPECT_TRUE(m_Local.Account.PaymentRequests().empty());
}

TEST_F(IAPManagerTest, ARefusedOrderShowsItsMessageAndOkClearsTheTransaction)
{
    Init();
    // An older id is put in the session to tell the two moments apart: the refusal alone leaves it
    // there, and only pressing OK empties it.
    SessionData::SetTrasnID(std::string("ORDER-OLD"));
    m_Manager->BuyProductID("com.brannock.zqh.pack9"); // in the store, not sold by the service
    ASSERT_TRUE(Await("Lỗi thanh toán|Gói mua không tồn tại")) << ::testing::PrintToString(m_Boxes);
    EXPECT_EQ(m_Boxes.at(1), "close") << "the order reply closes the waiting box";
    EXPECT_TRUE(m_Store->Started().empty());
    EXPECT_EQ(SessionData::TrasnID(), "ORDER-OLD");
    // Calling an empty std::function throws, so the test stops here if no OK action was handed
    // over.
    ASSERT_TRUE(m_Ok);
    m_Ok();
    EXPECT_EQ(SessionData::TrasnID(), "");
}

TEST_F(IAPManagerTest, AnUnreachableServiceClosesTheWaitingBox)
{
    Init();
    // Stopped after Init, so the store is ready and it is the order post that fails. The waiting
    // box still has to close before the message.
    m_Local.Account.Stop();
    m_Manager->BuyProductID(Pack1);
    ASSERT_TRUE(Await("Lỗi thanh toán|Không thể kết nối với máy chủ")) << ::testing::PrintToString(m_Boxes);
    EXPECT_EQ(m_Boxes, (std::vector<std::string>{"wait:Vui lòng đợi khởi tạo gói mua", "close",
                                                 "Lỗi thanh toán|Không thể kết nối với máy chủ"}));
}

TEST_F(IAPManagerTest, AReceiptWhoseAnswerIsLostGoesAgainAndIsCreditedOnce)
{
    Init();
    // The service handles the first receipt and only its answer is lost: the credit is already
    // there below while the manager sees a failed connection.
    m_Local.Account.DropVerifyReplies(1);
    m_Manager->BuyProductID(Pack1);
    ASSERT_TRUE(Await("Lỗi xác thực|Không thể kết nối với máy chủ")) << ::testing::PrintToString(m_Boxes);
    ASSERT_EQ(m_Store->Pending().size(), 1u) << "not consumed without an answer";
    EXPECT_EQ(m_Local.Account.Credits().size(), 1u);

    // A later order replaces the session's transaction id; the pending receipt keeps its own.
    m_Manager->BuyProductID(Pack2);
    // The first purchase ended in an error box, so one success message can only belong to Pack2.
    ASSERT_TRUE(Settle(
        [&] {
            return std::count(m_Boxes.begin(), m_Boxes.end(), "Mua gói thành công|Đã cộng gói mua vào nhân vật") == 1;
        }));
    EXPECT_EQ(SessionData::TrasnID(), "ORDER-2");

    // The next start: a new manager, the store hands the pending purchase over again.
    Stage::Destroy(m_Manager->GetSceneObject());
    // The destroyed object gets one frame to go away; the null Instance then proves that
    // GetOrCreate makes a new manager with nothing remembered from the old one.
    Step();
    ASSERT_EQ(IAPManager::Instance(), nullptr);
    m_Manager = &IAPManager::GetOrCreate();
    Init();
    ASSERT_TRUE(Await("Mua gói thành công|Gói mua đã được cộng trước đó")) << ::testing::PrintToString(m_Boxes);
    const auto receipts = m_Local.Account.Receipts();
    // The receipts are ORDER-1, ORDER-2 and ORDER-1 again. The repeated one is answered as already
    // credited, which also lets the store consume it, so two credits stand against three receipts.
    ASSERT_EQ(receipts.size(), 3u);
    EXPECT_EQ(receipts[0].TransID, "ORDER-1");
    EXPECT_EQ(receipts[2].TransID, "ORDER-1") << "its own payload, not the last order's";
    EXPECT_EQ(receipts[2].PurchaseData, receipts[0].PurchaseData);
    EXPECT_EQ(m_Local.Account.Credits().size(), 2u) << "one credit per order";
    EXPECT_TRUE(m_Store->Pending().empty());
    EXPECT_EQ(m_Store->Consumed().size(), 2u);
}

TEST_F(IAPManagerTest, StoreFailuresAreShownWithTheirReason)
{
    // With no text from the store, the message ends in the name of the reason, and "close"
    // precedes it.
    m_Store->FailInitialization(InitializationFailureReason::PurchasingUnavailable);
    Init();
    EXPECT_FALSE(m_Manager->IsInitialized());
    EXPECT_EQ(m_Boxes,
              (std::vector<std::string>{"close", "Lỗi thanh toán|Khởi tạo lỗi mã lỗi :PurchasingUnavailable"}));

    auto store = std::make_shared<StandInStore>();
    // With a text, the message shows that text and then the reason, and no "close" comes first.
    store->FailInitialization(InitializationFailureReason::AppNotKnown, std::string("chưa đăng ký"));
    IAPManager::SetStore(store);
    Stage::Destroy(m_Manager->GetSceneObject());
    Step();
    m_Manager = &IAPManager::GetOrCreate();
    m_Boxes.clear();
    Init();
    EXPECT_EQ(m_Boxes, (std::vector<std::string>{"Lỗi thanh toán|Khởi tạo lỗi :chưa đăng ký|AppNotKnown"}));

    // Assigned to m_Store as well, so the failures scripted below reach the store that the new
    // manager uses.
    IAPManager::SetStore(m_Store = std::make_shared<StandInStore>());
    Stage::Destroy(m_Manager->GetSceneObject());
    Step();
    m_Manager = &IAPManager::GetOrCreate();
    Init();
    ASSERT_TRUE(m_Manager->IsInitialized());
    m_Boxes.clear();
    // Each scripted failure is used up by one purchase. Without a text the box shows the reason's
    // name, and with one, as in the second purchase, the text alone.
    m_Store->FailNextPurchase(PurchaseFailureReason::UserCancelled);
    m_Manager->BuyProductID(Pack1);
    ASSERT_TRUE(Await("Lỗi thanh toán|UserCancelled")) << ::testing::PrintToString(m_Boxes);
    m_Store->FailNextPurchase(PurchaseFailureReason::PaymentDeclined, std::string("Thẻ bị từ chối"));
    m_Manager->BuyProductID(Pack1);
    ASSERT_TRUE(Await("Lỗi thanh toán|Thẻ bị từ chối")) << ::testing::PrintToString(m_Boxes);
    // A purchase that fails in the store has no receipt, so nothing may reach the service for
    // verification.
    EXPECT_TRUE(m_Local.Account.Receipts().empty());
}
} // namespace
