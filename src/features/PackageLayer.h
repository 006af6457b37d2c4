#pragma once

#include <array>
#include <cstdint>

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

struct ItemElem;
namespace engine {
class EventListenerTouchOneByOne;
class Touch;
namespace ui {
class ImageView;
class PageView;
}  // namespace ui
}  // namespace engine

// The bag: the player's items on up to three pages of 5 rows by 4 columns. An item fills as many
// cells as its count needs at its stack size. A tap on a filled cell bounces its icon and opens a
// tip with the item's name and description beside the cell; energy items (ids below 500) can be
// used from the tip. Pages that would stay empty are removed.
class PackageLayer : public BasicLayer {
public:
    static constexpr int kPages = 3;
    static constexpr int kRows = 5;
    static constexpr int kColumns = 4;
    static constexpr int kRootTag = 99999;
    static constexpr int kTipTag = 2000;
    static constexpr int kIconTag = 3000;
    static constexpr int kFullText = 35;
    static constexpr uint32_t kFirstBattleItem = 500;
    using TouchEventType = engine::ui::Widget::TouchEventType;

    struct ItemGridData {
        uint32_t id = 0;
        uint16_t count = 0;
        const ItemElem* item = nullptr;
        ItemGridData() = default;
        ItemGridData(uint32_t id, uint16_t count, const ItemElem* item) : id(id), count(count), item(item) {}
        void clear() { *this = ItemGridData(); }
    };

    ENGINE_CREATE_FUNC(PackageLayer)
    PackageLayer();
    ~PackageLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "PackageLayer"; }
    void startEnterAction() override;

    // A cell code is column + 256 x row, on the page shown.
    static int cellCode(int row, int column) { return column + 256 * row; }

    void updateUI(engine::Ref* sender);
    void onClose(engine::Ref* sender);
    void onUseItem(engine::Ref* sender);

    const ItemGridData& gridAt(int page, int row, int column) const { return grid_[page][row][column]; }
    engine::ui::ImageView* cellImage(int page, int row, int column) const { return cellImages_[page][row][column]; }
    engine::ui::PageView* getPageView() const { return pageView_; }
    engine::ui::Widget* pageButton(int n) const { return pageButtons_[n - 1]; }
    // The open tip, null when none.
    engine::Node* getTip() const;
    int getTipItemId() const { return tipItemId_; }

private:
    void layout();
    void testUpdatePageIcon();
    void putItems();
    void putItemImpl(const ItemGridData& cell, int page, int row, int column);
    void clearAndPutItems();
    int testTouchItemGrid(const engine::Vec2& point) const;
    void touchItemGrid(int code);
    void onPageViewTouch(engine::Ref* sender, TouchEventType type);
    engine::Node* createItemTip(const ItemElem& item);
    void removeTip();
    void putTouchLayer();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    using Grid = std::array<std::array<std::array<ItemGridData, kColumns>, kRows>, kPages>;
    Grid grid_{};
    std::array<std::array<std::array<engine::ui::ImageView*, kColumns>, kRows>, kPages> cellImages_{};
    std::array<engine::ui::Widget*, kPages> pageButtons_{};
    engine::ui::Widget* root_ = nullptr;
    engine::ui::PageView* pageView_ = nullptr;
    engine::Layer* touchLayer_ = nullptr;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    engine::EventListenerTouchOneByOne* layerListener_ = nullptr;
    int touchedCell_ = -1;
    int touchPage_ = 0;  // the page shown when the touch began
    int selectedCell_ = -1;
    int tipItemId_ = -1;
    bool tipSuppressed_ = false;
};
