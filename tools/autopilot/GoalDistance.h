// Distances over free cells of an inflated map from the goal's cell, filled in lazily: the planner's
// obstacle-aware heuristic, and its quick proof that a goal cannot be reached at all.
#pragma once

#include "tools/autopilot/Planner.h"

#include <limits>
#include <utility>
#include <vector>

class GoalDistance {
public:
    static constexpr float kUnreachable = std::numeric_limits<float>::infinity();

    // `inflated` must outlive this; the search spreads from the cell (goalColumn, goalRow).
    GoalDistance(const OccupancyGrid& inflated, int goalColumn, int goalRow);

    // Metres along eight-neighbour steps through free cells from the goal's cell to this one;
    // kUnreachable when no such steps exist (or the cell is blocked or outside).
    float At(int column, int row);

private:
    const OccupancyGrid& grid_;
    std::vector<float> distance_;             // per cell; infinity until reached
    std::vector<unsigned char> settled_;      // per cell
    std::vector<std::pair<float, int>> open_; // min-heap of (distance, cell)
};
