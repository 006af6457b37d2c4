/*
 * Checks that a formatted log line reaches the installed sink without a line break, and stderr
 * with one once the sink is null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Log.h"

namespace engine {
namespace {

TEST(LogTest, FormatsOneLineToTheSinkAndToStderrWithoutOne) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    log("level %d of %s", 12, "map");
    const std::string longText(5000, 'x');
    log("%s|", longText.c_str());
    // The sink refers to the local lines vector, so it must not outlive this test.
    setLogSink(nullptr);

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "level 12 of map");
    EXPECT_EQ(lines[1], longText + "|");

    testing::internal::CaptureStderr();
    log("to %s", "stderr");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "to stderr\n");
}

}  // namespace
}  // namespace engine
