/*
 * Puts a dialog's layout on the dialog and lets it grow to full size.
 */
#include "app/DialogLayout.h"

#include "engine/actions/Actions.h"
#include "engine/ui/LayoutReader.h"

namespace DialogLayout {

engine::ui::Widget* addGrowingRoot(engine::Node* dialog, const std::string& layoutFile) {
    engine::ui::Widget* root = engine::ui::LayoutReader::load(layoutFile);
    if (!root) return nullptr;
    dialog->addChild(root);
    // ScaleTo grows from the scale the node has when the action starts, so the small scale has to
    // be set first.
    root->setScale(kGrowFrom);
    root->runAction(engine::ScaleTo::create(kGrowSeconds, 1.0f));
    return root;
}

}  // namespace DialogLayout
