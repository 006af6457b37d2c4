#pragma once

#include <string>

// The resource folders. Every resource path is one of these plus a file name, relative to the
// search paths, so a downloaded file of the same path overrides the packaged one.
struct PathConfig {
    inline static const std::string RES_COMMON = "common/";
    inline static const std::string RES_DISMISS_EFFECT = "dismiss_effect/";
    inline static const std::string RES_FONT = "font/";
    inline static const std::string RES_GAME = "game/";
    inline static const std::string RES_GUIDE = "guide/";
    inline static const std::string RES_PARTICLE = "particle/";
    inline static const std::string RES_SHADERS = "shaders/";
    inline static const std::string RES_SOUND = "sound/";
    inline static const std::string RES_UI = "ui/";
    inline static const std::string RES_ITEM = "item/";
    inline static const std::string RES_ANIMATION = "animation/";
    inline static const std::string RES_DATA = "data/";
};
