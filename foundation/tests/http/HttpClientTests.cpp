/*
 * Drives the shared HttpClient against a server on the loopback address and checks what callers,
 * sinks and operations see of each request. A test sets up its routes, builds a request, sends it
 * and polls until it is done, because an ordinary Send reports completion only from within Poll;
 * SendBlocking and Abort finish the request before they return. The client is a single instance
 * used by all the tests, so each one brings its own requests to an end. Transport errors are kept
 * apart from HTTP statuses: a 404 is a proper reply, while a body that breaks off is an error even
 * with status 200.
 */
#include "foundation/http/HttpClient.h"
#include "foundation/http/HttpOperation.h"
#include "testsupport/http/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <string>

using Brannock::Engine::Http::HttpClient;
using Brannock::Engine::Http::HttpRequest;
using Brannock::Engine::Http::IHttpBodySink;
using TestSupport::CannedResponse;
using TestSupport::LoopbackHttpServer;

namespace
{

// Polls with a bounded wait for socket activity until the request is done.
bool PollUntilDone(const HttpRequest& request)
{
    // Bounded to 500 rounds of at most 20 ms of waiting, about ten seconds, so a request that
    // never ends fails the test and does not hang it.
    for (int i = 0; i < 500 && !request.IsDone(); ++i)
    {
        HttpClient::Instance().Poll(std::chrono::milliseconds(20));
    }
    return request.IsDone();
}

std::string Text(const std::vector<std::uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

struct RecordingSink : IHttpBodySink
{
    std::uint64_t Length = 0;
    std::string Data;
    // A count and not a flag, so a second completion call would show up as 2.
    int Completions = 0;
    void ReceiveContentLength(std::uint64_t length) override { Length = length; }
    void ReceiveData(const std::uint8_t* data, std::size_t size) override
    {
        Data.append(reinterpret_cast<const char*>(data), size);
    }
    void CompleteContent() override { ++Completions; }
    float GetProgress() const override
    {
        // Before a length is announced the divisor would be 0, so the progress is reported as 0.
        return Length == 0 ? 0.0f : static_cast<float>(Data.size()) / static_cast<float>(Length);
    }
};

} // namespace

TEST(HttpClient, RepliesAndStatusesReachTheCaller)
{
    LoopbackHttpServer server;
    server.Route("GET", "/ok", {200, "hello", "text/plain"});
    server.Route("GET", "/gone", {410, "gone", "text/plain"});

    struct Case
    {
        std::string Path;
        long Status;
        std::string Body;
    };
    // "/missing" has no route, so its 404 and body come from the server itself. All three cases
    // must end without a transport error, the two error statuses included.
    for (const Case& c : {Case{"/ok", 200, "hello"}, Case{"/gone", 410, "gone"}, Case{"/missing", 404, "not found"}})
    {
        auto request = HttpRequest::Get(server.Url(c.Path));
        int completions = 0;
        request->SetCompleted([&](HttpRequest&) { ++completions; });
        HttpClient::Instance().Send(request);
        EXPECT_FALSE(request->IsDone()) << "completion is only reported by Poll";
        ASSERT_TRUE(PollUntilDone(*request)) << c.Path;
        EXPECT_EQ(request->ResponseCode(), c.Status) << c.Path;
        EXPECT_EQ(Text(request->ResponseBody()), c.Body) << c.Path;
        EXPECT_FALSE(request->HasTransportError()) << request->Error();
        EXPECT_EQ(completions, 1);
    }
}

TEST(HttpClient, PostsFormJsonAndByteBodies)
{
    LoopbackHttpServer server;
    server.Route("POST", "/form", {200, "", "text/plain"});
    server.Route("POST", "/json", {200, "", "text/plain"});
    server.Route("POST", "/raw", {200, "", "text/plain"});

    // The '&' and '=' inside the key and value must be escaped, or the receiver would split the
    // pair in the wrong places: "a&b" becomes "a%26b" and "1=2" becomes "1%3D2". Letters outside
    // ASCII go out as their UTF-8 bytes, and a space as "%20" and not "+".
    auto form = HttpRequest::PostForm(server.Url("/form"), {{"user", "Nguyễn Văn A"}, {"a&b", "1=2"}});
    auto json = HttpRequest::PostJson(server.Url("/json"), R"({"Timestamp":"t","Message":"m"})");
    // Has zero bytes in the middle and at the end, so a body whose length was measured as a C
    // string would arrive cut after two bytes.
    const std::vector<std::uint8_t> raw{0x78, 0x9C, 0x00, 0xFF, '&', 0x00};
    auto bytes = HttpRequest::PostBytes(server.Url("/raw"), raw, "application/octet-stream");
    // All three are sent before the first poll, so they are in progress together, and polling for
    // one also moves the others forward.
    HttpClient::Instance().Send(form);
    HttpClient::Instance().Send(json);
    HttpClient::Instance().Send(bytes);
    ASSERT_TRUE(PollUntilDone(*form));
    ASSERT_TRUE(PollUntilDone(*json));
    ASSERT_TRUE(PollUntilDone(*bytes));
    EXPECT_EQ(bytes->ResponseCode(), 200);

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Requests in progress together may reach the server in any order; sorting by path gives the
    // checks below fixed positions.
    std::sort(requests.begin(), requests.end(), [](auto& a, auto& b) { return a.Path < b.Path; });
    EXPECT_EQ(requests[0].Path, "/form");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].Body, "user=Nguy%E1%BB%85n%20V%C4%83n%20A&a%26b=1%3D2");
    EXPECT_EQ(requests[1].Path, "/json");
    EXPECT_EQ(requests[1].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[1].Body, R"({"Timestamp":"t","Message":"m"})");
    // A repeated header would arrive comma-joined: exactly one content type, and every byte of the body.
    EXPECT_EQ(requests[2].Path, "/raw");
    EXPECT_EQ(requests[2].Header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(requests[2].Body, std::string(raw.begin(), raw.end()));
}

