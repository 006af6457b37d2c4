#pragma once

#include "base/Singleton.h"

// The player's recipe ingredient counters: for each recipe row 1 to 5 and ingredient 1 to 4 the
// count collected, saved in the `recipe` table. Ingredient id d (1 to 20) is ingredient
// ((d - 1) % 4) + 1 of recipe row (d + 3) / 4.
class RecipeCounters : public Singleton<RecipeCounters> {
public:
    static constexpr int kRows = 5;
    static constexpr int kIngredients = 4;

    // 0 for a row or ingredient outside 1 to 5 and 1 to 4.
    int getCount(int row, int ingredient) const;
    // A row or ingredient outside the ranges is ignored.
    void setCount(int row, int ingredient, int count);
    int getCountOfIngredient(int ingredientId) const;
    void setCountOfIngredient(int ingredientId, int count);

    static int rowOf(int ingredientId) { return (ingredientId + 3) / 4; }
    static int positionOf(int ingredientId) { return (ingredientId - 1) % 4 + 1; }

    // Writes all five counter rows.
    void saveFoodInfo() const;

    // The state of a fresh start (tests).
    void reset();

private:
    friend class Singleton<RecipeCounters>;
    RecipeCounters() = default;
    static bool inRange(int row, int ingredient);

    int counts_[kRows][kIngredients] = {};
};
