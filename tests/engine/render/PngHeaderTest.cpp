/*
 * Checks the PNG header reader on handmade headers, then the texture cache on fixture files. The
 * header cases vary a valid 24-byte header, so that a failing row points to one rule. The cache
 * tests rely on the fixture's search path and cover sharing one texture per file, null for
 * unreadable files, and reading through the decode hook.
 */
#include <cstdint>
#include <string>

#include "RenderFixture.h"
#include "engine/render/PngHeader.h"

namespace rendertest {
namespace {

using engine::PngSize;

// Highest byte first, as PNG stores its integers: 720 is 0x2D0 and gives the bytes 00 00 02 D0.
// Each cast keeps only the low 8 bits of the shifted value.
std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The first 24 bytes of a PNG, with parts replaceable to break it.
std::string header(uint32_t width, uint32_t height, uint32_t ihdrLength = 13, const char* type = "IHDR") {
    // 8 signature bytes, then length, type, width and height of 4 bytes each make 24. The default
    // length 13 is that of the full IHDR data, of which only the first 8 bytes are written.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(ihdrLength) + type + be32(width) + be32(height);
}

// Where ok is false, width and height are what the size must read after the refused call.
struct HeaderCase {
    const char* name;
    std::string bytes;
    bool ok;
    int width, height;
};

TEST(PngHeader, ReadsTheSizeFromTheHeaderChunkOnly) {
    // The truncated row keeps 23 of 24 bytes, losing the last byte of the height. The limit is
    // tested from both sides: 0x7fffffff passes and 0x80000000, one more, does not.
    const HeaderCase cases[] = {
        {"plain", header(720, 1280), true, 720, 1280},
        {"header only, no image data", header(1, 1), true, 1, 1},
        {"largest side", header(0x7fffffff, 3), true, 0x7fffffff, 3},
        {"empty", "", false, 0, 0},
        {"truncated in the height", header(4, 4).substr(0, 23), false, 0, 0},
        {"not a PNG signature", "GIF89a" + header(4, 4).substr(6), false, 0, 0},
        {"header chunk of the wrong length", header(4, 4, 12), false, 0, 0},
        {"first chunk not IHDR", header(4, 4, 13, "IDAT"), false, 0, 0},
        {"zero width", header(0, 4), false, 0, 0},
        {"zero height", header(4, 0), false, 0, 0},
        {"side beyond the PNG limit", header(0x80000000u, 4), false, 0, 0},
    };
    for (const HeaderCase& c : cases) {
        // New for each case, so numbers from an earlier row cannot hide a wrong result.
        PngSize size;
        EXPECT_EQ(engine::readPngSize(c.bytes, size), c.ok) << c.name;
        EXPECT_EQ(size.width, c.width) << c.name;
        EXPECT_EQ(size.height, c.height) << c.name;
    }
}

using TextureCacheTest = RenderTest;

TEST_F(TextureCacheTest, AddImageTakesTheSizeFromTheFileAndKeepsOneTexturePerFile) {
    engine::Texture2D* texture = textures()->addImage("ui/button.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 30);
    EXPECT_EQ(texture->getPixelsHigh(), 20);
    EXPECT_EQ(texture->getContentSize(), engine::Size(30, 20));
    EXPECT_EQ(texture->getPath(), fixturesDir() + "ui/button.png");
    // The relative name and the full path lead to the same file, so both must give the texture
    // already made.
    EXPECT_EQ(textures()->addImage("ui/button.png"), texture);
    EXPECT_EQ(textures()->addImage(fixturesDir() + "ui/button.png"), texture);
    EXPECT_EQ(textures()->getTextureForKey("ui/button.png"), texture);
    EXPECT_EQ(textures()->textureCount(), 1u);

    textures()->removeAllTextures();
    EXPECT_EQ(textures()->getTextureForKey("ui/button.png"), nullptr);
    EXPECT_EQ(textures()->textureCount(), 0u);
}

TEST_F(TextureCacheTest, FilesThatAreNotImagesGiveNull) {
    // The last name, ui, is a folder.
    for (const char* file : {"ui/none.png", "ui/notpng.png", "ui/truncated.png", "", "ui"}) {
        EXPECT_EQ(textures()->addImage(file), nullptr) << file;
    }
    EXPECT_EQ(textures()->textureCount(), 0u);
}

TEST_F(TextureCacheTest, ImagesAreReadThroughTheDecodeHook) {
    // Read before the hook is set, so these are the bytes as they are on disk.
    const std::string realPng = engine::FileUtils::getInstance()->getDataFromFile("ui/button.png");
    engine::FileUtils::getInstance()->setDecodeHook([&](const std::string& path, std::string bytes) {
        return path.find("notpng") != std::string::npos ? realPng : bytes;
    });
    // The same file gives null without the hook, so a texture of 30 x 20 can only come from the
    // hook's output.
    engine::Texture2D* texture = textures()->addImage("ui/notpng.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), engine::Size(30, 20));
}

}  // namespace
}  // namespace rendertest
