#pragma once

#include "stage/routine/AsyncOperation.h"
#include "stage/routine/Awaitables.h"
#include "stage/time/FrameClock.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Stage
{
namespace detail
{
enum class WaitKind
{
    None,
    NextFrame,
    Seconds,
    Frames,
    Until,
    For,
    Operation,
};

// What a suspended routine frame waits for. Frame numbers and times are those of the World.
struct RoutineWait
{
    WaitKind Kind = WaitKind::None;
    std::int64_t Frame = 0;
    std::int64_t StartGameTimeMicros = 0;
    std::int64_t DurationMicros = 0;
    std::function<bool()> Predicate;
    RoutineHandle Handle;
    std::shared_ptr<AsyncOperation> Operation;
};

std::int64_t RoutineFrameNow();
std::int64_t RoutineGameTimeNow();
void WarnRoutineNeverStarted();
} // namespace detail

// A routine: a C++20 coroutine with no result, created suspended. Nothing of its body runs until it is
// started (`Component::StartRoutine`) or awaited by another routine, whose `co_await` runs the nested
// body at once and continues the parent, in the same pass, when it ends (rethrowing its exception).
//
// Writing routines (GCC 12): take parameters by value; no coroutine lambdas with captures; keep `Ref`s,
// not raw pointers, across a `co_await`; await named locals or simple freshly built awaitables; no
// `co_await` inside a catch handler; results go into an object owned elsewhere.
class [[nodiscard]] Routine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter
    {
        detail::RoutineWait Wait;
        bool Ready = false;

        bool await_ready() const noexcept { return Ready; }
        void await_suspend(Handle frame) noexcept { frame.promise().Wait = std::move(Wait); }
        void await_resume() const noexcept {}
    };

    struct NestedAwaiter
    {
        Handle Child;
        Handle Parent;

        bool await_ready() const noexcept { return !Child; }
        void await_suspend(Handle parent) noexcept
        {
            Parent = parent;
            Child.promise().Parent = parent;
            parent.promise().Child = Child;
        }
        void await_resume()
        {
            if (Parent && Parent.promise().ChildException)
            {
                std::exception_ptr exception = std::exchange(Parent.promise().ChildException, nullptr);
                std::rethrow_exception(exception);
            }
        }
    };

    struct promise_type
    {
        Handle Parent;
        Handle Child;
        detail::RoutineWait Wait;
        std::exception_ptr Exception;
        std::exception_ptr ChildException;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { Exception = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame) const
        {
            WaitAwaiter awaiter;
            awaiter.Wait.Kind = detail::WaitKind::NextFrame;
            awaiter.Wait.Frame = detail::RoutineFrameNow();
            return awaiter;
        }
        WaitAwaiter await_transform(WaitForSeconds wait) const
        {
            WaitAwaiter awaiter;
            awaiter.Wait.Kind = detail::WaitKind::Seconds;
            awaiter.Wait.Frame = detail::RoutineFrameNow();
            awaiter.Wait.StartGameTimeMicros = detail::RoutineGameTimeNow();
            awaiter.Wait.DurationMicros = SecondsToMicros(wait.Seconds);
            return awaiter;
        }
        WaitAwaiter await_transform(WaitFrames wait) const
        {
            WaitAwaiter awaiter;
            awaiter.Ready = wait.Frames <= 0;
            awaiter.Wait.Kind = detail::WaitKind::Frames;
            awaiter.Wait.Frame = detail::RoutineFrameNow() + wait.Frames;
            return awaiter;
        }
        WaitAwaiter await_transform(const WaitUntil& wait) const
        {
            WaitAwaiter awaiter;
            awaiter.Wait.Kind = detail::WaitKind::Until;
            awaiter.Wait.Predicate = wait.Predicate;
            awaiter.Ready = !awaiter.Wait.Predicate || awaiter.Wait.Predicate();
            return awaiter;
        }
        WaitAwaiter await_transform(WaitFor wait) const
        {
            WaitAwaiter awaiter;
            awaiter.Wait.Kind = detail::WaitKind::For;
            awaiter.Wait.Handle = wait.Handle;
            return awaiter;
        }
        template <class T>
        requires std::is_base_of_v<AsyncOperation, T> WaitAwaiter await_transform(const std::shared_ptr<T>& operation)
        const
        {
            WaitAwaiter awaiter;
            awaiter.Wait.Kind = detail::WaitKind::Operation;
            awaiter.Wait.Operation = operation;
            awaiter.Ready = !operation || operation->IsDone();
            return awaiter;
        }
        NestedAwaiter await_transform(Routine&& routine) const { return NestedAwaiter{routine.Release(), {}}; }
        NestedAwaiter await_transform(Routine& routine) const { return NestedAwaiter{routine.Release(), {}}; }
    };

    Routine() = default;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool IsEmpty() const { return !m_Handle; }
    // Gives up the frame; the caller owns it from now on.
    Handle Release() noexcept { return std::exchange(m_Handle, {}); }

private:
    explicit Routine(Handle handle) noexcept : m_Handle(handle) {}

    void Reset()
    {
        if (m_Handle)
        {
#ifndef NDEBUG
            detail::WarnRoutineNeverStarted();
#endif
            m_Handle.destroy();
            m_Handle = {};
        }
    }

    Handle m_Handle;
};
} // namespace Stage
