/*
 * Plays scripted pointer gestures against a running world and checks what a component reads in its
 * Update. The recorder turns the touches and mouse edges of a frame into one string, and the test
 * runs a tap, a drag, a pinch and a click back to back. The full list is compared in order, so a
 * dropped, extra or merged frame fails.
 */
#include "stage/input/Input.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/PointerScript.h"
#include "testsupport/stage/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace Stage
{
namespace
{
using ::testing::ElementsAre;

// Writes what a gesture reader would see in its Update: the touch phases of each frame.
class TouchRecorder : public Component
{
public:
    static constexpr FrameHooks WantedHooks = FrameHooks::Update;
    std::vector<std::string> Frames;

    void Update() override
    {
        std::ostringstream line;
        for (int i = 0; i < Input::TouchCount(); ++i)
        {
            const Touch touch = Input::GetTouch(i);
            line << (i > 0 ? " " : "") << touch.FingerId << ":" << static_cast<int>(touch.Phase) << "@"
                 << touch.Position.x;
        }
        if (Input::GetMouseButtonDown(0))
        {
            line << "mouse down";
        }
        if (Input::GetMouseButtonUp(0))
        {
            line << "mouse up";
        }
        // Pushed even when nothing happened, so an idle frame would show as an empty string and
        // break the match.
        Frames.push_back(line.str());
    }
};

class GestureScriptTest : public Testing::WorldFixture
{
};

TEST_F(GestureScriptTest, ScriptsShowEveryPhaseToTheReader)
{
    auto& recorder = Scene::CreateObject("Reader").AddComponent<TouchRecorder>();
    Testing::PointerScript pointer(GetWorld());
    pointer.Tap({10, 10});
    pointer.Drag({0, 0}, {30, 0}, 3, 2);
    // The spread is split around the centre: 20 at x 100 gives 90 and 110, 60 gives 70 and 130.
    pointer.Pinch({100, 0}, 20, 60, 1);
    pointer.Click({5, 5});
    // Phases: 0 Began, 1 Moved, 3 Ended.
    EXPECT_THAT(recorder.Frames, ElementsAre("0:0@10", "0:3@10",                                   // tap
                                             "2:0@0", "2:1@10", "2:1@20", "2:1@30", "2:3@30",      // drag
                                             "0:0@90 1:0@110", "0:1@70 1:1@130", "0:3@70 1:3@130", // pinch
                                             "mouse down", "mouse up"));
}
} // namespace
} // namespace Stage
