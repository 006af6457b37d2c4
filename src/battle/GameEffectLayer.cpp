/*
 * Turns cleared pieces into icons that fly to the goal panel. onBlocksplashed reduces the sender
 * to an id, a form and a category, and showCubeMoveToMenu reports it to the menu, takes one off
 * the matching tip and starts the flight. On landing, gameMenuLayerUI redraws the number, taking
 * the target id from the icon's tag, so the tag has to be set before the flight ends.
 * advanceCubeExchange and showWanDouDisAction lead to the same flight without a notification.
 */
#include "battle/GameEffectLayer.h"

#include "app/AnimationManager.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/CubeBlock.h"
#include "battle/CubeSprite.h"
#include "battle/GameMenuLayer.h"
#include "battle/TargetTip.h"
#include "battle/board/BoardRules.h"
#include "battle/buff/CubeBuff.h"
#include "data/BoardItemModels.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"

namespace {

// A swap target is counted with no form of its own.
const DISMISSINDEX kSwapForm = static_cast<DISMISSINDEX>(0);

bool isLineOrColumn(DISMISSINDEX form) { return form == DISMISS_LINE || form == DISMISS_COLUMN; }

// In a level that counts specials, a cleared special counts as its form's target.
int exTargetOf(int id, DISMISSINDEX form) {
    // The form outweighs the kind: a DISMISS_WRAP cube of kind 5 counts as 2. A piece with none of
    // these forms keeps its own id.
    if (isLineOrColumn(form)) return 1;
    if (form == DISMISS_WRAP) return 2;
    if (form == DISMISS_SUPER) return 3;
    return id;
}

// The picture that flies for a special or a swap target.
std::string exTargetPicture(int id) {
    if (id >= 1 && id <= 3) return "button_texiao_1.png";
    // Has to stand before the range test, because 6, 7, 8 and 11 also lie within 4 to 13. So 7
    // gets the third picture and 9 the second, while 0 or 14 gets an empty name.
    if (id == 6 || id == 7 || id == 8 || id == 11) return "button_texiao_3.png";
    if (id >= 4 && id <= 13) return "button_texiao_2.png";
    return "";
}

}  // namespace

GameEffectLayer* GameEffectLayer::create() { return engine::createAndInit<GameEffectLayer>(); }

bool GameEffectLayer::init() {
    if (!BasicLayer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();
    return true;
}

void GameEffectLayer::onEnter() {
    BasicLayer::onEnter();
    // Both registrations are undone in onExit; without that the notification centre would keep
    // calling a layer that has left the scene.
    NotificationCenterExtra::getInstance()->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(GameEffectLayer::onBlocksplashed),
                                                            ObserverName::BLOCKSPLASHED, nullptr);
    NotificationCenterExtra::getInstance()->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(GameEffectLayer::onDaoJuBeginUsed),
                                                            ObserverName::ONDAOJU_USED_INGAME, nullptr);
}

void GameEffectLayer::onExit() {
    BasicLayer::onExit();
    NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::BLOCKSPLASHED);
    NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::ONDAOJU_USED_INGAME);
}

void GameEffectLayer::onBlocksplashed(engine::Ref* sender) {
    // A sender of none of the three types keeps these defaults: its id of -1 is still reported to
    // the menu, but no icon flies. Blocks and buffs keep DISMISS_NORMAL, as only a cube brings a
    // form.
    int id = -1;
    DISMISSINDEX form = DISMISS_NORMAL;
    int category = kOther;
    engine::Node* piece = nullptr;
    if (auto* cube = dynamic_cast<CubeSprite*>(sender)) {
        id = cube->getCubeKind();
        form = static_cast<DISMISSINDEX>(cube->getCubeKindAfterDismiss());
        category = kCube;
        piece = cube;
    } else if (auto* block = dynamic_cast<CubeBlock*>(sender)) {
        id = block->getBlockId();
        category = kMapItem;
        piece = block;
    } else if (auto* buff = dynamic_cast<CubeBuff*>(sender)) {
        id = buff->getBuffId();
        category = kBuff;
        piece = buff;
    }
    showCubeMoveToMenu(id, form, category, piece ? ToolFunc::getNodeWorldPos(piece) : engine::Vec2());
}

// The count that decides the goal changes at once; the panel's number when the icon arrives. A
// panel flies only as many icons as its target required.
void GameEffectLayer::showCubeMoveToMenu(int id, DISMISSINDEX form, int category, const engine::Vec2& worldPos) {
    if (!menu_) return;
    // Translated before anything is counted, so that the menu, the tip lookup and the icon's tag
    // all use the same target id.
    if (menu_->isExTarget()) id = exTargetOf(id, form);
    // Stands before the returns below, so a piece is reported even when its panel needs no more
    // icons.
    menu_->setDismissItemNum(id, 1);
    if (id < 0) return;
    // This is a copy of the map, but its values point to the tips themselves, so setCount changes
    // the live ones.
    const auto tips = menu_->getTargetMap();
    auto found = tips.find(static_cast<uint32_t>(id));
    if (found == tips.end() || found->second->getCount() == 0) return;
    TargetTip* tip = found->second;
    // With a count of 2 the first piece leaves 1 and the second 0; the third stops at the test
    // above.
    tip->setCount(tip->getCount() - 1);
    menu_->CartoonOfTargetBg(0.25f);
    engine::Sprite* icon = targetPicture(id, form, category);
    if (!icon) return;
    icon->setPosition(worldPos);
    addChild(icon, 5, id);
    flyToPanel(icon, tip->getTipPosition(), 0);
    // Keeps time with flyToPanel: 0.25 s to scale 0.9 during the flight, then 0.25 s to 1.2 during
    // the fade.
    icon->runAction(engine::Sequence::create({engine::ScaleTo::create(0.25f, 0.9f), engine::ScaleTo::create(0.25f, 1.2f)}));
}

