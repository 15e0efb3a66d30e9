#pragma once

#include "stage/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Brannock::Engine::Http
{
class HttpRequest;
}

namespace Brannock::Engine::Network::SDK
{

// One HTTP request on its own scene object that survives scene changes: sends it, calls back once when
// it finishes (with the request) or when its time-out passes first (with nothing), then goes away.
class SimpleHttpTask : public Stage::Component
{
public:
    // Fields in their order.
    using FormFields = std::vector<std::pair<std::string, std::string>>;
    // The finished request, or null after a time-out.
    using HttpCallback = std::function<void(const Http::HttpRequest* request)>;
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;
    static constexpr float DefaultTimeOut = 10.0f;
    // Sent for a device field whose value is missing.
    static constexpr const char* MissingValue = "NONE";

    struct HttpInfo
    {
        std::string URL;
        std::string Type = "GET";
        // Seconds.
        float TimeOut = DefaultTimeOut;
        std::optional<FormFields> FormData;
        std::optional<std::vector<std::uint8_t>> ByteData;
        HttpCallback Callback;
    };

    static SimpleHttpTask& NewInstance();
    // A GET of the address with the form fields as a percent-encoded query; the bytes are not used.
    static void HttpGet(const std::string& url, std::optional<FormFields> formData,
                        std::optional<std::vector<std::uint8_t>> byteData, HttpCallback callback,
                        float timeOut = DefaultTimeOut);
    // A POST of the form (the device fields added after the caller's) or, without a form, of the bytes.
    static void HttpPost(const std::string& url, std::optional<FormFields> formData,
                         std::optional<std::vector<std::uint8_t>> byteData, HttpCallback callback,
                         float timeOut = DefaultTimeOut);

    // The address followed by the query: "?" first, "&" when the address already has a query.
    [[nodiscard]] static std::string BuildGetUrl(const std::string& url, const FormFields& fields);
    [[nodiscard]] static std::string PercentEncode(const std::string& text);
    // The five device fields, appended in their fixed order.
    static void AddDeviceFields(FormFields& fields);

    void StartHttp(HttpInfo info);
    // Seconds since the request started; -1 when none is running.
    [[nodiscard]] float CurrentTime() const { return m_CurrentTime; }

    void Update() override;
    void OnDestroy() override;

private:
    void Finish(const Http::HttpRequest* request);

    std::shared_ptr<Http::HttpRequest> m_CurrentRequest;
    HttpInfo m_CurrentHttpInfo;
    float m_CurrentTime = -1.0f;
    bool m_Finished = false;
};

} // namespace Brannock::Engine::Network::SDK
