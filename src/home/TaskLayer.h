#pragma once

#include <vector>

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

class TaskCell;
namespace engine::ui {
class ScrollView;
}  // namespace engine::ui

// The seven-day tasks: one row per day of the player's first week with its goal, reward and
// time left. A met task pays when its row is tapped; a missed one reopens for gold for another
// 86400 s once the server agrees. Every row redraws once a second.
class TaskLayer : public BasicLayer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kDays = 7;
    static constexpr int kNoneReopening = -1;
    static constexpr const char* kRedrawKey = "TaskLayer::ShowLastTime";

    ENGINE_CREATE_FUNC(TaskLayer)
    TaskLayer();
    ~TaskLayer() override;
    bool init() override;
    const char* typeName() const override { return "TaskLayer"; }

    void ShowLastTime(float dt);
    void updateUI(engine::Ref* sender);
    void ResetTaskSuc(engine::Ref* sender);
    void ResetTaskFail(engine::Ref* sender);
    void onCloseClick(engine::Ref* sender, TouchEventType type);
    void onTaskClick(engine::Ref* sender, TouchEventType type);
    void onResetTaskClick(engine::Ref* sender, TouchEventType type);
    static void sendResetTask(int day);

    const std::vector<TaskCell*>& getCells() const { return taskCells_; }
    int getPendingResetDay() const { return pendingResetDay_; }
    engine::ui::Widget* getRoot() const { return rootWidget_; }

private:
    void loadTaskLayer();
    void addRow(int day, engine::ui::Widget* model, engine::ui::ScrollView* list);
    void addRewards(int day, engine::ui::Widget* row);
    TaskCell* cellOf(engine::Ref* sender) const;

    engine::ui::Widget* rootWidget_ = nullptr;
    std::vector<TaskCell*> taskCells_;  // children of the layer, day 1 first
    int pendingResetDay_ = kNoneReopening;
};
