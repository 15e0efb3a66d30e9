/*
 * Checks how input injected between frames turns into the state that readers see. Calls on the
 * driver queue events, Step latches them into a frame, and the static Input functions then
 * describe that frame until the next Step. Touches run as a table of injections and expected
 * traces, while mouse buttons and typed text have tests of their own. A recurring rule is that a
 * press and a release landing in the same gap still show in two separate frames.
 */
#include "stage/core/World.h"
#include "stage/input/Input.h"
#include "stage/input/InputDriver.h"
#include "testsupport/stage/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>

namespace Stage
{
namespace
{
class InputTest : public Testing::WorldFixture
{
};

const char* PhaseName(TouchPhase phase)
{
    switch (phase)
    {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    // The switch has no default label, so a compiler that checks enum switches can report a phase
    // without a case. A value outside the cases prints as a question mark.
    return "?";
}

// "id:Phase@x,y+dx,dy" for every touch of the frame, space separated.
std::string TouchesNow()
{
    std::ostringstream out;
    for (int i = 0; i < Input::TouchCount(); ++i)
    {
        const Touch touch = Input::GetTouch(i);
        if (i > 0)
        {
            out << ' ';
        }
        out << touch.FingerId << ':' << PhaseName(touch.Phase) << '@' << touch.Position.x << ',' << touch.Position.y
            << '+' << touch.DeltaPosition.x << ',' << touch.DeltaPosition.y;
    }
    return out.str();
}

struct TouchCase
{
    // Also becomes the suffix of the test name, so it must be unique in the table and hold just
    // letters, digits or underscores, as gtest demands.
    const char* Name;
    // Injections before each frame (index = frame - 1).
    std::vector<std::function<void(InputDriver&)>> BeforeFrame;
    // One trace per frame, so it needs as many entries as BeforeFrame; an empty string means a
    // frame without touches.
    std::vector<std::string> Expected;
};

// Failures print the case by its name, not by its bytes.
void PrintTo(const TouchCase& item, std::ostream* out)
{
    *out << item.Name;
}

// The fixture base already brings the gtest test class, so the parameter comes from
// WithParamInterface; TestWithParam would add that class a second time.
class TouchLatchTest : public InputTest, public ::testing::WithParamInterface<TouchCase>
{
};

TEST_P(TouchLatchTest, LatchesAtTheNextFrame)
{
    std::vector<std::string> seen;
    for (const auto& inject : GetParam().BeforeFrame)
    {
        // A nullptr entry makes an empty std::function, which throws when called. It stands for a
        // frame in which nothing is injected.
        if (inject)
        {
            inject(GetWorld().InputDriver());
        }
        Step();
        seen.push_back(TouchesNow());
    }
    EXPECT_THAT(seen, ::testing::ElementsAreArray(GetParam().Expected));
}

std::string TouchName(const ::testing::TestParamInfo<TouchCase>& param)
{
    return param.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Table, TouchLatchTest,
                         ::testing::Values(TouchCase{"DownMoveStillUp",
                                                     {[](InputDriver& in) {
                                                          in.TouchDown(1, {10, 20});
                                                      },
                                                      [](InputDriver& in)
                                                      {
                                                          in.TouchMove(1, {12, 20});
                                                          // Moves within one gap merge: the last position wins
                                                          // and the delta spans the whole frame, 15 - 10 = 5
                                                          // and 24 - 20 = 4.
                                                          in.TouchMove(1, {15, 24});
                                                      },
                                                      nullptr, [](InputDriver& in) { in.TouchUp(1); }, nullptr},
                                                     {"1:Began@10,20+0,0", "1:Moved@15,24+5,4",
                                                      "1:Stationary@15,24+0,0", "1:Ended@15,24+0,0", ""}},
                                           TouchCase{"TapBetweenTwoFramesIsNotLost",
                                                     {[](InputDriver& in)
                                                      {
                                                          in.TouchDown(3, {5, 5});
                                                          in.TouchMove(3, {6, 5});
                                                          // Down, move and up share one gap, yet Began and
                                                          // Ended need a frame each, so the release is held
                                                          // for the second frame. Began already carries the
                                                          // moved position 6,5 with a zero delta.
                                                          in.TouchUp(3);
                                                      },
                                                      nullptr, nullptr},
                                                     {"3:Began@6,5+0,0", "3:Ended@6,5+0,0", ""}},
                                           TouchCase{"TwoFingersInTheOrderTheyWentDown",
                                                     {[](InputDriver& in)
                                                      {
                                                          in.TouchDown(7, {1, 1});
                                                          // Finger 7 stays ahead of finger 2 because the order
                                                          // is that of going down, not of the ids.
                                                          in.TouchDown(2, {2, 2});
                                                      },
                                                      [](InputDriver& in) { in.TouchCancel(7); }, nullptr},
                                                     {"7:Began@1,1+0,0 2:Began@2,2+0,0",
                                                      "7:Canceled@1,1+0,0 2:Stationary@2,2+0,0",
                                                      "2:Stationary@2,2+0,0"}},
                                           TouchCase{"SameFingerAgainRightAfterLifting",
                                                     {[](InputDriver& in) {
                                                          in.TouchDown(1, {0, 0});
                                                      },
                                                      [](InputDriver& in)
                                                      {
                                                          in.TouchUp(1);
                                                          // The finger id is still in use by the touch that
                                                          // ends in this frame, so the new press waits: frame
                                                          // 2 shows Ended at 0,0, and frame 3 shows Began at
                                                          // 9,9 with nothing injected before it.
                                                          in.TouchDown(1, {9, 9});
                                                      },
                                                      nullptr},
                                                     {"1:Began@0,0+0,0", "1:Ended@0,0+0,0", "1:Began@9,9+0,0"}}),
                         TouchName);

TEST_F(InputTest, MousePressAndReleaseBetweenFramesShowInTwoFrames)
{
    InputDriver& in = GetWorld().InputDriver();
    in.MouseMove({100, 50});
    in.MouseDown(0);
    // The release is queued before any frame has seen the press. The first Step must report the
    // button as down and held, the second as released, or a fast click would be lost.
    in.MouseUp(0);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(100, 50, 0));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(7)) << "unknown buttons read as released";
}

TEST_F(InputTest, TypedTextShowsInTheNextFrameOnly)
{
    GetWorld().InputDriver().TypeText("xin ");
    // Both calls end up in one string, in call order. Backspace and newline are passed on as
    // characters; the backspace does not delete the letter before it.
    GetWorld().InputDriver().TypeText("chào\b\n");
    EXPECT_EQ(Input::InputString(), "");
    Step();
    EXPECT_EQ(Input::InputString(), "xin chào\b\n");
    Step();
    // A frame with no new text starts empty, so a reader that appends the string in each Update
    // does not add the same text twice.
    EXPECT_EQ(Input::InputString(), "");
}
} // namespace
} // namespace Stage
