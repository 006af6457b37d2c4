#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/LoadedPictures.h"
#include "base/PathConfig.h"
#include "data/DataModelOperater.h"
#include "data/ItemModel.h"
#include "data/RewardModels.h"
#include "support/engine/AppFixture.h"

namespace {

// The resource folders a bare name in code is put under (a helper adds the folder).
const std::map<std::string, std::string>& folders() {
    static const std::map<std::string, std::string> byName = {
        {"RES_COMMON", PathConfig::RES_COMMON},     {"RES_DISMISS_EFFECT", PathConfig::RES_DISMISS_EFFECT},
        {"RES_GAME", PathConfig::RES_GAME},         {"RES_PARTICLE", PathConfig::RES_PARTICLE},
        {"RES_UI", PathConfig::RES_UI},             {"RES_ANIMATION", PathConfig::RES_ANIMATION},
        {"ICON", ItemModel::kIconFolder},
    };
    return byName;
}

bool inFolder(const std::string& name) {
    for (const auto& folder : folders())
        if (name.compare(0, folder.second.size(), folder.second) == 0) return true;
    return false;
}

// Names the code asks for that res/ deliberately does not ship.
const std::set<std::string> kNotShipped = {};

struct Asked {
    std::string name;   // as written, a folder added when the line names one
    bool bare;          // not in a resource folder: a helper puts it under one of them
    int count;          // frames of a "%d" pattern, 0 when the code does not say
    std::string where;  // file and line
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::regex kSource(R"(\.(cpp|h)$)");
const std::regex kLiteral(R"re("([A-Za-z][^"\\]*\.(png|fnt))")re");
const std::regex kFolderBefore(R"re(PathConfig::(RES_\w+)\s*\+\s*(\(\s*\w+\s*\?\s*("[^"]*"\s*:\s*)?)?$)re");
const std::regex kComment(R"((^|\s)//.*$)");
const std::regex kNumber(R"(\d+)");
const std::regex kCountAfter(R"(^\s*,\s*(\w+))");
const std::regex kAssigned(R"((\w+)\s*=[^=;]*$)");

void sourceFiles(const std::string& dir, std::vector<std::string>* out) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = dir + "/" + name;
        if (e->d_type == DT_DIR) sourceFiles(path, out);
        else if (std::regex_search(name, kSource)) out->push_back(path);
    }
    closedir(d);
}

// A count written as a number or as a named constant ("constexpr int kFrames = 7").
int countValue(const std::string& file, const std::string& count) {
    std::smatch m;
    if (std::regex_match(count, kNumber)) return std::stoi(count);
    if (count.size() > 1 && count[0] == 'k' && std::regex_search(file, m, std::regex("\\b" + count + R"(\s*=\s*(\d+))")))
        return std::stoi(m[1]);
    return 0;
}

// The frame count a "%d" pattern is played with: the count right after the literal, or after
// the variable the literal is kept in where that is passed on ("pattern, 4"); 0 when unknown.
int frameCount(const std::string& file, const std::string& before, const std::string& after) {
    std::smatch m;
    if (std::regex_search(after, m, kCountAfter)) return countValue(file, m[1]);
    if (!std::regex_search(before, m, kAssigned)) return 0;
    const std::string variable = m[1];
    if (std::regex_search(file, m, std::regex("\\b" + variable + R"(\s*,\s*(\w+))"))) return countValue(file, m[1]);
    return 0;
}

// Every literal ending in ".png" or ".fnt" in code; a fragment of a composed name (".png",
// "0.png", "_click_0.png") is not a name. A folder comes from "PathConfig::RES_X +" on the same
// line before the literal (also through "(flag ? "a.png" : ").
void collectLiterals(const std::string& path, const std::string& shown, std::vector<Asked>* out) {
    const std::string text = readFile(path);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = std::regex_replace(line, kComment, "");
        for (std::sregex_iterator it(line.begin(), line.end(), kLiteral), end; it != end; ++it) {
            const std::string before = line.substr(0, it->position());
            std::smatch folder;
            std::string name = (*it)[1];
            bool bare = !inFolder(name);
            if (std::regex_search(before, folder, kFolderBefore) && folders().count(folder[1])) {
                name = folders().at(folder[1]) + name;
                bare = false;
            }
            const int count = frameCount(text, before, line.substr(it->position() + it->length()));
            out->push_back({name, bare, count, shown + ":" + std::to_string(number)});
        }
    }
}

std::string numbered(const std::string& pattern, int n) {
    const std::size_t at = pattern.find("%d");
    return pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2);
}

// The names one literal stands for: each frame of a pattern with a known count (frames are
// numbered from 0); a pattern whose number the code works out (a kind, a day) stands for none.
std::vector<std::string> expand(const std::string& name, int count) {
    if (name.find("%d") == std::string::npos) return {name};
    std::vector<std::string> frames;
    for (int i = 0; i < count; ++i) frames.push_back(numbered(name, i));
    return frames;
}

class CodePicturesTest : public AppFixture {};

TEST_F(CodePicturesTest, EveryPictureAndFontTheCodeNamesIsShipped) {
    const std::string res = resourceDir();
    std::vector<std::string> files;
    sourceFiles(res + "/../src", &files);
    ASSERT_GT(files.size(), 100u);
    std::vector<Asked> asked;
    for (const std::string& file : files) collectLiterals(file, file.substr(res.size() + 4), &asked);
    ASSERT_GT(asked.size(), 100u);

    // Pictures named by the shipped tables.
    DataModelOperater::getInstance()->initAllDataModel();
    for (const auto& item : ItemModel::getInstance()->getAllData())
        if (!item.second->Icon.empty()) asked.push_back({item.second->Icon, false, 0, "Item.json"});
    for (const auto& icon : HeadIconModel::getInstance()->getAllData())
        asked.push_back({PathConfig::RES_UI + icon.second + ".png", false, 0, "HeadIcon.json"});

    const LoadedPictures loaded(res);
    const auto found = [&](const std::string& name, bool bare) {
        if (loaded.has(name)) return true;
        if (!bare) return false;
        for (const auto& folder : folders())
            if (loaded.has(folder.second + name)) return true;
        return false;
    };
    std::set<std::string> reported;
    for (const Asked& one : asked) {
        if (kNotShipped.count(one.name)) continue;
        for (const std::string& name : expand(one.name, one.count))
            if (!found(name, one.bare) && reported.insert(name).second)
                ADD_FAILURE() << "nothing provides " << name << (one.bare ? " (in any folder)" : "") << ", asked for at "
                              << one.where;
    }
    EXPECT_TRUE(reported.empty()) << reported.size() << " names missing";
}

}  // namespace
