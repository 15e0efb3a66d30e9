#pragma once

#include "script/coroutine/LuaCoroutine.h"
#include "stage/routine/Routine.h"
#include "stage/routine/RoutineHandle.h"
#include "stage/scene/Component.h"

#include <map>
#include <memory>
#include <utility>

namespace Brannock::LuaSystem
{
// Runs the screens' script coroutines, one engine routine each, on this start-scene component. A
// stopped coroutine is never resumed again.
class LuaCoroutineExecutor : public Stage::Component
{
public:
    [[nodiscard]] static LuaCoroutineExecutor* Instance() { return s_Instance; }

    // Starts the coroutine's routine, which runs up to the first yield inside this call, and records it
    // unless it has already ended.
    void Add(const std::shared_ptr<LuaCoroutine>& coroutine);
    // Stops and forgets the recorded coroutine. A handle whose id now names another coroutine (its own
    // ended and the id was handed out again) is left alone, as is one that is not recorded.
    void Remove(const std::shared_ptr<LuaCoroutine>& coroutine);
    // Removes every recorded coroutine of the screen.
    void RemoveAll(int scriptID);
    [[nodiscard]] bool IsRecorded(const std::shared_ptr<LuaCoroutine>& coroutine) const;
    [[nodiscard]] std::size_t Count() const { return m_Coroutines.size(); }

    // Registers the component type under its name, for the start scene.
    static void RegisterType();
    // The component has no start-scene fields.
    void Deserialize(const Stage::FieldReader& reader) { (void)reader; }
    void CloneFrom(const LuaCoroutineExecutor& original, Stage::CloneContext& context)
    {
        (void)original;
        (void)context;
    }

    void Awake() override;
    void OnDestroy() override;

private:
    struct Record
    {
        Stage::RoutineHandle Routine;
        std::shared_ptr<LuaCoroutine> Coroutine;
    };

    // The runner of one coroutine and of the nested coroutines it yields; `owner` is the recorded
    // coroutine the chain belongs to.
    static Stage::Routine Drive(std::shared_ptr<LuaCoroutine> coroutine, std::shared_ptr<LuaCoroutine> owner);
    Stage::Routine Execute(std::shared_ptr<LuaCoroutine> coroutine);

    static inline LuaCoroutineExecutor* s_Instance = nullptr;
    std::map<int, Record> m_Coroutines;
};
} // namespace Brannock::LuaSystem
