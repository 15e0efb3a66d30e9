#pragma once

#include "stage/math/Vector2.h"
#include "stage/math/Vector2Int.h"
#include "stage/math/Vector3.h"
#include "stage/math/Vector3Int.h"

namespace Brannock::Engine::Utilities::Extensions
{
// Integer conversion and component-wise products of the engine's vectors.
class VectorExtensions
{
public:
    // Each coordinate truncated toward zero.
    static Stage::Vector2Int ToInt(Stage::Vector2 input)
    {
        return {static_cast<int>(input.x), static_cast<int>(input.y)};
    }
    static Stage::Vector3Int ToInt(Stage::Vector3 input)
    {
        return {static_cast<int>(input.x), static_cast<int>(input.y), static_cast<int>(input.z)};
    }

    static Stage::Vector2 Multiply(Stage::Vector2 input, Stage::Vector2 target)
    {
        return {input.x * target.x, input.y * target.y};
    }
    static Stage::Vector2Int Multiply(Stage::Vector2Int input, Stage::Vector2Int target)
    {
        return {input.x * target.x, input.y * target.y};
    }
    static Stage::Vector3 Multiply(Stage::Vector3 input, Stage::Vector3 target)
    {
        return {input.x * target.x, input.y * target.y, input.z * target.z};
    }
    static Stage::Vector3Int Multiply(Stage::Vector3Int input, Stage::Vector3Int target)
    {
        return {input.x * target.x, input.y * target.y, input.z * target.z};
    }
};
} // namespace Brannock::Engine::Utilities::Extensions
