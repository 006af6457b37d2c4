#pragma once

#include <memory>
#include <string>
#include <vector>

class DBHelper;

// At the end of a campaign the save is loaded afresh from its file and compared with what the
// game held and showed: the record (gold, silver, stars, energy, tutorial step), each level's stars
// and score, the bag, the task states and the sign-in days.
class CampaignSaveCheck {
public:
    CampaignSaveCheck();
    ~CampaignSaveCheck();
    CampaignSaveCheck(const CampaignSaveCheck&) = delete;
    CampaignSaveCheck& operator=(const CampaignSaveCheck&) = delete;

    // Once the game has loaded (and so created) its save: the check's own connection to the file
    // is opened and keyed on a worker while the run goes on, so that deriving its key costs the
    // run no time. The fresh load at the end still reads the file as it stands then.
    void start();
    // One line per difference ("gold: shown 120, saved 0"); empty when the save holds it all.
    std::vector<std::string> compareWithFreshLoad();

private:
    std::unique_ptr<DBHelper> fresh_;
};
