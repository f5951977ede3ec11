// A screenshot is either written whole or reported: a full disk must not pass for a picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/render/font_library.h"
#include "platform/render/renderer.h"

namespace plat {
namespace {

TEST(ScreenshotTest, IsWrittenWholeOrReported) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Open()) << fonts.Error();
    auto renderer = Renderer::Headless(64, 48, CATNIP_CONTENT_DIR, fonts);
    ASSERT_TRUE(renderer);
    const std::string picture =
        (std::filesystem::temp_directory_path() / ("catnip-shot-" + std::to_string(::getpid()) + ".png")).string();
    EXPECT_TRUE(renderer->SaveScreenshot(picture));
    EXPECT_GT(std::filesystem::file_size(picture), 8u);
    std::filesystem::remove(picture);

    Log::ClearCaptured();
    EXPECT_FALSE(renderer->SaveScreenshot("/dev/full"));  // every write fails as on a full disk
    EXPECT_TRUE(Log::Contains("Cannot write the screenshot /dev/full: No space left on device"))
        << testing::PrintToString(Log::Captured());
    EXPECT_FALSE(renderer->SaveScreenshot("/no such folder/shot.png"));
    EXPECT_TRUE(Log::Contains("Cannot write the screenshot /no such folder/shot.png: No such file or directory"));
}

}  // namespace
}  // namespace plat
