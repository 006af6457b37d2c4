/*
 * Fills the screen registry with one creation function per name, so that other code can open these
 * screens without including their classes. No screen is built here; each function builds one when
 * it is called.
 */
#include "features/FeatureScreens.h"

#include "app/ScreenRegistry.h"
#include "features/BuyItemLayer.h"
#include "features/DepositLayer.h"
#include "features/GiftBagLayer.h"
#include "features/KitchenLayer.h"
#include "features/PackageLayer.h"
#include "features/RecipeLayer.h"
#include "features/SettingLayer.h"
#include "features/ShopLayer.h"
#include "features/SupplementEnergyLayer.h"

// Has to run before a screen is first requested by name. The names are the lookup keys, so a
// changed one must be changed at its callers too.
void FeatureScreens::install() {
    ScreenRegistry* registry = ScreenRegistry::getInstance();
    registry->add("DepositLayer", [] { return DepositLayer::create(); });
    registry->add("SupplementEnergyLayer", [] { return SupplementEnergyLayer::create(); });
    registry->add("ShopLayer", [] { return ShopLayer::create(); });
    registry->add("PackageLayer", [] { return PackageLayer::create(); });
    registry->add("SettingLayer", [] { return SettingLayer::create(); });
    registry->add("RecipeLayer", [] { return RecipeLayer::create(); });
    registry->add("KitchenLayer", [] { return KitchenLayer::create(); });
    registry->addWithArgument("GiftBagLayer", [](int id) { return GiftBagLayer::create(id); });
    // Goes through setItem because create() alone would give a dialog without layout or shop id.
    registry->addWithArgument("BuyItemLayer", [](int shopId) { return BuyItemLayer::setItem(shopId); });
    registry->add("BuyItemLayer.lackCoin", [] { return BuyItemLayer::showLackCoin(); });
}
