#pragma once

// Registers the home screens that other areas open by name (app's ScreenRegistry): the
// level-start popup, built for the level it is given, which the battle's fail and pause screens
// open for a retry; the level's ranking panel, which the battle's result screen shows under its
// panel; the sign-in board and the task screen.
struct HomeScreens {
    static void install();
};
