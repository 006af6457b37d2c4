#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/services/FileUtils.h"

// A fresh folder of table files that the readers find as "data/<name>".
class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/bs_data_XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        root_ = std::string(made) + "/";
        auto* files = engine::FileUtils::getInstance();
        ASSERT_TRUE(files->createDirectory(root_ + "data"));
        files->setSearchPaths({root_});
    }

    void TearDown() override { engine::FileUtils::getInstance()->removeDirectory(root_); }

    // Writes data/<name> and answers the path the readers are given.
    std::string table(const std::string& name, const std::string& content) {
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(content, root_ + "data/" + name));
        return "data/" + name;
    }

    std::string root_;
};
