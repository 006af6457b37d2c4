#pragma once

// The home map's process-wide marks that other areas set: the battle's end screens before they
// leave for the map, the synchronisation reply handler. They live here, below all of them,
// because neither the battle nor the link may include the home map; `MainLayer` reads the same
// storage under its own names.
struct HomeMapMarks {
    // Whether a synchronisation reply with data has arrived in this process: the home map rebuilds
    // its floors once, after the first.
    static inline bool hasSync = false;
    // A level-start popup that the map opened by itself for a newly reached level is open.
    static inline bool hasOpen = false;
    // The cat jumps to the next level when the map is built.
    static inline bool isCatJump = false;
};
