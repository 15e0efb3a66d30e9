/*
 * Answers yes-or-no questions about single cells of a map's walk grids. A null grid or a cell
 * outside it answers no, except that a missing barrier grid means no barrier.
 */
#include "world/nav/NodeGridData.h"

namespace Brannock::Game::Objects
{

bool NodeGridData::Inside(const Grid* grid, int cx, int cy)
{
    // With a width of 10, cx may run from 0 to 8.
    return grid != nullptr && cx >= 0 && cy >= 0 && cx < grid->Width() - 1 && cy < grid->Height() - 1;
}

bool NodeGridData::ClosedBarrier(int cx, int cy) const
{
    if (DynamicObstructions == nullptr || !DynamicObstructions->Contains(cx, cy))
    {
        return false;
    }
    const std::uint8_t label = DynamicObstructions->At(cx, cy);
    // A cell labelled 3 blocks until label 3 is opened, and blocks again once it is closed.
    return label != 0 && !m_OpenDynamicObsLabels.contains(label);
}

bool NodeGridData::CanEnter(int cx, int cy) const
{
    return Inside(Obstructions.get(), cx, cy) && Obstructions->At(cx, cy) != 1 && !ClosedBarrier(cx, cy);
}

bool NodeGridData::InDynamicObs(int cx, int cy) const
{
    return Inside(Obstructions.get(), cx, cy) && ClosedBarrier(cx, cy);
}

bool NodeGridData::InSafeArea(int cx, int cy) const
{
    return Inside(SafeAreas.get(), cx, cy) && SafeAreas->At(cx, cy) == 1;
}

bool NodeGridData::HasPath(int fromX, int fromY, int toX, int toY) const
{
    // Compares region numbers only; closed barriers are not considered.
    return Inside(Regions.get(), fromX, fromY) && Inside(Regions.get(), toX, toY) &&
           Regions->At(fromX, fromY) == Regions->At(toX, toY);
}

std::vector<std::uint8_t> NodeGridData::GetOpenDynamicObsLabels() const
{
    return {m_OpenDynamicObsLabels.begin(), m_OpenDynamicObsLabels.end()};
}

} // namespace Brannock::Game::Objects