TEST(HttpClient, DownloadStreamsIntoSinkAndReportsACutBody)
{
    LoopbackHttpServer server;
    const std::string body(100000, 'x');
    server.Route("GET", "/whole", {200, body});
    // Same body as the whole route, but broken off after 30000 of its 100000 bytes. The status
    // line has arrived by then, so the request ends with code 200 and a transport error at once.
    CannedResponse cut{200, body};
    cut.CutAfter = 30000;
    server.Route("GET", "/cut", cut);

    auto wholeSink = std::make_shared<RecordingSink>();
    auto whole = HttpRequest::Download(server.Url("/whole"), wholeSink);
    HttpClient::Instance().Send(whole);
    ASSERT_TRUE(PollUntilDone(*whole));
    EXPECT_EQ(whole->ResponseCode(), 200);
    EXPECT_FALSE(whole->HasTransportError()) << whole->Error();
    EXPECT_EQ(wholeSink->Length, body.size());
    EXPECT_EQ(wholeSink->Data, body);
    EXPECT_TRUE(whole->ResponseBody().empty()) << "a sink's body is not kept in memory";
    EXPECT_FLOAT_EQ(whole->DownloadProgress(), 1.0f);
    EXPECT_EQ(wholeSink->Completions, 1);

    auto cutSink = std::make_shared<RecordingSink>();
    auto partial = HttpRequest::Download(server.Url("/cut"), cutSink);
    HttpClient::Instance().Send(partial);
    ASSERT_TRUE(PollUntilDone(*partial));
    EXPECT_EQ(partial->ResponseCode(), 200);
    EXPECT_TRUE(partial->HasTransportError());
    EXPECT_LT(cutSink->Data.size(), body.size());
    EXPECT_LT(partial->DownloadProgress(), 1.0f);
    // The sink hears the end of a failed transfer too, exactly once, so completion alone does not
    // tell it that the body is whole.
    EXPECT_EQ(cutSink->Completions, 1);
}

TEST(HttpClient, TransportFailuresAndForeignSchemesGiveAnError)
{
    int port = 0;
    {
        // The server lives only in this block. Once it is destroyed its port has no listener,
        // which gives an address that should refuse the connection.
        LoopbackHttpServer closed;
        port = closed.Port();
    }
    // Covers a closed port, a scheme other than HTTP and a file that does not exist; each must end
    // as a finished request with an error and not stay pending.
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(port) + "/x", std::string("ftp://127.0.0.1/x"),
                                   std::string("file:///no/such/file/anywhere.bin")})
    {
        auto request = HttpRequest::Get(url);
        HttpClient::Instance().Send(request);
        ASSERT_TRUE(PollUntilDone(*request)) << url;
        EXPECT_TRUE(request->HasTransportError()) << url;
    }
}

