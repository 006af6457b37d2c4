// The two dialog steps: the nickname (step 1) and the new-player gift (step 2).
#include "app/AnimationManager.h"
#include "base/PathConfig.h"
#include "battle/guide/NewbieGuideLayer.h"
#include "data/TutorialModels.h"
#include "data/player/DBHelper.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/ClippingNode.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"

namespace {

constexpr float kGiftFlightDelay = 0.5f;
constexpr int kSilverCoins = 5;

// A null root gives null, so a dialog that failed to load simply gets no listeners.
engine::ui::Widget* seek(engine::Node* root, const char* name) {
    return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
}

// Every entry number from 0 up to the number of entries, so a table numbered 1 ... n is paid whole.
template <class Visit>
void eachGiftRow(Visit visit) {
    const NewPlayerGiftModel* gifts = NewPlayerGiftModel::getInstance();
    const int count = int(gifts->size());
    // The bound is inclusive and missing numbers are skipped: three entries numbered 1 to 3 are
    // tried as 0, 1, 2 and 3, and 0 finds nothing. The claim and its animation share this walk, so
    // both cover the same entries.
    for (int id = 0; id <= count; ++id) {
        if (const NewPlayerGiftElem* gift = gifts->getData(id)) visit(*gift);
    }
}

}  // namespace

engine::ui::Widget* NewbieGuideLayer::loadDialog(const std::string& file) {
    engine::ui::Widget* dialog = engine::ui::LayoutReader::load(PathConfig::RES_UI + file);
    // An empty node replaces the stencil even when the dialog fails to load, so no hole from an
    // earlier stencil remains. A loaded dialog then grows from a fifth of its size to full size in
    // 0.2 s.
    mask_->setStencil(engine::Node::create());
    if (!dialog) return nullptr;
    dialog->setScale(0.2f);
    mask_->addChild(dialog);
    dialog->runAction(engine::ScaleTo::create(0.2f, 1.0f));
    return dialog;
}

void NewbieGuideLayer::LoadNickname() {
    engine::ui::Widget* dialog = loadDialog("Setting_ChangeName.json");
    if (engine::ui::Widget* yes = seek(dialog, "Button_Yes")) {
        yes->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { nickCallback(sender, type); });
    }
    if (auto* field = dynamic_cast<engine::ui::TextField*>(seek(dialog, "TextField_Name"))) {
        field->addEventListener(
            [this](engine::Ref* sender, engine::ui::TextField::EventType type) { textFieldEvent(sender, type); });
    }
}

void NewbieGuideLayer::textFieldEvent(engine::Ref* sender, engine::ui::TextField::EventType type) {
    // Each time the field gains the keyboard its text is cleared, including a name typed earlier.
    // nickEdited_ stays true from the first time on.
    if (type != engine::ui::TextField::EventType::ATTACH_WITH_IME) return;
    if (auto* field = dynamic_cast<engine::ui::TextField*>(sender)) field->setString("");
    nickEdited_ = true;
}

void NewbieGuideLayer::nickCallback(engine::Ref* sender, TouchEventType type) {
    // The confirm button does nothing until the field has been entered once, so the text the
    // dialog came with cannot be taken as a nickname.
    if (type != TouchEventType::ENDED || !nickEdited_) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The dialog is not kept in a member; the field is searched for below the button's parent, so
    // the layout must keep the two together there. An empty name leaves the dialog open.
    auto* field = dynamic_cast<engine::ui::TextField*>(seek(button ? button->getParent() : nullptr, "TextField_Name"));
    if (!field || field->getString().empty()) return;
    UserDataModel::getInstance()->setNick(field->getString());
    closeSoon(false);
}

void NewbieGuideLayer::LoadGift() {
    engine::ui::Widget* dialog = loadDialog("xinshoudalibao_1.json");
    // Both buttons share one callback, which tells them apart by name; renaming the claim button
    // in the layout would make it close without paying.
    for (const char* name : {"Button_lingqu", "Button_4"}) {
        if (engine::ui::Widget* button = seek(dialog, name)) {
            button->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { giftCallback(sender, type); });
        }
    }
}

// The claim pays every entry (an entry with an item pays only the item) and starts unlimited
// energy once; the close button pays nothing. Either way the step closes and the player is saved.
void NewbieGuideLayer::giftCallback(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (button && button->getName() == "Button_lingqu") {
        UserDataModel* player = UserDataModel::getInstance();
        eachGiftRow([player](const NewPlayerGiftElem& gift) {
            if (gift.RewardID > 0) {
                // The amount is narrowed to 16 bits, so the table must stay at or below 65535;
                // 65537 would arrive as 1.
                player->getPackage()->addItem(uint32_t(gift.RewardID), uint16_t(gift.RewardNUM));
            } else if (gift.SilverNUM > 0) {
                player->addSilver(unsigned(gift.SilverNUM));
            }
        });
        player->UseNoLimitPhy();
        // The flight runs on the parent because this layer is about to close and its own actions
        // would end with it. The callback receives that parent as the node to draw on.
        if (engine::Node* scene = getParent()) {
            scene->runAction(engine::Sequence::create(
                {engine::DelayTime::create(kGiftFlightDelay), engine::CallFuncN::create(&NewbieGuideLayer::giftAnimation)}));
        }
    }
    closeSoon(false);
    // Saving comes after the payment so that the stored player already holds the gift.
    if (DBHelper* db = DBHelper::shared()) db->saveData();
}

void NewbieGuideLayer::giftAnimation(engine::Node* node) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre(visible.width / 2, visible.height / 2);
    AnimationManager* animations = AnimationManager::getInstance();
    // The same choice as in the claim, item before silver, keeps what is shown in step with what
    // was paid. Nothing is paid here, so losing the animation costs the player nothing.
    eachGiftRow([&](const NewPlayerGiftElem& gift) {
        if (gift.RewardID > 0) {
            animations->itemGetCartoon(centre, gift.RewardID, node, gift.RewardNUM);
        } else if (gift.SilverNUM > 0) {
            // The silver effect gets the same kSilverCoins whatever the amount: an entry of 10
            // looks like one of 500.
            animations->CoinGetCartoon(centre, kSilverCoins, node, 0);
        }
    });
}
