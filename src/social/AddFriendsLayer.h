#pragma once

#include "app/BasicLayer.h"

// The add-friends frame: the find-by-id tab and the random-players tab stacked on each other.
// The tab in front has z-order 2, the other 1; switching only exchanges them, so both keep
// their state. It opens on the find-by-id tab and sends nothing by itself.
class AddFriendsLayer : public BasicLayer {
public:
    static constexpr int kRandomTabTag = 1;
    static constexpr int kFindTabTag = 2;
    static constexpr int kFront = 2;
    static constexpr int kBack = 1;
    static constexpr int kRandomCount = 5;
    static constexpr int kOfflineText = 33;

    ENGINE_CREATE_FUNC(AddFriendsLayer)
    bool init() override;
    const char* typeName() const override { return "AddFriendsLayer"; }

    // The tab buttons, shared by the tabs: the tab that calls goes back.
    static void showFindTab(engine::Node* tab);
    // Only with a working link: the random tab comes forward, asks for new candidates and shows
    // its loading state; otherwise toast text 33.
    static void showRandomTab(engine::Node* tab);
    // Gives the mail screen its touches back and empties the frame.
    static void closeFrame(engine::Node* tab);
    static void requestCandidates();
};
