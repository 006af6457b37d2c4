#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

// A scroll view whose children are items stacked in order, from the top (vertical, the default)
// or from the left, with a margin between them. The inner container grows to hold them all; the
// gravity places each item across the list. Items are laid out again at once after every change.
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    ENGINE_CREATE_FUNC(ListView)
    ~ListView() override;
    bool init() override;
    const char* typeName() const override { return "ListView"; }

    void setDirection(Direction direction) override;
    void setContentSize(const Size& size) override;

    // The template that pushBackDefaultItem and insertDefaultItem clone.
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return model_; }
    void pushBackDefaultItem();
    void insertDefaultItem(int index);
    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, int index);
    // Out-of-range indexes do nothing.
    void removeItem(int index);
    void removeLastItem();
    void removeAllItems();
    // Null when out of range.
    Widget* getItem(int index) const;
    const std::vector<Widget*>& getItems() const;
    // -1 when the widget is not an item.
    int getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return gravity_; }
    // Places the items again (the list does it by itself after each change).
    virtual void refreshView();

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;

protected:
    Widget* createCloneInstance() const override { return ListView::create(); }
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;

private:
    void insertItem(Widget* item, int index, int localZOrder);
    // Forgets items that left the list by other ways (an item's own removeFromParent).
    void prune() const;

    // Each item is retained, so an item removed behind the list's back is never a dangling pointer.
    mutable std::vector<Widget*> items_;
    Widget* model_ = nullptr;
    float margin_ = 0.f;
    Gravity gravity_ = Gravity::CENTER_HORIZONTAL;
};

}  // namespace engine::ui
