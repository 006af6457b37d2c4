#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "app/BasicLayer.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class LoadingBar;
class Text;
class TextField;
class Widget;
}  // namespace ui
}  // namespace engine

// The only layer of scene 2: starts the game-server link, loads the tables and the save, preloads
// the pictures and sounds behind a loading bar, then offers the visitor login through the web
// service. It leaves (for the loading scene) when the game server confirms the login, or after six
// one-second ticks when it does not.
class LoginLayer : public BasicLayer {
public:
    static constexpr int kTicksBeforeLeaving = 4;   // the sixth tick leaves
    static constexpr std::size_t kMinPassword = 6;
    static constexpr std::size_t kMaxPassword = 12;
    static constexpr int kMaxFieldLength = 64;     // characters a field takes at most

    ENGINE_CREATE_FUNC(LoginLayer)
    LoginLayer();
    ~LoginLayer() override;
    bool init() override;
    // Where the game server listens: the web service's host and port 8001 unless set (tests).
    static void setGameServer(const std::string& host, std::uint16_t port);
    // How the layer leaves its scene (the scene sets it: to the loading scene).
    void setOnLeave(std::function<void()> leave) { onLeave_ = std::move(leave); }
    const char* typeName() const override { return "LoginLayer"; }

    void onResourceLoaded(float percent);
    void LoginTime(float dt);
    void ToMainScene(engine::Ref* sender);

    engine::ui::Widget* getRoot() const { return root_; }
    engine::ui::Widget* getDialog() const { return dialog_; }
    engine::ui::Text* getStatusText() const { return status_; }

private:
    void loadLoginLayer();
    void updataUI();
    void showLoginInputUI();
    void bindClick(const char* name, void (LoginLayer::*handler)());
    void onVisitorButtonClick();
    void onSwitchButtonClick();
    void onLoginButtonClick();
    void onYesBtnClick();
    void onNoBtnClick();
    void textFieldEvent(engine::ui::TextField* field);
    static void playConfirmSound();
    static std::string& gameServerHost();
    static std::uint16_t& gameServerPort();
    engine::ui::TextField* dialogField(const char* name) const;

    engine::ui::Widget* root_ = nullptr;
    engine::ui::Widget* dialog_ = nullptr;
    engine::ui::LoadingBar* loading_ = nullptr;
    engine::Sprite* fire_ = nullptr;
    engine::ui::Text* status_ = nullptr;
    int ticks_ = 0;
    std::function<void()> onLeave_;
};
