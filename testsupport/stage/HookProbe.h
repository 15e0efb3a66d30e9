#pragma once

#include "stage/core/World.h"
#include "stage/scene/Component.h"
#include "stage/time/Time.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Stage::Testing
{
// Where HookProbe components write "frame hook object" lines ("2 Start A"). One log is active at a
// time: construct it in the test, it detaches itself on destruction.
class HookLog
{
public:
    HookLog() { Active() = this; }
    ~HookLog()
    {
        if (Active() == this)
        {
            Active() = nullptr;
        }
    }
    HookLog(const HookLog&) = delete;
    HookLog& operator=(const HookLog&) = delete;

    static HookLog*& Active()
    {
        static HookLog* s_Active = nullptr;
        return s_Active;
    }

    void Add(const std::string& hook, const std::string& object)
    {
        Lines.push_back(std::to_string(Time::FrameCount()) + " " + hook + " " + object);
    }
    // Lines whose hook is one of `hooks` (all when empty), in order.
    std::vector<std::string> Only(const std::vector<std::string>& hooks) const;
    void Clear() { Lines.clear(); }

    std::vector<std::string> Lines;
};

// A component that logs each of its hooks to the active HookLog and then runs the action set for
// that hook ("Awake" actions can be set for the next probe created with `NextAwake`).
class HookProbe : public Component
{
public:
    static constexpr FrameHooks WantedHooks = FrameHooks::UpdateAndLateUpdate;
    using Action = std::function<void(HookProbe&)>;

    static Action& NextAwake()
    {
        static Action s_Action;
        return s_Action;
    }

    void Awake() override
    {
        if (NextAwake())
        {
            Actions["Awake"] = std::exchange(NextAwake(), nullptr);
        }
        Hook("Awake");
    }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void Update() override { Hook("Update"); }
    void LateUpdate() override { Hook("LateUpdate"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }
    void OnApplicationQuit() override { Hook("OnApplicationQuit"); }

    std::map<std::string, Action> Actions;
    std::string Label;

private:
    void Hook(const std::string& hook)
    {
        if (HookLog* log = HookLog::Active())
        {
            log->Add(hook, Label.empty() ? Name() : Label);
        }
        auto it = Actions.find(hook);
        if (it != Actions.end() && it->second)
        {
            Action action = it->second;
            action(*this);
        }
    }
};

inline std::vector<std::string> HookLog::Only(const std::vector<std::string>& hooks) const
{
    if (hooks.empty())
    {
        return Lines;
    }
    std::vector<std::string> out;
    for (const std::string& line : Lines)
    {
        const std::size_t first = line.find(' ');
        const std::size_t second = line.find(' ', first + 1);
        const std::string hook = line.substr(first + 1, second - first - 1);
        for (const std::string& wanted : hooks)
        {
            if (hook == wanted)
            {
                out.push_back(line);
                break;
            }
        }
    }
    return out;
}
} // namespace Stage::Testing
