/*
 * Runs each HTTP request as a component on its own scene object. HttpGet and HttpPost pack their
 * arguments into an HttpInfo and pass it to StartHttp, which builds and sends the request. Finish
 * is then reached either from the completion handler, with the request, or from Update, with null
 * after the time-out. m_Finished lets only the first of them through, so the callback runs at most
 * once.
 */
#include "net/sdk/SimpleHttpTask.h"

#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "foundation/http/HttpClient.h"
#include "foundation/http/HttpRequest.h"
#include "foundation/runtime/BKDebug.h"
#include "stage/app/Device.h"
#include "stage/scene/Scene.h"
#include "stage/time/Time.h"

namespace Brannock::Engine::Network::SDK
{

using Http::HttpClient;
using Http::HttpRequest;

namespace
{

// Keeps a device field from being sent empty; both an absent and an empty token end up as the
// placeholder.
std::string OrMissing(const std::string& value)
{
    return value.empty() ? std::string(SimpleHttpTask::MissingValue) : value;
}

} // namespace

SimpleHttpTask& SimpleHttpTask::NewInstance()
{
    auto& object = Stage::Scene::CreateObject("SimpleHttpTask");
    Stage::Scene::DontDestroyOnLoad(object);
    return object.AddComponent<SimpleHttpTask>();
}

void SimpleHttpTask::HttpGet(const std::string& url, std::optional<FormFields> formData,
                             std::optional<std::vector<std::uint8_t>> byteData, HttpCallback callback, float timeOut)
{
    HttpInfo info;
    info.URL = url;
    info.Type = "GET";
    info.TimeOut = timeOut;
    info.FormData = std::move(formData);
    info.ByteData = std::move(byteData);
    info.Callback = std::move(callback);
    NewInstance().StartHttp(std::move(info));
}

void SimpleHttpTask::HttpPost(const std::string& url, std::optional<FormFields> formData,
                              std::optional<std::vector<std::uint8_t>> byteData, HttpCallback callback, float timeOut)
{
    // Device fields go only into a form; a post of bytes alone carries none.
    if (formData)
    {
        AddDeviceFields(*formData);
    }
    HttpInfo info;
    info.URL = url;
    info.Type = "POST";
    info.TimeOut = timeOut;
    info.FormData = std::move(formData);
    info.ByteData = std::move(byteData);
    info.Callback = std::move(callback);
    NewInstance().StartHttp(std::move(info));
}

void SimpleHttpTask::AddDeviceFields(FormFields& fields)
{
    const auto& token = Logic::SessionData::TokenFireBase();
    fields.emplace_back("DeviceUniqueIdentifier", OrMissing(Logic::Global::DeviceUniqueID()));
    fields.emplace_back("DeviceModel", OrMissing(Stage::Device::Model()));
    fields.emplace_back("DeviceName", OrMissing(Stage::Device::Name()));
    fields.emplace_back("OperatingSystem", OrMissing(Stage::Device::OperatingSystem()));
    fields.emplace_back("DeviceToken", OrMissing(token.value_or(std::string())));
}

// Works byte by byte, so a UTF-8 letter becomes several escapes: "á" (C3 A1) gives "%C3%A1", and a
// space gives "%20", not "+".
std::string SimpleHttpTask::PercentEncode(const std::string& text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text)
    {
        // Where char is signed, bytes from 0x80 up are negative, and the shift below would index
        // outside Hex.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~')
        {
            out += static_cast<char>(c);
        }
        else
        {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0x0F];
        }
    }
    return out;
}

std::string SimpleHttpTask::BuildGetUrl(const std::string& url, const FormFields& fields)
{
    if (fields.empty())
    {
        return url;
    }
    std::string result = url;
    // For "/list?x=1" and the field k = "a b" this is false, which gives "/list?x=1&k=a%20b".
    bool first = url.find('?') == std::string::npos;
    for (const auto& [key, value] : fields)
    {
        result += first ? '?' : '&';
        first = false;
        result += PercentEncode(key) + "=" + PercentEncode(value);
    }
    return result;
}

void SimpleHttpTask::StartHttp(HttpInfo info)
{
    m_CurrentHttpInfo = std::move(info);
    // info has been moved from, so everything below reads the stored copy.
    const auto& current = m_CurrentHttpInfo;
    if (current.Type == "POST")
    {
        if (current.ByteData)
        {
            // Raw bytes go as an octet stream; they win over a form.
            m_CurrentRequest = HttpRequest::PostBytes(current.URL, *current.ByteData, "application/octet-stream");
        }
        else
        {
            // With neither bytes nor a form, an empty form is posted.
            m_CurrentRequest = HttpRequest::PostForm(current.URL, current.FormData.value_or(FormFields{}));
        }
    }
    else
    {
        // Any Type other than "POST" lands here as a GET.
        m_CurrentRequest = HttpRequest::Get(BuildGetUrl(current.URL, current.FormData.value_or(FormFields{})));
    }
    m_CurrentTime = 0.0f;
    m_Finished = false;
    // The scene object can be destroyed before the reply comes, so the handler looks the task up
    // through a Ref and does nothing if it is gone.
    Stage::Ref<SimpleHttpTask> self(this);
    m_CurrentRequest->SetCompleted(
        [self](HttpRequest& request)
        {
            if (SimpleHttpTask* task = self.Get(); task != nullptr && !task->m_Finished)
            {
                task->Finish(&request);
            }
        });
    HttpClient::Instance().Send(m_CurrentRequest);
}

void SimpleHttpTask::Finish(const HttpRequest* request)
{
    // Set before the abort and the destruction below, so that neither the completion handler nor
    // OnDestroy acts a second time.
    m_Finished = true;
    auto callback = std::move(m_CurrentHttpInfo.Callback);
    // Holds the request past the reset below, so the pointer given to the callback stays valid
    // while it runs.
    const auto keep = m_CurrentRequest;
    m_CurrentHttpInfo = HttpInfo{};
    m_CurrentTime = -1.0f;
    if (request == nullptr && keep)
    {
        HttpClient::Instance().Abort(keep);
    }
    m_CurrentRequest.reset();
    // From here on only locals are used, which is why the callback was moved out of the member
    // first.
    Stage::Destroy(GetSceneObject());
    if (callback)
    {
        try
        {
            callback(request);
        }
        catch (const std::exception& e)
        {
            Utilities::BKDebug::LogException(e);
        }
    }
}

void SimpleHttpTask::Update()
{
    if (m_Finished || !m_CurrentRequest || m_CurrentTime < 0.0f)
    {
        return;
    }
    m_CurrentTime += Stage::Time::DeltaTime();
    // With the default 10 seconds and frames of 0.5 seconds, the 20th update ends the request.
    if (m_CurrentTime >= m_CurrentHttpInfo.TimeOut)
    {
        Finish(nullptr);
    }
}

// Handles a task destroyed from outside while its request is running: the request is aborted and
// the callback is never called.
void SimpleHttpTask::OnDestroy()
{
    if (!m_Finished && m_CurrentRequest)
    {
        m_Finished = true;
        HttpClient::Instance().Abort(m_CurrentRequest);
        m_CurrentRequest.reset();
    }
}

} // namespace Brannock::Engine::Network::SDK
