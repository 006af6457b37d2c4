#pragma once

// Registers the social screens that other areas open by name (app's ScreenRegistry): the friend
// list, the mailbox and the invitations from the top bar, the add-friends frame from the level
// ranking, the floor locks and the settings, the invitations from the floor locks and the
// kitchen, and the ask-for-energy dialog from the energy refill.
struct SocialScreens {
    static void install();
};
