#pragma once

#include <string>
#include <vector>

class MainLayer;

// One feature button of the home map's top bar: the screen it opens, by the class name under
// which the screen's area registers it (app's ScreenRegistry), and where the screen goes. Some
// buttons go through a member of the map first (it calms the button's badge, or decides between
// the home map's own star-reward dialogs). A button whose screen is not registered yet only
// plays its sound.
struct HomeIconButton {
    const char* name;
    int tag;
    const char* screen;        // "" for the home map's own dialogs
    int zOrder;
    bool popsFromButton;       // the screen pops in from the button's position
    void (MainLayer::*open)();  // null when the button opens its screen directly
};

// One counter of the top bar: a touch pulses its labels and bar and, for gold and energy, opens
// the screen that adds to it.
struct HomeCounterButton {
    const char* name;
    int tag;
    const char* screen;  // "" for none
    int zOrder;
    std::vector<const char*> pulsed;
};

class HomeIconButtons {
public:
    static constexpr int kSilverTag = 8242;
    static constexpr int kGoldTag = 8243;
    static constexpr int kStarTag = 8244;
    static constexpr int kEnergyTag = 8200;
    static constexpr int kSignInTag = 8197;
    static constexpr int kStarAwardTag = 8199;
    static constexpr int kKitchenTag = 8208;
    static constexpr int kMailTag = 8201;
    static constexpr int kRecipeTag = 8209;

    // The buttons opened on touch end, in the order of the top bar.
    static const std::vector<HomeIconButton>& featureButtons();
    static const std::vector<HomeCounterButton>& counterButtons();
    static const HomeIconButton* byTag(int tag);
    static const HomeCounterButton* counterByTag(int tag);
};
