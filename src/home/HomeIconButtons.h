#pragma once

#include <string>
#include <vector>

class MainLayer;

// One feature button of the home map's top bar: the screen it opens, by the class name under
// which the screen's area registers it (app's ScreenRegistry), and where the screen goes. The
// home map's own screens are opened by a member of the map instead. A button whose screen is
// not registered yet only plays its sound.
struct HomeIconButton {
    const char* name;
    int tag;
    const char* screen;        // "" when `open` does the work
    int zOrder;
    bool popsFromButton;       // the screen pops in from the button's position
    void (MainLayer::*open)();  // null when the screen is opened by name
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

    // The buttons opened on touch end, in the order of the top bar.
    static const std::vector<HomeIconButton>& featureButtons();
    // The screen a counter button opens on touch begin ("" for none) and its z-order.
    static const char* counterScreen(int tag, int& zOrder);
    static const HomeIconButton* byTag(int tag);
};