TEST(HttpClient, BlockingSendAndFileAddresses)
{
    LoopbackHttpServer server;
    server.Route("GET", "/b", {200, "blocking"});
    auto request = HttpRequest::Get(server.Url("/b"));
    bool called = false;
    request->SetCompleted([&](HttpRequest&) { called = true; });
    // No poll follows, so both the finished state and the callback must come from this call alone.
    HttpClient::Instance().SendBlocking(request);
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(called);
    EXPECT_EQ(Text(request->ResponseBody()), "blocking");

    // Linux reports a size of 0 for files under /proc though reading them gives data, so the body
    // must come from reading to the end and not from the reported size.
    auto file = HttpRequest::Get("file:///proc/self/cmdline");
    HttpClient::Instance().SendBlocking(file);
    EXPECT_FALSE(file->HasTransportError()) << file->Error();
    EXPECT_FALSE(file->ResponseBody().empty());
}

TEST(HttpClient, AbortEndsTheRequestWithAnError)
{
    LoopbackHttpServer server;
    CannedResponse held{200, "late"};
    held.Hold = true;
    server.Route("GET", "/held", held);
    auto request = HttpRequest::Get(server.Url("/held"));
    HttpClient::Instance().Send(request);
    // Waits until the server really holds the request, for at most 500 rounds of 5 ms, so the
    // abort hits a transfer in progress and not one that has yet to connect.
    for (int i = 0; i < 500 && server.HeldCount() == 0; ++i)
    {
        HttpClient::Instance().Poll(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(server.HeldCount(), 1u);
    HttpClient::Instance().Abort(request);
    // Checked without another poll: Abort itself must finish the request and take it off the
    // client's active list.
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->HasTransportError());
    EXPECT_EQ(HttpClient::Instance().ActiveCount(), 0u);
    server.ReleaseHeld();
}

TEST(HttpClient, HttpsRefusesAPeerItCannotVerify)
{
    LoopbackHttpServer server(true);
    server.Route("GET", "/secret", {200, "should not arrive"});
    // Both a GET and a POST are tried, since a POST would also give away its body if it were sent
    // before the peer was verified.
    for (auto request :
         {HttpRequest::Get(server.Url("/secret")), HttpRequest::PostJson(server.Url("/secret"), R"({"Message":"x"})")})
    {
        HttpClient::Instance().Send(request);
        ASSERT_TRUE(PollUntilDone(*request));
        EXPECT_TRUE(request->HasTransportError());
        EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
        EXPECT_TRUE(request->ResponseBody().empty());
    }
    auto blocking = HttpRequest::Get(server.Url("/secret"));
    HttpClient::Instance().SendBlocking(blocking);
    EXPECT_TRUE(blocking->HasTransportError());
    // Verification fails during the TLS handshake, before any HTTP data is sent, so the server
    // must have counted no request from any of the three attempts.
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(HttpClient, OperationEndsWithTheRequest)
{
    LoopbackHttpServer server;
    server.Route("GET", "/op", {200, "done"});
    auto request = HttpRequest::Get(server.Url("/op"));
    std::vector<std::string> order;
    request->SetCompleted([&](HttpRequest&) { order.push_back("request"); });
    auto operation = Brannock::Engine::Http::HttpOperation::Start(request);
    // Added after Start and still in time, because completion is reported only by a later poll.
    operation->Completed.Add([&](Stage::AsyncOperation&) { order.push_back("operation"); });
    EXPECT_FALSE(operation->IsDone());
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_TRUE(operation->IsDone());
    // The request's own callback runs before the operation's, so listeners of the operation find
    // the work of that callback already done.
    EXPECT_EQ(order, (std::vector<std::string>{"request", "operation"}));
    EXPECT_EQ(Text(operation->Request()->ResponseBody()), "done");
}
