#pragma once

#include <string>
#include <vector>

// At the end of a campaign the save is loaded afresh from its file and compared with what the
// game held and showed: the record (gold, silver, stars, energy, tutorial step), each level's stars
// and score, the bag, the task states and the sign-in days.
namespace CampaignSaveCheck {

// One line per difference ("gold: shown 120, saved 0"); empty when the save holds it all.
std::vector<std::string> compareWithFreshLoad();

}  // namespace CampaignSaveCheck
