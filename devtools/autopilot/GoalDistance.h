// Distances over free cells of an inflated map from the goal's cell, filled in lazily: the planner's
// obstacle-aware heuristic, and its quick proof that a goal cannot be reached at all.
#pragma once

#include "devtools/autopilot/OccupancyGrid.h"

#include <limits>
#include <utility>
#include <vector>

class GoalDistance {
public:
    static constexpr float kUnreachable = std::numeric_limits<float>::infinity();

    // `passable` must outlive this, and `cramped` too when given; the search spreads from the cell
    // (goalColumn, goalRow) over the free cells of `passable`. A step into a cell that `cramped`
    // blocks costs `crampedCost` times its length: room the car's body may stand in but seldom
    // drives through.
    GoalDistance(const OccupancyGrid& passable, int goalColumn, int goalRow,
                 const OccupancyGrid* cramped = nullptr, float crampedCost = 1.0f);

    // Metres along eight-neighbour steps through free cells from the goal's cell to this one, cramped
    // steps counted at their cost; kUnreachable when no such steps exist (or the cell is blocked or
    // outside).
    float At(int column, int row);

private:
    const OccupancyGrid& grid_;
    const OccupancyGrid* cramped_;
    float crampedCost_;
    std::vector<float> distance_;             // per cell; infinity until reached
    std::vector<unsigned char> settled_;      // per cell
    std::vector<std::pair<float, int>> open_; // min-heap of (distance, cell)
};
