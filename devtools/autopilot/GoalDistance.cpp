// A Dijkstra search from the goal that settles only as far as the planner has asked: cells near the
// start and the goal are usually all it needs.
#include "devtools/autopilot/GoalDistance.h"

#include <algorithm>
#include <functional>

// Spreads outward from the goal, nearest cells first, and stops once the cell asked about is
// settled. The constructor queues the goal and At does the searching; the heap, distances and
// settled flags are kept between calls, so each query resumes where the last one stopped. The
// grids therefore must not change in between.
GoalDistance::GoalDistance(const OccupancyGrid& passable, int goalColumn, int goalRow,
                           const OccupancyGrid* cramped, float crampedCost)
    : grid_(passable), cramped_(cramped), crampedCost_(crampedCost) {
    const size_t cells = static_cast<size_t>(grid_.columns()) * static_cast<size_t>(grid_.rows());
    distance_.assign(cells, kUnreachable);
    settled_.assign(cells, 0);
    // With a blocked or outside goal the heap stays empty, and At answers kUnreachable for every
    // cell.
    if (grid_.BlockedCell(goalColumn, goalRow)) return;
    const int goal = goalRow * grid_.columns() + goalColumn;
    distance_[static_cast<size_t>(goal)] = 0.0f;
    open_.emplace_back(0.0f, goal);
}

float GoalDistance::At(int column, int row) {
    if (grid_.BlockedCell(column, row)) return kUnreachable;
    const int w = grid_.columns();
    const size_t wanted = static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(column);
    const float straight = grid_.cell(), diagonal = grid_.cell() * 1.41421356f;
    static constexpr int kStep[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    while (!settled_[wanted] && !open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), std::greater<>());
        const auto [d, cell] = open_.back();
        open_.pop_back();
        // A cell is queued again whenever its distance improves, so older, longer entries turn up
        // after it is settled.
        if (settled_[static_cast<size_t>(cell)]) continue;
        settled_[static_cast<size_t>(cell)] = 1;
        const int c = cell % w, r = cell / w;
        for (int k = 0; k < 8; ++k) {
            const int nc = c + kStep[k][0], nr = r + kStep[k][1];
            if (grid_.BlockedCell(nc, nr)) continue;
            const int next = nr * w + nc;
            const float step = k < 4 ? straight : diagonal;
            // The cell being entered sets the price: at a cost of 3, a straight 0.2 m step into a
            // cramped cell counts as 0.6.
            const float nd = d + (cramped_ && cramped_->BlockedCell(nc, nr) ? step * crampedCost_ : step);
            if (nd < distance_[static_cast<size_t>(next)]) {
                distance_[static_cast<size_t>(next)] = nd;
                open_.emplace_back(nd, next);
                std::push_heap(open_.begin(), open_.end(), std::greater<>());
            }
        }
    }
    return settled_[wanted] ? distance_[wanted] : kUnreachable;
}
