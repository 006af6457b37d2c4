#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

// One of the kitchen's four food slots: the food (kind, level, change count, stop flag), the
// countdown to its next change as the server reported it, and the slot's button, panel and
// progress bar. A food changes five times, then stops and hides its panel.
class FoodNode : public engine::Node {
public:
    static constexpr int kCycleSeconds = 1800;
    static constexpr int kLastChange = 5;
    static constexpr float kFlashSeconds = 1.66f;
    static constexpr int kFlashFrames = 12;

    ENGINE_CREATE_FUNC(FoodNode)
    const char* typeName() const override { return "FoodNode"; }

    void setWidgets(engine::ui::Button* button, engine::ui::Widget* panel, engine::ui::LoadingBar* bar);
    engine::ui::Button* getButton() const { return button_; }

    virtual int getLv() const { return lv_; }
    virtual void setLv(int value) { lv_ = value; }
    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }
    virtual bool getStop() const { return stop_; }
    virtual void setStop(bool value) { stop_ = value; }
    virtual int getChangeTime() const { return changeTime_; }
    virtual void setChangeTime(int value) { changeTime_ = value; }
    virtual int getSubNeedNum() const { return subNeedNum_; }
    virtual void setSubNeedNum(int value) { subNeedNum_ = value; }
    int getMon() const { return mon_; }
    int getSec() const { return sec_; }
    void setTime(int minutes, int seconds);

    // Draws the food: its icon on the button, its name, the panel hidden once stopped.
    void initWithDataNow();
    // A slot with a panel on screen that is not stopped counts down.
    bool counts() const;
    bool atZero() const { return mon_ == 0 && sec_ <= 0; }
    // One second passes; the bar and the time follow.
    void countDown();
    // "m:ss".
    std::string timeText() const;
    // Items 507 a speed-up costs at that many whole minutes left: 1 up to 10, 2 up to 20, else 3.
    static int speedUpPrice(int minutes);
    // The share of the cycle gone by; 0 while more than a whole cycle is left.
    static int progressPercent(int minutes, int seconds);
    void twinkle();
    void flash();

private:
    engine::ui::Button* button_ = nullptr;
    engine::ui::Widget* panel_ = nullptr;
    engine::ui::LoadingBar* bar_ = nullptr;
    int mon_ = 30;
    int sec_ = 0;
    int lv_ = 0;
    int type_ = 0;
    int changeTime_ = 0;
    bool stop_ = false;
    int subNeedNum_ = 1;
};
