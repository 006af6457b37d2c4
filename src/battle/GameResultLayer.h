#pragma once

#include "app/BasicLayer.h"
#include "battle/GameResultLayerStatics.h"
#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
}

// The screen over a won level, a child of the battle display: the level, the score and the
// stars; it pays the star rewards, keeps the level's best result, may drop one recipe
// ingredient, and leads back to the home map telling it whether the cat jumps on and which
// level's popup to open. Paying, saving and the drop happen once, while it is built.
//
// Sections: layout, stars and buttons (GameResultLayer.cpp), rewards, save and drop
// (GameResultAwards.cpp).
class GameResultLayer : public BasicLayer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    // The level first passed by the last result left with Next, else -1 (read by the home map).
    static inline int& isOpenGate = GameResultLayerStatics::isOpenGate;

    static constexpr int kLevelText = 4;
    static constexpr int kScoreText = 17;
    static constexpr int kGoldType = 1;
    static constexpr int kSilverType = 2;
    static constexpr int kRewardReason = 5;
    static constexpr int kRecipeDropReason = 2;

    static GameResultLayer* create(int level, int stars, int score);
    bool init(int level, int stars, int score);
    void loadGUILayer() override;
    const char* typeName() const override { return "GameResultLayer"; }

    void onShowOffButtonClick(engine::Ref* sender, TouchEventType type);
    void onNextButtonClick(engine::Ref* sender, TouchEventType type);
    void onCloseButtonClick(engine::Ref* sender, TouchEventType type);

    // Ingredient place 1 to 4 to the index of its cap in a recipe-book row: 1, 3, 5, else 7.
    static int calCol(int ingredient);
    int getFirstPassLevel() const { return firstPassLevel_; }
    engine::ui::Widget* getPanel() const { return panel_; }
    // The level's ranking under the panel, built by whoever registered "BarrierRankLayer" with
    // the screen registry; null without one.
    engine::Node* getRankPanel() const { return rank_; }

private:
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    GameResultLayer() = default;

    engine::ui::Widget* widget(const char* name) const;
    void setText(const char* name, const std::string& text);
    void initStarNum();
    void loadStar(float dt);
    void playGetStarSound();
    void flashStar(int k, const engine::Vec2& place);
    void flashWholeScreen();
    void littleStarPlay(float dt);
    void setVis(engine::Node* node) { node->setVisible(false); }
    // A copy of a reward picture jumps in onto its image.
    void flyRewardPicture(engine::ui::Widget* image, const engine::Vec2& offset);
    void addRankPanel(engine::Node* scroll);
    void loadRecipeAward();
    void loadStarAward();
    // The amounts of the stars gained now, or the Normal pair without a new star.
    void payAndSave(int oldStars, const std::vector<int>& numbers);
    // The amounts, the level's best result and the star total, into the player state.
    void pay(int type, int first, int energy, int oldStars);

    int level_ = 0;
    int stars_ = 0;
    int score_ = 0;
    int firstPassLevel_ = -1;
    engine::ui::Widget* panel_ = nullptr;
    engine::LayerColor* dim_ = nullptr;
    engine::Node* rank_ = nullptr;
};
