#pragma once

#include "stage/scene/Component.h"

#include <optional>
#include <string>

namespace Brannock::Engine::Network
{

// The remembered account of the login screen: one encrypted file in the persistent data folder, offered
// once (reading deletes it) and written again after the next log-in with "save" ticked.
class LoadSavedAccountInfo : public Stage::Component
{
public:
    static constexpr const char* AccountInfoFile = "SavedData.dat";
    // The built-in value of the file's pass phrase (a deployment setting).
    static constexpr const char* DefaultPassPhrase = "brannock_saved_logins";

    [[nodiscard]] static const std::string& PassPhrase();
    static void SetPassPhrase(std::string passPhrase);

    [[nodiscard]] const std::optional<std::string>& Username() const { return m_Username; }
    [[nodiscard]] const std::optional<std::string>& Password() const { return m_Password; }

    // Takes the values from the file and deletes it; both stay null when there is none or it does not read.
    void ReadData();
    // Replaces the file; a failure leaves no file.
    void SaveData(const std::string& account, const std::string& password);
    void Destroy();

    // "{persistent}/SavedData.dat".
    [[nodiscard]] static std::string FilePath();

private:
    std::optional<std::string> m_Username;
    std::optional<std::string> m_Password;
};

} // namespace Brannock::Engine::Network
