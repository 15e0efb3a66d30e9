#pragma once

#include "world/plates/UIHeader.h"

namespace Brannock::Game::Components
{

// The plate of a fixed NPC: name, title, the task-state icon and chat bubble.
class UINPCHeader : public UIHeader
{
public:
    // The task states of an NPC toward the leader.
    enum class NPCTaskState : std::int32_t
    {
        None = 0,
        AssignTask = 1,
        ReturnTask = 2,
        Both = 3,
    };
    struct TaskStateSprite
    {
        NPCTaskState State = NPCTaskState::None;
        std::string Sprite;
    };
    static constexpr std::string_view TaskStateIcon = "UISprite_TaskState";

    void SetTitle(const std::string& title) { SetTitleText("UIText_Title", title); }
    [[nodiscard]] NPCTaskState TaskState() const { return m_TaskState; }
    void SetTaskState(NPCTaskState state);
    // The sprite the task icon shows.
    [[nodiscard]] std::string TaskSprite() const;

    void Deserialize(const Stage::FieldReader& reader);

    void CloneFrom(const UINPCHeader& original, Stage::CloneContext& context);
    static void RegisterType();

protected:
    void OnCreate() override;
    [[nodiscard]] bool HasSettingsCheck() const override { return true; }
    void SettingsPass() override { StandardPass({"UIText_Title"}); }
    [[nodiscard]] Stage::RectTransform* OffsetTarget() const override { return LayoutBox(); }

private:
    std::vector<TaskStateSprite> m_TaskStateSprites;
    NPCTaskState m_TaskState = NPCTaskState::None;
};

} // namespace Brannock::Game::Components