engine::Sprite* GameEffectLayer::targetPicture(int id, DISMISSINDEX form, int category) const {
    std::string name;
    if (category == kBuff) {
        name = AnimationManager::fillFrameNumber(PathConfig::RES_GAME + ItemBuffModel::getInstance()->getDataStrWithId(id).oriItemIconStatus1Name, 0);
    } else if (category == kMapItem) {
        // A cube flies as its own kind unless the level counts specials and the cube has a form;
        // then the next branch picks the picture by target id.
        name = AnimationManager::fillFrameNumber(PathConfig::RES_GAME + ItemMapModel::getInstance()->getDataWithIdAndKey(id).oriItemIconName, 0);
    } else if (category == kCube && (form == DISMISS_NORMAL || !menu_->isExTarget())) {
        name = PathConfig::RES_GAME + ItemDataModel::getInstance()->getDataWithIdAndStatus(id, 1).oriItemIconName;
    } else if (category == kCube) {
        const std::string picture = exTargetPicture(id);
        if (!picture.empty()) name = PathConfig::RES_GAME + picture;
    }
    // The name is still empty for kOther and for a special id outside 1 to 13; null tells the
    // caller that there is nothing to fly.
    return name.empty() ? nullptr : ToolFunc::getSpriteFromLoadedPlist(name);
}

// After `approach` seconds of its own movement the icon flies 0.25 s (0.5 s after an approach) to
// the panel, redraws its number there, fades and goes.
void GameEffectLayer::flyToPanel(engine::Node* icon, const engine::Vec2& panel, float approach) {
    const float flight = approach > 0 ? 0.5f : 0.25f;
    std::vector<engine::FiniteTimeAction*> steps;
    if (approach > 0) steps.push_back(engine::MoveBy::create(approach, engine::Vec2(0, -93)));
    // The target is absolute, so the drop of 93 during the approach doesn't shift the landing
    // point.
    steps.push_back(engine::MoveTo::create(flight, panel + engine::Vec2(10, 0)));
    // The callback captures this layer, so the icon must already be its child, as both callers see
    // to.
    steps.push_back(engine::CallFuncN::create([this](engine::Node* node) { gameMenuLayerUI(node); }));
    steps.push_back(engine::FadeOut::create(0.25f));
    steps.push_back(engine::RemoveSelf::create());
    icon->runAction(engine::Sequence::create(steps));
}

// Runs only after the flight, so menu_ is tested afresh instead of relying on the test made at the
// start.
void GameEffectLayer::gameMenuLayerUI(engine::Node* icon) {
    if (menu_) menu_->setUIDismissItemNum(icon->getTag());
}

void GameEffectLayer::advanceCubeExchange(DISMISSINDEX a, DISMISSINDEX b, const engine::Vec2& worldPos) {
    // Each id from swapTargets is counted and flown separately, all from the same point.
    for (int id : BoardRules::swapTargets(a, b)) showCubeMoveToMenu(id, kSwapForm, kCube, worldPos);
}

// The given piece is itself the flying icon, so it must come without a parent. It joins the layer
// before the tests, and therefore each early exit below has to remove it again.
void GameEffectLayer::showWanDouDisAction(engine::Node* piece, int kind) {
    if (!piece) return;
    addChild(piece);
    if (!menu_) {
        piece->removeFromParent();
        return;
    }
    menu_->setDismissItemNum(kind, 1);
    const auto tips = menu_->getTargetMap();
    auto found = tips.find(static_cast<uint32_t>(kind));
    // No flight is due: the piece has nowhere to go and leaves at once.
    if (kind < 0 || found == tips.end() || found->second->getCount() < 1) {
        piece->removeFromParent();
        return;
    }
    found->second->setCount(found->second->getCount() - 1);
    // Equals the moment of landing, 0.25 s of approach plus 0.5 s of flight.
    menu_->CartoonOfTargetBg(0.75f);
    // gameMenuLayerUI reads the target from this tag; the addChild above set none.
    piece->setTag(kind);
    flyToPanel(piece, found->second->getTipPosition(), 0.25f);
    // The wait covers the approach, and the two scalings then match the flight of 0.5 s and the
    // fade of 0.25 s.
    piece->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.25f), engine::ScaleTo::create(0.5f, 0.9f), engine::ScaleTo::create(0.25f, 1.2f)}));
}
