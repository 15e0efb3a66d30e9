/*
 * Runs a small HTTP or HTTPS server on the loopback address for tests. The constructor binds a
 * port and starts a thread that accepts connections; a routed request goes through Impl::Handle,
 * which records it, looks up its canned reply and sends the body whole, cut short, or in two parts
 * with a hold between. Server threads and test threads share the routes, recorded requests and
 * counters under one mutex, and one condition variable wakes both waiting tests and held replies.
 * The destructor must wake held replies before it joins the thread.
 */
#include "testsupport/http/LoopbackHttpServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>

namespace TestSupport
{

namespace
{

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A self-signed certificate for 127.0.0.1 with its key, made in memory.
struct SelfSigned
{
    EVP_PKEY* Key = nullptr;
    X509* Certificate = nullptr;

    SelfSigned()
    {
        Key = EVP_EC_gen("P-256");
        Certificate = X509_new();
        // X.509 counts versions from zero, so 2 means version 3.
        X509_set_version(Certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(Certificate), 1);
        // Valid from an hour before now until an hour after, so a server that runs longer presents
        // an expired certificate.
        X509_gmtime_adj(X509_getm_notBefore(Certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(Certificate), 3600);
        X509_set_pubkey(Certificate, Key);
        X509_NAME* name = X509_get_subject_name(Certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // The issuer is the subject itself. The signature covers the fields set above, so signing
        // comes last.
        X509_set_issuer_name(Certificate, name);
        X509_sign(Certificate, Key, EVP_sha256());
    }
    ~SelfSigned()
    {
        X509_free(Certificate);
        EVP_PKEY_free(Key);
    }
    // A copy would free the same two handles a second time.
    SelfSigned(const SelfSigned&) = delete;
    SelfSigned& operator=(const SelfSigned&) = delete;
};

} // namespace

std::string RecordedRequest::Header(const std::string& name) const
{
    // Handle stores names through the same Lower, so the caller's casing doesn't matter. A missing
    // header and an empty one both give an empty string; look in Headers to tell them apart.
    auto found = Headers.find(Lower(name));
    return found == Headers.end() ? std::string() : found->second;
}

struct LoopbackHttpServer::Impl
{
    explicit Impl(bool tls)
    {
        if (tls)
        {
            Certificate = std::make_unique<SelfSigned>();
            Server = std::make_unique<httplib::SSLServer>(Certificate->Certificate, Certificate->Key);
        }
        else
        {
            Server = std::make_unique<httplib::Server>();
        }
    }

    // Declared before Server so that it is destroyed after it; stays null without TLS.
    std::unique_ptr<SelfSigned> Certificate;
    std::unique_ptr<httplib::Server> Server;
    mutable std::mutex Mutex;
    mutable std::condition_variable Changed;
    std::map<std::pair<std::string, std::string>, CannedResponse> Routes;
    std::vector<RecordedRequest> Requests;
    std::size_t Current = 0;
    std::size_t Max = 0;
    std::size_t Held = 0;
    std::size_t ReleaseGeneration = 0;
    bool Stopping = false;

