/*
 * Looks up the recipe tables without ever adding to them: an id or key that has no entry answers
 * 0, an empty text or an empty list.
 */
#include "data/Recipe.h"

int Recipe::valueOf(const std::map<int, int>& table, int key) {
    const auto found = table.find(key);
    return found == table.end() ? 0 : found->second;
}

int Recipe::getNeededCount(int ingredientId) const {
    if (ingredientId < 1) return 0;
    const std::size_t row = static_cast<std::size_t>(ingredientId - 1) / 4;
    // Counts sit at the odd columns, each right after its ingredient id. Ingredient 6 gives row 5
    // / 4 = 1 and column 2 * (5 % 4) + 1 = 3, the ID2_NUM of the second recipe.
    const std::size_t column = 2 * (static_cast<std::size_t>(ingredientId - 1) % 4) + 1;
    if (row >= recipeUi_.size() || column >= recipeUi_[row].size()) return 0;
    return recipeUi_[row][column];
}

std::vector<std::string> Recipe::getRecipeFoodInfo(int id) const {
    const auto found = recipeInfo_.find(id);
    return found == recipeInfo_.end() ? std::vector<std::string>() : found->second;
}

std::string Recipe::infoText(int id, std::size_t index) const {
    const auto found = recipeInfo_.find(id);
    if (found == recipeInfo_.end() || index >= found->second.size()) return std::string();
    return found->second[index];
}

std::string Recipe::getAwardImage(int itemId) const {
    const auto found = awardImages_.find(itemId);
    return found == awardImages_.end() ? std::string() : found->second;
}
