#pragma once

// Registers the feature screens that other areas open by name (app's ScreenRegistry): the gold
// recharge ("DepositLayer"), the energy refill ("SupplementEnergyLayer"), the shop ("ShopLayer"),
// the bag ("PackageLayer"), the settings ("SettingLayer"), the recipe book ("RecipeLayer"), the
// kitchen ("KitchenLayer") and the gift bag offer ("GiftBagLayer", built for its gift bag id); the
// opener adds these where they belong. The buy dialog for a shop entry ("BuyItemLayer",
// built for the shop id) and the prompt for missing gold ("BuyItemLayer.lackCoin") put
// themselves on the running scene, above everything; their opener adds nothing.
struct FeatureScreens {
    static void install();
};
