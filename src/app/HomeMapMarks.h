#pragma once

// The home map's marks that the battle's end screens set before they leave for the map. They
// live here, below both areas, because the battle may not include the home map.
struct HomeMapMarks {
    // A level-start popup that the map opened by itself for a newly reached level is open.
    static inline bool hasOpen = false;
    // The cat jumps to the next level when the map is built.
    static inline bool isCatJump = false;
};
