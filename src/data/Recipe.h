#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Singleton.h"

// The recipe book's tables: which ingredient a won level may drop ("shipudrop.json"), the five
// recipes with their needed counts and reward ("shipureward.json"), the ingredients' names and
// pictures ("shipufood.json"), and the reward pictures taken from the item table.
// Ingredient id d (1 to 20) is ingredient ((d - 1) % 4) + 1 of recipe row (d + 3) / 4.
class Recipe : public Singleton<Recipe> {
public:

    int getRecipeIdByGate(int key) const { return valueOf(recipeId_, key); }
    int getRecipeRateByGate(int key) const { return valueOf(recipeRate_, key); }
    int getRecipeNumByGate(int key) const { return valueOf(recipeNum_, key); }

    // Per recipe row: ID1, ID1_NUM, ..., ID4, ID4_NUM, RAWARD_ID, RAWARD_NUM as the row holds them.
    std::vector<std::vector<int>> getRecipeUiData() const { return recipeUi_; }
    // The count of ingredient id needed by its recipe, 0 for an id outside the table.
    int getNeededCount(int ingredientId) const;

    std::vector<std::string> getRecipeFoodInfo(int id) const;
    std::string getFoodName(int id) const { return infoText(id, 0); }
    std::string getFoodDes(int id) const { return infoText(id, 1); }
    std::string getFoodImage(int id) const { return infoText(id, 2); }
    std::string getAwardImage(int itemId) const;

    void setRecipeId(std::map<int, int> ids) { recipeId_ = std::move(ids); }
    void setRecipeRate(std::map<int, int> rates) { recipeRate_ = std::move(rates); }
    void setRecipeNum(std::map<int, int> nums) { recipeNum_ = std::move(nums); }
    void setRecipeUiData(std::vector<std::vector<int>> rows) { recipeUi_ = std::move(rows); }
    void setRecipeInfo(std::map<int, std::vector<std::string>> info) { recipeInfo_ = std::move(info); }
    void setUiAward(std::map<int, std::string> pictures) { awardImages_ = std::move(pictures); }

    const std::map<int, int>& getAllRecipeIds() const { return recipeId_; }
    const std::map<int, std::vector<std::string>>& getAllRecipeInfo() const { return recipeInfo_; }

private:
    friend class Singleton<Recipe>;
    Recipe() = default;
    static int valueOf(const std::map<int, int>& table, int key);
    std::string infoText(int id, std::size_t index) const;

    std::map<int, int> recipeId_;
    std::map<int, int> recipeRate_;
    std::map<int, int> recipeNum_;
    std::vector<std::vector<int>> recipeUi_;
    std::map<int, std::vector<std::string>> recipeInfo_;
    std::map<int, std::string> awardImages_;
};
