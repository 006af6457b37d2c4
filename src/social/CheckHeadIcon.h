#pragma once

#include <string>

#include "app/BasicLayer.h"

namespace engine::ui {
class Widget;
}

// A checkable friend cell: avatar frame, nickname and a check mark that a touch on the cell
// switches, with the friend's id attached. No screen lays such cells out today.
class CheckHeadIcon : public BasicLayer {
public:
    ENGINE_CREATE_FUNC(CheckHeadIcon)
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "CheckHeadIcon"; }

    // The owner passes the touch position (world space); a point inside the cell switches it.
    void setMarkVisible(const engine::Vec2& point);
    void updateMarkVisible();
    bool isChecked() const { return checked_; }
    void setID(int id) { id_ = id; }
    int getID() const { return id_; }
    void setNickname(const std::string& name);
    // The cell keeps its layout's head picture.
    void setHeadIcon(const std::string& /*name*/) {}

private:
    engine::ui::Widget* mark_ = nullptr;
    engine::ui::Widget* nickname_ = nullptr;
    int id_ = 0;
    bool checked_ = false;
};