    void Handle(const httplib::Request& request, httplib::Response& response)
    {
        CannedResponse canned;
        bool found = false;
        {
            std::unique_lock lock(Mutex);
            RecordedRequest recorded{request.method, request.path, request.body, {}};
            for (const auto& [name, value] : request.headers)
            {
                // A repeated header is kept as one comma-joined value, so tests can see the repetition.
                auto& kept = recorded.Headers[Lower(name)];
                kept = kept.empty() ? value : kept + ", " + value;
            }
            Requests.push_back(std::move(recorded));
            ++Current;
            // Current covers only this locked block, and the mutex is given up only inside
            // WaitWhileHeld. Max therefore rises above 1 only when a request arrives while replies
            // with Hold are waiting.
            Max = std::max(Max, Current);
            auto route = Routes.find({request.method, request.path});
            if (route != Routes.end())
            {
                // Copied, so the reply can be built without the lock, and a Route() call made
                // during a hold doesn't change it.
                canned = route->second;
                found = true;
            }
            Changed.notify_all();
            if (found && canned.Hold)
            {
                WaitWhileHeld(lock);
            }
            --Current;
        }
        if (!found)
        {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        response.status = canned.Status;
        const std::size_t size = canned.Body.size();
        // Both limits default to the largest size_t, so an ordinary reply takes this path, as does
        // an empty body whatever its limits.
        if (canned.CutAfter >= size && canned.PauseAfter >= size)
        {
            response.set_content(canned.Body, canned.ContentType.c_str());
            return;
        }
        // The provider runs after Handle has returned and canned is gone, so it shares ownership
        // of the body.
        auto body = std::make_shared<std::string>(canned.Body);
        const std::size_t end = std::min(canned.CutAfter, size);
        const std::size_t pause = canned.PauseAfter;
        response.set_content_provider(size, canned.ContentType.c_str(),
                                      [this, body, end, pause](size_t offset, size_t, httplib::DataSink& sink)
                                      {
                                          // With a 10-byte body, PauseAfter 4 and CutAfter 7, the
                                          // calls send bytes 0 to 3, hold, send bytes 4 to 6, then
                                          // return false at offset 7. A pause at or past the cut
                                          // is ignored.
                                          if (offset < pause && pause < end)
                                          {
                                              sink.write(body->data() + offset, pause - offset);
                                              return true;
                                          }
                                          if (offset == pause && pause < end)
                                          {
                                              // Handle's lock was released long before this call,
                                              // so taking the mutex again can't deadlock.
                                              std::unique_lock lock(Mutex);
                                              WaitWhileHeld(lock);
                                          }
                                          if (offset < end)
                                          {
                                              sink.write(body->data() + offset, end - offset);
                                              return true;
                                          }
                                          // Stop short of the announced length: the connection closes mid-body.
                                          return false;
                                      });
    }

    // Counts as held until ReleaseHeld() or the server stops (bounded).
    void WaitWhileHeld(std::unique_lock<std::mutex>& lock)
    {
        ++Held;
        Changed.notify_all();
        // Read under the lock, so a release can't slip in unseen. A reply held at generation 2
        // leaves when ReleaseHeld() makes it 3; one held after that waits for 4, with no flag to
        // reset.
        const std::size_t generation = ReleaseGeneration;
        Changed.wait_for(lock, std::chrono::seconds(30), [&] { return Stopping || ReleaseGeneration != generation; });
        --Held;
    }
};

LoopbackHttpServer::LoopbackHttpServer(bool tls) : m_Impl(std::make_unique<Impl>(tls)), m_Tls(tls)
{
    auto handler = [this](const httplib::Request& request, httplib::Response& response)
    { m_Impl->Handle(request, response); };
    m_Impl->Server->Get(".*", handler);
    m_Impl->Server->Post(".*", handler);
    m_Impl->Server->Put(".*", handler);
    m_Impl->Server->Delete(".*", handler);
    // One request per connection, so stopping never waits out a kept-alive connection.
    m_Impl->Server->set_keep_alive_max_count(1);
    // Binding happens before the thread starts, so Url() has its port as soon as the constructor
    // returns.
    m_Port = m_Impl->Server->bind_to_any_port("127.0.0.1");
    m_Thread = std::thread([this] { m_Impl->Server->listen_after_bind(); });
    // stop() is only heard once the accept loop runs, so wait (bounded) for it to start.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_Impl->Server->is_running() && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::yield();
    }
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    {
        std::lock_guard lock(m_Impl->Mutex);
        // Set under the mutex so that a reply about to wait can't miss it. Without it, the join
        // below could last until the 30-second hold limit runs out.
        m_Impl->Stopping = true;
    }
    m_Impl->Changed.notify_all();
    m_Impl->Server->stop();
    if (m_Thread.joinable())
    {
        m_Thread.join();
    }
}

std::string LoopbackHttpServer::Url(const std::string& path) const
{
    // The path is appended as it stands, so it needs its leading slash.
    return (m_Tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(m_Port) + path;
}

void LoopbackHttpServer::Route(const std::string& method, const std::string& path, CannedResponse response)
{
    std::lock_guard lock(m_Impl->Mutex);
    // A second call for the same method and path replaces the earlier reply. Handle matches both
    // exactly.
    m_Impl->Routes[{method, path}] = std::move(response);
}

std::vector<RecordedRequest> LoopbackHttpServer::Requests() const
{
    std::lock_guard lock(m_Impl->Mutex);
    return m_Impl->Requests;
}

std::size_t LoopbackHttpServer::RequestCount() const
{
    std::lock_guard lock(m_Impl->Mutex);
    return m_Impl->Requests.size();
}

bool LoopbackHttpServer::WaitForRequests(std::size_t count, std::chrono::milliseconds cap) const
{
    std::unique_lock lock(m_Impl->Mutex);
    // Handle records a request before it answers, so true doesn't mean that the client has its
    // reply yet.
    return m_Impl->Changed.wait_for(lock, cap, [&] { return m_Impl->Requests.size() >= count; });
}

std::size_t LoopbackHttpServer::MaxConcurrent() const
{
    std::lock_guard lock(m_Impl->Mutex);
    return m_Impl->Max;
}

std::size_t LoopbackHttpServer::HeldCount() const
{
    std::lock_guard lock(m_Impl->Mutex);
    // A released reply is counted until its thread gets the mutex back, so the number may not drop
    // at once after ReleaseHeld().
    return m_Impl->Held;
}

bool LoopbackHttpServer::WaitForHeld(std::size_t count, std::chrono::milliseconds cap) const
{
    std::unique_lock lock(m_Impl->Mutex);
    return m_Impl->Changed.wait_for(lock, cap, [&] { return m_Impl->Held >= count; });
}

void LoopbackHttpServer::ReleaseHeld()
{
    {
        std::lock_guard lock(m_Impl->Mutex);
        ++m_Impl->ReleaseGeneration;
    }
    m_Impl->Changed.notify_all();
}

} // namespace TestSupport
