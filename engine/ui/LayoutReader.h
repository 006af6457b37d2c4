#pragma once

// Layout files: a screen's widget tree in our own JSON format, under "ui/".
//
// A file holds one widget object, the root. Every widget object may carry:
//   "type"      (required) "Widget", "Panel" (or "Layout"), "Button", "ImageView", "Text",
//               "TextBMFont", "TextAtlas", "LoadingBar", "CheckBox", "TextField", "ScrollView",
//               "ListView", "PageView"
//   "name"      string, matched exactly by Helper::seekWidgetByName (spaces and quotes allowed)
//   "tag"       integer                 "z"        integer local z-order
//   "position"  [x, y] in the parent    "anchor"   [x, y]; default (0.5, 0.5), panels (0, 0)
//   "size"      [w, h]; an explicit size wins over the size of the widget's picture or text
//   "scale"     [sx, sy]   "rotation" degrees   "opacity" 0..255   "colour" [r, g, b]
//   "visible", "touchEnabled", "enabled", "bright"    booleans
//   "resType"   "plist" (default: pictures are sprite-sheet frame names) or "local" (image files)
//   "children"  [widget objects]; in a scroll view they go into the inner container, in a list
//               view they become its items, in a page view its pages
// and per type:
//   Panel       "backgroundColour" [r, g, b], "backgroundOpacity", "backgroundImage",
//               "clipping" bool, "layoutType" "absolute" | "vertical" | "horizontal"
//   Button      "normal", "pressed", "disabled" (pictures), "title", "titleFont",
//               "titleFontSize", "titleColour" [r, g, b]
//   ImageView   "image"
//   Text        "text", "font", "fontSize", "textColour" [r, g, b(, a)], "areaSize" [w, h],
//               "hAlign" "left" | "center" | "right", "vAlign" "top" | "center" | "bottom"
//   TextBMFont  "fnt", "text"
//   TextAtlas   "text", "charMap", "itemWidth", "itemHeight", "startChar" (one character)
//   LoadingBar  "image", "percent" 0..100, "direction" "left" | "right"
//   CheckBox    "background", "backgroundSelected", "cross", "backgroundDisabled",
//               "crossDisabled", "selected" bool
//   TextField   the Text keys, "placeholder", "maxLength" (a limit in characters), "password"
//               bool, "passwordChar"
//   ScrollView  "direction" "vertical" | "horizontal" | "both" | "none", "bounce" bool,
//               "innerSize" [w, h], plus the Panel keys
//   ListView    the ScrollView keys, "itemsMargin", "gravity" "left" | "right" | "center" |
//               "top" | "bottom" | "centerVertical"
//   PageView    the Panel keys
// Unknown keys are ignored. A file that is missing, is not JSON, has an unknown type, a key of
// the wrong kind (or a colour or opacity outside 0..255), nesting deeper than kMaxDepth or more
// than kMaxWidgets widgets loads as null.

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class LayoutReader {
public:
    static constexpr int kMaxDepth = 32;
    static constexpr int kMaxWidgets = 10000;

    // The root widget (autoreleased), or null. The file is read through FileUtils.
    static Widget* load(const std::string& file);
    // The same from the file's text; `source` names it in the log.
    static Widget* loadFromString(const std::string& json, const std::string& source);
};

}  // namespace engine::ui
