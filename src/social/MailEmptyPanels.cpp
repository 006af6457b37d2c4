/*
 * Builds the panel for an empty mailbox page from a given layout and wires its buttons to open
 * other screens. Each opened screen goes on the running scene, after the mailbox's touch listener
 * is switched off.
 */
#include "social/MailEmptyPanels.h"

#include "engine/core/Director.h"
#include "engine/ui/LayoutReader.h"
#include "social/AddFriendsLayer.h"
#include "social/BegFreeSpiritLayer.h"
#include "social/FriendEmailLayer.h"
#include "social/SocialUi.h"

namespace {

constexpr const char* kOpenSound = "dakaichuangkou.mp3";

void openOverMailbox(engine::Node* screen) {
    FriendEmailLayer::setListenerEnable(false);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (screen && scene) scene->addChild(screen);
}

}  // namespace

bool MailEmptyPanel::initWith(const char* layout, bool openSound, bool demand) {
    if (!BasicLayer::init()) return false;
    engine::ui::Widget* root = engine::ui::LayoutReader::load(layout);
    if (!root) return false;
    addChild(root);
    setContentSize(root->getContentSize());
    // The handler captures the flag by value and not the panel, so it does not depend on the
    // panel's members.
    SocialUi::onEnded(root, "Button_Addfriends", [openSound] {
        if (openSound) SocialUi::playSound(kOpenSound);
        openOverMailbox(AddFriendsLayer::create());
    });
    if (demand) {
        SocialUi::onEnded(root, "Button_Demand", [] {
            SocialUi::playSound(kOpenSound);
            openOverMailbox(BegFreeSpiritLayer::create());
        });
    }
    return true;
}
