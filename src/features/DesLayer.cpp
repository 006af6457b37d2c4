/*
 * Shows where an ingredient can be won and opens that level. Creating the layer only finds the
 * widgets; the owner then calls setFoodId and loadDes, in that order, because loadDes reads the id
 * to fill the texts.
 */
#include "features/DesLayer.h"

#include "app/ScreenRegistry.h"
#include "data/ChineseTextModel.h"
#include "data/Recipe.h"
#include "engine/ui/LayoutReader.h"
#include "features/FeatureWidgets.h"

using namespace FeatureWidgets;

namespace {

constexpr int kSourceText = 60;
constexpr int kPopupZOrder = 100000;

}  // namespace

bool DesLayer::init() {
    if (!BasicLayer::init()) return false;
    loadGUILayer();
    return root_ != nullptr;
}

void DesLayer::loadGUILayer() {
    root_ = engine::ui::LayoutReader::load("ui/shipujiemian_tips.json");
    if (!root_) return;
    addChild(root_);
    name_ = child(root_, "Label_caiming");
    description_ = child(root_, "Label_neirong");
    source_ = child(root_, "Label_acquisition_tips");
    bindTouchEnded(child(root_, "Button_go"), this, &DesLayer::onOpenGateButtonClick);
}

void DesLayer::loadDes() {
    setText(name_, Recipe::getInstance()->getFoodName(foodId_));
    setText(description_, Recipe::getInstance()->getFoodDes(foodId_));
    // The level number follows from the id: ingredient 7 gives level 35, the same number the
    // button passes on to the popup.
    setText(source_, ChineseTextModel::getInstance()->getVaData(kSourceText, foodId_ * kLevelsPerIngredient));
}

// The level popup belongs to the home screens and carries the recipe note in its "Label_3",
// shown with the ingredient's name after the note's own text.
void DesLayer::onOpenGateButtonClick(engine::Ref*) {
    playSound("guanqia.mp3");
    // The popup goes onto the tip's own parent, so it outlives the tip, which removes itself at
    // the end even when no popup could be created.
    engine::Node* book = getParent();
    engine::Node* popup = ScreenRegistry::getInstance()->create("BarrierSelectorLayer", foodId_ * kLevelsPerIngredient);
    if (popup && book) {
        if (engine::ui::Widget* note = child(popup, "Label_3")) {
            setText(note, textOf(note) + Recipe::getInstance()->getFoodName(foodId_));
            note->setVisible(true);
        }
        book->addChild(popup, kPopupZOrder);
    }
    removeFromParent();
}
