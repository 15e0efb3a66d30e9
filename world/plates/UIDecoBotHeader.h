#pragma once

#include "world/plates/UIHeader.h"
#include <memory>

namespace Brannock::Game::Components
{

// The plate of a deco bot: name, title, chat bubble and the stall sign that names its stall.
class UIDecoBotHeader : public UIHeader
{
public:
    void SetTitle(const std::string& title) { SetTitleText("UIText_Title", title); }
    void SetStallName(const std::string& stallName);
    [[nodiscard]] const std::string& StallName() const { return m_StallName; }
    [[nodiscard]] std::shared_ptr<Objects::GSprite> Owner() const { return m_Owner.lock(); }
    // The stall sign's owner too (a tap on the sign selects it).
    void SetOwner(const std::shared_ptr<Objects::GSprite>& owner);

    static void RegisterType();

protected:
    void OnCreate() override;
    [[nodiscard]] bool HasSettingsCheck() const override { return true; }
    void SettingsPass() override;

private:
    std::string m_StallName;
    std::weak_ptr<Objects::GSprite> m_Owner;
};

} // namespace Brannock::Game::Components
