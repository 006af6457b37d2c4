/*
 * Keeps a 5 by 4 table of counts that is addressed either by row and ingredient or by a single
 * ingredient id, which is first split into that pair.
 */
#include "data/player/RecipeCounters.h"

#include "data/player/DBHelper.h"

bool RecipeCounters::inRange(int row, int ingredient) {
    return row >= 1 && row <= kRows && ingredient >= 1 && ingredient <= kIngredients;
}

int RecipeCounters::getCount(int row, int ingredient) const {
    return inRange(row, ingredient) ? counts_[row - 1][ingredient - 1] : 0;
}

void RecipeCounters::setCount(int row, int ingredient, int count) {
    if (inRange(row, ingredient)) counts_[row - 1][ingredient - 1] = count;
}

int RecipeCounters::getCountOfIngredient(int ingredientId) const {
    if (ingredientId < 1) return 0;
    // Id 7 gives row 10 / 4 = 2 and position 6 % 4 + 1 = 3, so counts_[1][2]; id 21 gives row 6
    // and answers 0.
    return getCount(rowOf(ingredientId), positionOf(ingredientId));
}

void RecipeCounters::setCountOfIngredient(int ingredientId, int count) {
    if (ingredientId < 1) return;
    setCount(rowOf(ingredientId), positionOf(ingredientId), count);
}

// The setters change memory only; the counts go to the save here.
void RecipeCounters::saveFoodInfo() const {
    for (int row = 1; row <= kRows; ++row) {
        RecipeRowData data;
        data.num = row;
        for (int c = 0; c < kIngredients; ++c) data.counts[c] = counts_[row - 1][c];
        DBHelper::shared()->saveBarrierData(data);
    }
}

void RecipeCounters::reset() { *this = RecipeCounters(); }
