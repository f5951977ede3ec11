#pragma once
// Drawing through a DrawContext without a window: a software renderer on a small target surface
// and a sprite library over an art folder of the test's own, removed afterwards.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/render/font_library.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_library.h"

namespace plat {

template <class TestBase = ::testing::Test>
class DrawContextFixture : public TestBase {
protected:
    // The art folder holds one picture, `art`.svg; the target is `targetSize` pixels square.
    void Open(int targetSize, const std::string& art, const std::string& svg) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        dir_ = std::filesystem::temp_directory_path() / ("catnip-draw-" + art + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_ / "art");
        std::ofstream(dir_ / "art" / (art + ".svg")) << svg;
        target_ = SDL_CreateRGBSurfaceWithFormat(0, targetSize, targetSize, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        sprites_ = std::make_unique<SpriteLibrary>(dir_.string());
        texts_ = std::make_unique<TextTextureCache>(fonts_);
    }

    void TearDown() override {
        texts_.reset();
        sprites_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (target_) SDL_FreeSurface(target_);
        SDL_Quit();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path dir_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    FontLibrary fonts_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<TextTextureCache> texts_;
};

}  // namespace plat
