#include "testsupport/stage/PointerScript.h"

#include "stage/input/InputDriver.h"

namespace Stage::Testing
{
void PointerScript::Tap(Vector2 position, int fingerId)
{
    InputDriver& input = m_World.InputDriver();
    input.TouchDown(fingerId, position);
    m_World.Step(m_Step);
    input.TouchUp(fingerId);
    m_World.Step(m_Step);
}

void PointerScript::Drag(Vector2 from, Vector2 to, int moveFrames, int fingerId)
{
    InputDriver& input = m_World.InputDriver();
    input.TouchDown(fingerId, from);
    m_World.Step(m_Step);
    for (int i = 1; i <= moveFrames; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        input.TouchMove(fingerId, from + (to - from) * t);
        m_World.Step(m_Step);
    }
    input.TouchUp(fingerId);
    m_World.Step(m_Step);
}

void PointerScript::Pinch(Vector2 center, float startDistance, float endDistance, int moveFrames)
{
    InputDriver& input = m_World.InputDriver();
    auto place = [&input, center](float distance, bool down)
    {
        const Vector2 left{center.x - distance / 2.0f, center.y};
        const Vector2 right{center.x + distance / 2.0f, center.y};
        if (down)
        {
            input.TouchDown(0, left);
            input.TouchDown(1, right);
        }
        else
        {
            input.TouchMove(0, left);
            input.TouchMove(1, right);
        }
    };
    place(startDistance, true);
    m_World.Step(m_Step);
    for (int i = 1; i <= moveFrames; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        place(startDistance + (endDistance - startDistance) * t, false);
        m_World.Step(m_Step);
    }
    input.TouchUp(0);
    input.TouchUp(1);
    m_World.Step(m_Step);
}

void PointerScript::Click(Vector2 position, int button)
{
    InputDriver& input = m_World.InputDriver();
    input.MouseMove(position);
    input.MouseDown(button);
    m_World.Step(m_Step);
    input.MouseUp(button);
    m_World.Step(m_Step);
}
} // namespace Stage::Testing
