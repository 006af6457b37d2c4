#pragma once

// The five scenes by number; only the battle takes a level number.
enum SCENEINDEX {
    SCENE_UPGRADE = 1,  // update check and resource-pack download; the first scene
    SCENE_LOGIN = 2,
    SCENE_LOADING = 3,  // loads every table and the local save, then the home map after 1 s
    SCENE_MAIN = 4,     // home map
    SCENE_GAME = 5,     // battle for one level
};
