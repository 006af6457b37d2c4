/*
 * Keeps the items in a vector of its own, beside the scroll view's children, and computes their
 * positions from it. The vector's order decides the stacking, not the z-order. Changes to items,
 * margin, gravity, direction or size end in refreshView, which sizes the inner container before
 * placing anything. Reads go through getItems, which first drops entries whose parent is no longer
 * the inner container.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

// Gives back the references taken in insertItem and setItemModel.
ListView::~ListView() {
    for (Widget* item : items_) item->release();
    if (model_) model_->release();
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

void ListView::setDirection(Direction direction) {
    // A list runs one way.
    ScrollView::setDirection(direction == Direction::HORIZONTAL ? Direction::HORIZONTAL : Direction::VERTICAL);
    refreshView();
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    refreshView();
}

void ListView::setItemModel(Widget* model) {
    // Retaining first matters when the same model is set again: releasing first could destroy it.
    // Null clears the model.
    if (model) model->retain();
    if (model_) model_->release();
    model_ = model;
}

void ListView::pushBackDefaultItem() { insertDefaultItem(static_cast<int>(getItems().size())); }

void ListView::insertDefaultItem(int index) {
    if (!model_) return;
    if (Widget* item = model_->clone()) insertCustomItem(item, index);
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<int>(getItems().size())); }

void ListView::insertCustomItem(Widget* item, int index) {
    if (item) insertItem(item, index, item->getLocalZOrder());
}

// A widget that already has a parent is refused. Pruning comes before the clamp so that the index
// counts current items only; with three items, -2 becomes 0 and 9 becomes 3.
void ListView::insertItem(Widget* item, int index, int localZOrder) {
    if (!item || item->getParent()) return;
    prune();
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(items_.size())));
    item->retain();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), item);
    // The qualified call is needed, because the list's own addChild would lead back here.
    ScrollView::addChild(item, localZOrder, item->getTag());
    refreshView();
}

void ListView::removeItem(int index) {
    if (Widget* item = getItem(index)) removeChild(item, true);
}

// On an empty list this passes -1, for which getItem returns null.
void ListView::removeLastItem() { removeItem(static_cast<int>(getItems().size()) - 1); }

void ListView::removeAllItems() {
    prune();
    std::vector<Widget*> items;
    // Emptying items_ first means that a prune during the loop finds nothing to release a second
    // time.
    items.swap(items_);
    for (Widget* item : items) {
        ScrollView::removeChild(item, true);
        item->release();
    }
    refreshView();
}

Widget* ListView::getItem(int index) const {
    const auto& items = getItems();
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
    return items[static_cast<std::size_t>(index)];
}

// Prunes even though it is const. The reference is to the live vector, so copy it before changing
// the list in a loop.
const std::vector<Widget*>& ListView::getItems() const {
    prune();
    return items_;
}

int ListView::getIndex(const Widget* item) const {
    const auto& items = getItems();
    const auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// The stable partition keeps the remaining items in order. Reading getParent() on a removed item
// is valid only because the list still holds a reference, which is released here.
void ListView::prune() const {
    const Layout* inner = getInnerContainer();
    const auto gone = std::stable_partition(items_.begin(), items_.end(),
                                            [inner](const Widget* w) { return w->getParent() == inner; });
    for (auto it = gone; it != items_.end(); ++it) (*it)->release();
    items_.erase(gone, items_.end());
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    refreshView();
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    refreshView();
}

// A vertical list fills downwards from the top edge, as y grows upwards. With heights 40 and 60,
// margin 10 and anchors at 0.5, the length is 110. If the inner height is 110, the first item
// lands at y = 90, the cursor drops to 60 and the second lands at y = 30.
void ListView::refreshView() {
    const auto& items = getItems();
    const bool vertical = getDirection() == Direction::VERTICAL;
    const Size& view = Node::getContentSize();
    float length = 0;
    for (const Widget* item : items) length += vertical ? item->getContentSize().height : item->getContentSize().width;
    if (!items.empty()) length += margin_ * static_cast<float>(items.size() - 1);
    setInnerContainerSize(vertical ? Size(view.width, length) : Size(length, view.height));

    const Size& inner = getInnerContainerSize();
    float cursor = vertical ? inner.height : 0.f;
    for (Widget* item : items) {
        const Size& size = item->getContentSize();
        const Vec2& anchor = item->getAnchorPoint();
        if (vertical) {
            // LEFT and the gravities meant for the other axis leave 0. In a width of 300, a
            // 100-wide item gets 200 for RIGHT and 100 for centred.
            float x = 0;
            if (gravity_ == Gravity::RIGHT) x = inner.width - size.width;
            if (gravity_ == Gravity::CENTER_HORIZONTAL) x = (inner.width - size.width) / 2;
            item->setPosition(x + size.width * anchor.x, cursor - size.height + size.height * anchor.y);
            cursor -= size.height + margin_;
        } else {
            float y = 0;
            if (gravity_ == Gravity::TOP) y = inner.height - size.height;
            if (gravity_ == Gravity::CENTER_VERTICAL) y = (inner.height - size.height) / 2;
            item->setPosition(cursor + size.width * anchor.x, y + size.height * anchor.y);
            cursor += size.width + margin_;
        }
    }
}

// --- children added the plain way become items

void ListView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }

void ListView::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->getTag() : Node::INVALID_TAG);
}

void ListView::addChild(Node* child, int localZOrder, int tag) {
    auto* item = dynamic_cast<Widget*>(child);
    // Plain nodes, and null, bypass the item vector and are never laid out.
    if (!item) {
        ScrollView::addChild(child, localZOrder, tag);
        return;
    }
    // Set first, because insertItem passes on the item's own tag.
    item->setTag(tag);
    insertItem(item, static_cast<int>(getItems().size()), localZOrder);
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void ListView::removeChild(Node* child, bool cleanup) {
    ScrollView::removeChild(child, cleanup);
    refreshView();
}

void ListView::removeAllChildren() {
    removeAllItems();
    // Clears what is left, such as nodes that were not widgets.
    ScrollView::removeAllChildren();
}

// --- cloning

void ListView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    const auto* list = static_cast<const ListView*>(model);
    margin_ = list->margin_;
    gravity_ = list->gravity_;
    // Cloned, so the two lists do not share one template.
    if (list->model_) setItemModel(list->model_->clone());
}

void ListView::copyClonedWidgetChildren(const Widget* model) {
    for (Widget* item : static_cast<const ListView*>(model)->getItems())
        if (Widget* copy = item->clone()) pushBackCustomItem(copy);
}

}  // namespace engine::ui
