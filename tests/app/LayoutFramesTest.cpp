/*
 * Checks that every picture named by the layouts in res/ui can be found among the loaded sheets
 * and files. The layout files are listed and parsed one by one, and collect walks each widget
 * tree, gathering names from the keys that pictureKeys gives for the widget's type. Each name is
 * then looked up in LoadedPictures, as a file or as a sheet frame depending on its local flag.
 * Minimum counts of layouts and pictures keep the test from passing on an empty search.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/LoadedPictures.h"
#include "support/engine/AppFixture.h"

namespace {

// The picture keys the layout reader loads, per widget type (see engine/ui/LayoutReader.h).
const std::map<std::string, std::vector<std::string>>& pictureKeys() {
    // Shared by the container types in the table below, which all take their picture from the same
    // key.
    static const std::vector<std::string> panel = {"backgroundImage"};
    static const std::map<std::string, std::vector<std::string>> keys = {
        {"Panel", panel},
        {"Layout", panel},
        {"ScrollView", panel},
        {"ListView", panel},
        {"PageView", panel},
        {"Button", {"normal", "pressed", "disabled"}},
        {"ImageView", {"image"}},
        {"LoadingBar", {"image"}},
        {"CheckBox", {"background", "backgroundSelected", "cross", "backgroundDisabled", "crossDisabled"}},
        {"TextAtlas", {"charMap"}},
        {"TextBMFont", {"fnt"}},
    };
    return keys;
}

// Widgets whose picture is always a file of its own (a character map, a bitmap font).
bool namesAFile(const std::string& type) { return type == "TextAtlas" || type == "TextBMFont"; }

struct Picture {
    std::string name;
    bool local;        // an image file under res/, not a sheet frame
    std::string where;  // layout file and widget name
};

void collect(const rapidjson::Value& widget, const std::string& file, std::vector<Picture>* out) {
    if (!widget.IsObject()) return;
    const auto type = widget.FindMember("type");
    const auto res = widget.FindMember("resType");
    // Either sign is enough: a resType of "local", or a type whose picture is always a file. A
    // TextBMFont without any resType therefore still counts as local.
    const bool local = (res != widget.MemberEnd() && res->value.IsString() && std::string(res->value.GetString()) == "local") ||
                       (type != widget.MemberEnd() && type->value.IsString() && namesAFile(type->value.GetString()));
    const auto name = widget.FindMember("name");
    const std::string where =
        file + " " + (name != widget.MemberEnd() && name->value.IsString() ? name->value.GetString() : "?");
    if (type != widget.MemberEnd() && type->value.IsString()) {
        const auto keys = pictureKeys().find(type->value.GetString());
        // A type missing from the table adds no pictures of its own, but its children are still
        // visited below.
        if (keys != pictureKeys().end())
            for (const std::string& key : keys->second) {
                const auto it = widget.FindMember(key.c_str());
                // An absent, non-string or empty value means the widget names no picture here, so
                // it is not an error.
                if (it != widget.MemberEnd() && it->value.IsString() && it->value.GetStringLength() > 0)
                    out->push_back({it->value.GetString(), local, where});
            }
    }
    const auto children = widget.FindMember("children");
    if (children != widget.MemberEnd() && children->value.IsArray())
        for (const rapidjson::Value& child : children->value.GetArray()) collect(child, file, out);
}

std::vector<std::string> layoutFiles(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            // The length test keeps size() - 5 from wrapping below zero and drops a bare ".json";
            // "a.json" has 6 characters and is compared from position 1.
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) names.push_back(name);
        }
        closedir(d);
    }
    // readdir promises no order, so sorting makes the layout named in a failure the same on every
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

class LayoutFramesTest : public AppFixture {};

TEST_F(LayoutFramesTest, EveryPictureALayoutNamesIsInALoadedSheetOrAFile) {
    const std::string res = resourceDir();
    const std::vector<std::string> files = layoutFiles(res + "/ui");
    // A folder that cannot be opened yields an empty list, which stops the test here.
    ASSERT_GT(files.size(), 20u);

    std::vector<Picture> pictures;
    for (const std::string& name : files) {
        std::ifstream in(res + "/ui/" + name);
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(text.str().c_str());
        ASSERT_FALSE(doc.HasParseError()) << "ui/" << name;
        collect(doc, "ui/" + name, &pictures);
    }
    ASSERT_GT(pictures.size(), 100u);

    const LoadedPictures loaded(res);

    std::set<std::string> reported;
    for (const Picture& picture : pictures) {
        const bool found =
            picture.local ? loaded.hasFile(picture.name) : loaded.hasFrame(picture.name);
        // insert reports true only for a new name, so a picture missing from many layouts fails
        // once, with the first widget that asked for it.
        if (!found && reported.insert(picture.name).second)
            ADD_FAILURE() << (picture.local ? "no file res/" : "no sheet frame ") << picture.name << " (first asked for by "
                          << picture.where << ")";
    }
    EXPECT_TRUE(reported.empty()) << reported.size() << " pictures missing";
}

}  // namespace
