#include "battle/board/SwapRating.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "battle/BattleGoal.h"
#include "battle/board/CollectableArrival.h"
#include "battle/board/CollectableDetour.h"
#include "battle/board/CollectableFollowUp.h"
#include "battle/board/SwapForesight.h"
#include "battle/buff/BuffTypes.h"

namespace {

// Worth of a cube cleared, and of a special made for its later blast.
constexpr double kClearedWorth = 0.5;
constexpr double kBeamWorth = 6;
constexpr double kWrapWorth = 8;
constexpr double kSuperWorth = 15;
// A score level rates points.
constexpr double kPointsPerWorth = 20;
// Worth of one hit on a goal target, by kind of target.
constexpr double kColourHit = 4;
constexpr double kItemHit = 10;
constexpr double kVenomHit = 15;
constexpr double kSpecialClearedHit = 8;
constexpr double kSwapTargetHit = 30;
constexpr double kCollectableStep = 7;
constexpr double kFollowUpShare = 0.8;
// Crossing to an exit's column takes more swaps than the way counts: where a collectable is still
// to come, bringing it in nearer counts twice.
constexpr double kArrivalShare = 2;
// A special made towards a goal that counts specials or special swaps.
constexpr double kSpecialTowardsGoal = 15;
constexpr double kLowerLineWorth = 0.05;
// A swap that reaches everything the level still asks for wins it.
constexpr double kWinningSwapWorth = 200;
// A special standing where its blast would reach a goal target that only blasts hit.
constexpr double kAimedSpecialWorth = 6;
// A swap that keeps the venom from spreading this move.
constexpr double kVenomStoppedWorth = 8;
// A hit on a furball, which frees the cube under it for runs once the furball goes.
constexpr double kFurballHitWorth = 3;
// A swap that leaves two cubes side by side whose swap the goal needs.
constexpr double kSpecialSwapReadyWorth = 15;

constexpr int kVenom = 402;
constexpr int kBlackFurball = 403;

bool isColour(int id) { return id >= 200 && id <= 205; }
bool isSwapTarget(int id) { return id >= 4 && id <= 13; }

double specialsMade(const SwapOutcome& outcome, int form) { return outcome.made[form]; }

}  // namespace

double SwapRating::targetValue(const SwapOutcome& outcome, int id, int remaining) {
    const double hits = outcome.hitsOn(id);
    if (id == SwapSimulation::kCollectableGoal) return hits * kCollectableStep;
    const double counted = std::min(hits, static_cast<double>(remaining));
    const double beams = specialsMade(outcome, DISMISS_LINE) + specialsMade(outcome, DISMISS_COLUMN);
    switch (id) {
        case 1: return counted * kSpecialClearedHit + beams * kSpecialTowardsGoal;
        case 2: return counted * kSpecialClearedHit + specialsMade(outcome, DISMISS_WRAP) * kSpecialTowardsGoal;
        case 3: return counted * kSpecialClearedHit + specialsMade(outcome, DISMISS_SUPER) * kSpecialTowardsGoal;
        default: break;
    }
    if (isSwapTarget(id)) {
        const double made = beams + specialsMade(outcome, DISMISS_WRAP) + specialsMade(outcome, DISMISS_SUPER);
        return counted * kSwapTargetHit + made * kSpecialTowardsGoal / 2;
    }
    if (isColour(id)) return counted * kColourHit;
    return counted * (id == kVenom ? kVenomHit : kItemHit);
}

// The collectables' hits count how much nearer their exits they came; the goal counts those taken.
double SwapRating::reached(const SwapOutcome& outcome, int id) {
    if (id == SwapSimulation::kCollectableGoal) return outcome.collected;
    return outcome.hitsOn(id);
}

double SwapRating::rate(const SwapOutcome& outcome, const SwapGoal& goal, const CUBELINEROWDATA& from,
                        const CUBELINEROWDATA& to) {
    double value = outcome.cleared * kClearedWorth;
    value += (specialsMade(outcome, DISMISS_LINE) + specialsMade(outcome, DISMISS_COLUMN)) * kBeamWorth;
    value += specialsMade(outcome, DISMISS_WRAP) * kWrapWorth + specialsMade(outcome, DISMISS_SUPER) * kSuperWorth;
    if (goal.kind == BattleGoal::kScoreInTime || goal.kind == BattleGoal::kScoreInMoves) {
        value += outcome.score / kPointsPerWorth;
    } else {
        bool reachesAll = true;
        for (const auto& [id, remaining] : goal.remaining) {
            if (remaining <= 0) continue;
            value += targetValue(outcome, id, remaining);
            reachesAll = reachesAll && reached(outcome, id) >= remaining;
        }
        if (reachesAll) value += kWinningSwapWorth;
    }
    return value + std::max(from.line, to.line) * kLowerLineWorth;
}

