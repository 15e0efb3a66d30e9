#pragma once

#include "world/plates/UIHeader.h"

namespace Brannock::Game::Components
{

// The plate of a walking NPC: name, title and chat bubble.
class UIMovingNPCHeader : public UIHeader
{
public:
    void SetTitle(const std::string& title) { SetTitleText("UIText_Title", title); }

    static void RegisterType();

protected:
    void OnCreate() override;
    [[nodiscard]] bool HasSettingsCheck() const override { return true; }
    void SettingsPass() override { StandardPass({"UIText_Title"}); }
    [[nodiscard]] Stage::RectTransform* OffsetTarget() const override { return LayoutBox(); }
};

} // namespace Brannock::Game::Components
