/*
 * Keeps one account name and password between runs as encrypted XML. SaveData builds the element,
 * encrypts it and writes the file; ReadData reverses these steps and removes the file. Both use
 * the pass phrase held in the client state, so it must be the same at saving and at reading.
 */
#include "net/account/LoadSavedAccountInfo.h"

#include "foundation/crypto/BKCrypto.h"
#include "foundation/io/FileUtils.h"
#include "foundation/runtime/ClientState.h"
#include "stage/app/Application.h"
#include "stage/scene/Scene.h"

#include <pugixml.hpp>

#include <filesystem>
#include <sstream>

namespace Brannock::Engine::Network
{

using Utilities::BKCrypto;
using Utilities::FileUtils;

namespace
{

struct PassPhraseStore
{
    std::string PassPhrase = LoadSavedAccountInfo::DefaultPassPhrase;
};

std::string& StoredPassPhrase()
{
    return Utilities::ClientState::Store<PassPhraseStore>().PassPhrase;
}

} // namespace

const std::string& LoadSavedAccountInfo::PassPhrase()
{
    return StoredPassPhrase();
}

void LoadSavedAccountInfo::SetPassPhrase(std::string passPhrase)
{
    StoredPassPhrase() = std::move(passPhrase);
}

std::string LoadSavedAccountInfo::FilePath()
{
    return Stage::Application::PersistentDataPath() + "/" + AccountInfoFile;
}

void LoadSavedAccountInfo::ReadData()
{
    // Cleared first, so that an early return leaves no values from a former read.
    m_Username.reset();
    m_Password.reset();
    try
    {
        const std::string path = FilePath();
        // With the error code, a path that cannot be examined counts as no file instead of
        // throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
        {
            return;
        }
        const auto text = FileUtils::ReadAllText(path);
        // Deleted before the text is checked or decrypted, so a damaged file is not tried again at
        // the next start.
        FileUtils::Delete(path);
        if (!text)
        {
            return;
        }
        const std::string xml = BKCrypto::StringCrypto::Decrypt(*text, PassPhrase());
        pugi::xml_document document;
        if (!document.load_string(xml.c_str()))
        {
            return;
        }
        const pugi::xml_node element = document.child("AccountInfo");
        const pugi::xml_attribute account = element.attribute("Account");
        const pugi::xml_attribute password = element.attribute("Password");
        // Both attributes must exist, but either may be empty; an empty one gives an empty string,
        // not null.
        if (!account || !password)
        {
            return;
        }
        m_Username = account.value();
        m_Password = password.value();
    }
    catch (...)
    {
        m_Username.reset();
        m_Password.reset();
    }
}

void LoadSavedAccountInfo::SaveData(const std::string& account, const std::string& password)
{
    // Set outside the try block because the handler needs the path to delete the file.
    const std::string path = FilePath();
    try
    {
        pugi::xml_document document;
        pugi::xml_node element = document.append_child("AccountInfo");
        element.append_attribute("Account").set_value(account.c_str());
        element.append_attribute("Password").set_value(password.c_str());
        std::ostringstream out;
        element.print(out, "", pugi::format_raw);
        const std::string encrypted = BKCrypto::StringCrypto::Encrypt(out.str(), PassPhrase());
        if (!FileUtils::WriteAllText(path, encrypted))
        {
            FileUtils::Delete(path);
        }
    }
    catch (...)
    {
        FileUtils::Delete(path);
    }
}

// Destroys the whole scene object, including its other components.
void LoadSavedAccountInfo::Destroy()
{
    Stage::Destroy(GetSceneObject());
}

} // namespace Brannock::Engine::Network