// Line and column cubes aim along their line or column, wraps at the cells around them.
int SwapRating::aimedSpecials(const SwapBoard& board) {
    std::vector<CUBELINEROWDATA> targets;
    for (int i = 0; i < kBoardCells; ++i) {
        if (board.cells[i].buffType == BUFF_HEISEMAOQIU) targets.push_back({i / kBoardSize, i % kBoardSize});
    }
    int aimed = 0;
    for (int i = 0; i < kBoardCells && !targets.empty(); ++i) {
        const SwapCell& cell = board.cells[i];
        if (!cell.cube) continue;
        const CUBELINEROWDATA at{i / kBoardSize, i % kBoardSize};
        for (const CUBELINEROWDATA& target : targets) {
            const bool reached = (cell.form == DISMISS_LINE && target.line == at.line) ||
                                 (cell.form == DISMISS_COLUMN && target.row == at.row) ||
                                 (cell.form == DISMISS_WRAP && std::abs(target.line - at.line) + std::abs(target.row - at.row) <= 2);
            if (reached) {
                ++aimed;
                break;
            }
        }
    }
    return aimed;
}

RatedSwap SwapRating::best(const SwapBoard& board, const SwapGoal& goal, const MoveSearch::CanSwap& canSwap) {
    const auto collectables = goal.remaining.find(SwapSimulation::kCollectableGoal);
    const bool bringsCollectables = collectables != goal.remaining.end() && collectables->second > 0;
    const bool collectablesToCome = bringsCollectables && collectables->second > CollectableArrival::onBoard(board);
    const auto blastOnly = goal.remaining.find(kBlackFurball);
    const bool aimsSpecials = blastOnly != goal.remaining.end() && blastOnly->second > 0;
    const int aimedBefore = aimsSpecials ? aimedSpecials(board) : 0;
    const SwapForesight foresight(board, goal);
    const bool needsSpecialSwaps = std::any_of(goal.remaining.begin(), goal.remaining.end(),
                                               [](const auto& target) { return isSwapTarget(target.first) && target.second > 0; });
    std::vector<SwapForesight::Candidate> candidates;
    bool reachesATarget = false;
    double collectableGain = 0;
    RatedSwap best;
    auto consider = [&](const CUBELINEROWDATA& from, const CUBELINEROWDATA& to) {
        if (!canSwap(from, to)) return;
        const SwapOutcome outcome = SwapSimulation::play(board, from, to);
        if (!outcome.matched) return;
        double value = rate(outcome, goal, from, to);
        if (bringsCollectables) {
            const double followUp = CollectableFollowUp::bestStep(outcome.after, canSwap);
            value += kFollowUpShare * kCollectableStep * followUp;
            collectableGain = std::max(collectableGain, followUp + outcome.hitsOn(SwapSimulation::kCollectableGoal));
        }
        if (collectablesToCome) value += kArrivalShare * kCollectableStep * CollectableArrival::cellsSaved(outcome.after);
        if (aimsSpecials) value += std::max(0, aimedSpecials(outcome.after) - aimedBefore) * kAimedSpecialWorth;
        value += foresight.venomStopped(outcome) * kVenomStoppedWorth;
        value += foresight.furballHits(outcome) * kFurballHitWorth;
        if (needsSpecialSwaps && SwapForesight::specialSwapReady(outcome.after, goal)) value += kSpecialSwapReadyWorth;
        if (foresight.looksAhead()) {
            reachesATarget = reachesATarget || SwapForesight::neededHits(outcome, goal) > 0;
            candidates.push_back({{from, to, value}, outcome.after});
        }
        if (!best.exists() || value > best.value) best = {from, to, value};
    };
    for (int line = 0; line < kBoardSize; ++line) {
        for (int row = 0; row < kBoardSize; ++row) {
            const CUBELINEROWDATA cell{line, row};
            if (!board.at(cell).cube) continue;
            for (const CUBELINEROWDATA& next : {CUBELINEROWDATA{line, row + 1}, CUBELINEROWDATA{line + 1, row}}) {
                if (next.line >= kBoardSize || next.row >= kBoardSize || !board.at(next).cube) continue;
                consider(next, cell);
                consider(cell, next);
            }
        }
    }
    const RatedSwap detour = bringsCollectables && collectableGain <= 0 ? CollectableDetour::best(board, canSwap) : RatedSwap{};
    if (detour.exists()) return detour;
    const RatedSwap setUp = reachesATarget || candidates.empty() ? RatedSwap{} : foresight.bestWithNextSwap(candidates, goal, canSwap);
    return setUp.exists() ? setUp : best;
}
