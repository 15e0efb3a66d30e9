#pragma once

#include "stage/input/Touch.h"
#include "stage/math/Vector3.h"

#include <string>

namespace Stage
{
// This frame's pointer state of the current World (latched in the Begin phase).
class Input
{
public:
    // Touches in the order their fingers went down.
    static int TouchCount();
    static Touch GetTouch(int index);
    static Vector3 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Text typed since the previous frame (for the selected input field).
    static std::string InputString();
};
} // namespace Stage
