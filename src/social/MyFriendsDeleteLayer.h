#pragma once

#include <cstdint>
#include <set>

#include "app/BasicLayer.h"

namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

// The delete screen of the friend list: the same ranking with a check box on every friend's
// row. Confirming sends one friend deletion per ticked friend and takes the friend out of the
// model and out of both screens' rows at once; nothing waits for the server.
class MyFriendsDeleteLayer : public BasicLayer {
public:
    static constexpr float kGrowSeconds = 0.3f;

    ENGINE_CREATE_FUNC(MyFriendsDeleteLayer)
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "MyFriendsDeleteLayer"; }

    engine::ui::ListView* getList() const { return list_; }
    static void deleteFriendsReq(uint32_t roleId);

private:
    void onSureDeleteFriendsButtonClick();
    void onCloseButtonClick();
    // The friend list screen's rows (this screen's parent, tags 3 and 4).
    engine::ui::ListView* listScreenRows() const;

    engine::ui::ListView* list_ = nullptr;
    // The friends whose boxes are ticked, by role id.
    std::set<uint32_t> selected_;
};
