/*
 * Turns the JSON text of a layout into a tree of widgets. A table pairs each type string with a
 * creation function and its appliers; Builder walks the JSON depth first, creates a widget, runs
 * the appliers over it, then builds and attaches its children. The appliers read through one
 * Fields object per widget, which remembers any key of the wrong kind, so they carry no error
 * handling themselves. A failure at any depth makes the whole load return null. The order is
 * fixed: size, the type's own keys, the common keys, then children.
 */
#include "engine/ui/LayoutReader.h"

#include <array>
#include <cstring>
#include <utility>

#include <rapidjson/document.h>

#include "engine/services/BoundedJson.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace engine::ui {

namespace {

using Json = rapidjson::Value;

// Lets each applier write its table of words inline. The list is only valid during the call it is
// passed to, so it must not be stored.
template <class E>
using Names = std::initializer_list<std::pair<const char*, E>>;

// Typed reads of one widget object. A key that is present with the wrong kind of value marks the
// whole object as malformed; an absent key leaves the output alone.
class Fields {
public:
    // Keeps a reference, so the JSON object must outlive this reader.
    explicit Fields(const Json& object) : object_(object) {}
    bool ok() const { return ok_; }
    // Filled in by Builder::build before the appliers run, because they pass it along with every
    // picture name they load.
    TextureResType resType = TextureResType::PLIST;

    bool get(const char* key, std::string* out) { return read(key, &Json::IsString, [&](const Json& v) { *out = v.GetString(); }); }
    // Whole numbers pass here too, so 5 and 5.0 are both fine. The int version below takes 5 but
    // treats 5.0 as malformed.
    bool get(const char* key, float* out) { return read(key, &Json::IsNumber, [&](const Json& v) { *out = v.GetFloat(); }); }
    bool get(const char* key, int* out) { return read(key, &Json::IsInt, [&](const Json& v) { *out = v.GetInt(); }); }
    bool get(const char* key, bool* out) { return read(key, &Json::IsBool, [&](const Json& v) { *out = v.GetBool(); }); }
    bool get(const char* key, uint8_t* out) {
        int v = 0;
        if (!get(key, &v)) return false;
        // Out of range is an error, not a clamp: 256 marks the object malformed and leaves the
        // output alone.
        if (v < 0 || v > 255) return fail();
        *out = byte(static_cast<float>(v));
        return true;
    }
    bool get(const char* key, Vec2* out) {
        float v[2];
        if (!numbers(key, v, 2, 2)) return false;
        *out = Vec2(v[0], v[1]);
        return true;
    }
    bool get(const char* key, Size* out) {
        float v[2];
        if (!numbers(key, v, 2, 2)) return false;
        *out = Size(v[0], v[1]);
        return true;
    }
    bool get(const char* key, Color4B* out) {
        // Alpha starts at 255 and numbers() writes only the entries that exist, so [255, 128, 0]
        // comes out fully opaque.
        float v[4] = {0, 0, 0, 255};
        if (!numbers(key, v, 3, 4)) return false;
        for (float c : v)
            if (c < 0 || c > 255) return fail();
        *out = Color4B(byte(v[0]), byte(v[1]), byte(v[2]), byte(v[3]));
        return true;
    }
    // Reads through the four-part version, so a fourth number is accepted and dropped, though it
    // must still lie in 0..255.
    bool get(const char* key, Color3B* out) {
        Color4B c;
        if (!get(key, &c)) return false;
        *out = Color3B(c.r, c.g, c.b);
        return true;
    }
    // Maps a word to an enum value by exact match. A word outside the table marks the object
    // malformed, while an absent key just returns false.
    template <class E>
    bool pick(const char* key, Names<E> names, E* out) {
        std::string text;
        if (!get(key, &text)) return false;
        for (const auto& [name, value] : names)
            if (text == name) {
                *out = value;
                return true;
            }
        return fail();
    }
    // Null means either no children or an object already marked malformed, so the caller has to
    // check ok() to tell the two apart.
    const Json* children() {
        const Json* value = find("children");
        if (value && !value->IsArray()) fail();
        return ok_ ? value : nullptr;
    }

private:
    // Drops the fraction, so 127.9 becomes 127. Callers check the range first, because converting
    // a float outside 0..255 is undefined behaviour.
    static uint8_t byte(float v) { return static_cast<uint8_t>(v); }
    const Json* find(const char* key) const {
        auto it = object_.FindMember(key);
        return it == object_.MemberEnd() ? nullptr : &it->value;
    }
    // The assignment is intended: it clears the flag and returns false in one step, so callers can
    // write "return fail()".
    bool fail() { return ok_ = false; }
    // Shared path of the simple reads. It returns false both for an absent key and for a wrong
    // kind; only ok_ separates them.
    template <class Assign>
    bool read(const char* key, bool (Json::*is)() const, const Assign& assign) {
        const Json* value = find(key);
        if (!value) return false;
        if (!(value->*is)()) return fail();
        assign(*value);
        return true;
    }
    // Needs room for max floats in out. A bad element can leave out partly written, which is
    // harmless because callers use it only after a true result.
    bool numbers(const char* key, float* out, unsigned min, unsigned max) {
        const Json* value = find(key);
        if (!value) return false;
        if (!value->IsArray() || value->Size() < min || value->Size() > max) return fail();
        for (unsigned i = 0; i < value->Size(); ++i) {
            if (!(*value)[i].IsNumber()) return fail();
            out[i] = (*value)[i].GetFloat();
        }
        return true;
    }

    const Json& object_;
    // Never goes back to true, so one check after all the reads covers every key.
    bool ok_ = true;
};

// --- what each type reads

void applyLayout(Widget* widget, Fields& f) {
    // The cast is unchecked. It relies on kTypes listing this applier only for Layout and classes
    // derived from it; the same holds for the casts in the other appliers.
    auto* layout = static_cast<Layout*>(widget);
    Color3B colour;
    if (f.get("backgroundColour", &colour)) {
        // A panel starts with the colour type NONE, so giving a colour must also switch the type
        // to SOLID.
        layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        layout->setBackGroundColor(colour);
    }
    uint8_t opacity = 255;
    if (f.get("backgroundOpacity", &opacity)) layout->setBackGroundColorOpacity(opacity);
    std::string image;
    if (f.get("backgroundImage", &image)) layout->setBackGroundImage(image, f.resType);
    bool clipping = false;
    if (f.get("clipping", &clipping)) layout->setClippingEnabled(clipping);
    Layout::Type type = Layout::Type::ABSOLUTE;
    if (f.pick<Layout::Type>("layoutType",
                             {{"absolute", Layout::Type::ABSOLUTE},
                              {"vertical", Layout::Type::VERTICAL},
                              {"horizontal", Layout::Type::HORIZONTAL}},
                             &type))
        layout->setLayoutType(type);
}

// One string serves all the keys. That works because get() writes only on success and each setter
// runs only after a true result.
void applyButton(Widget* widget, Fields& f) {
    auto* button = static_cast<Button*>(widget);
    std::string text;
    if (f.get("normal", &text)) button->loadTextureNormal(text, f.resType);
    if (f.get("pressed", &text)) button->loadTexturePressed(text, f.resType);
    if (f.get("disabled", &text)) button->loadTextureDisabled(text, f.resType);
    if (f.get("title", &text)) button->setTitleText(text);
    if (f.get("titleFont", &text)) button->setTitleFontName(text);
    float size = 0;
    if (f.get("titleFontSize", &size)) button->setTitleFontSize(size);
    Color3B colour;
    if (f.get("titleColour", &colour)) button->setTitleColor(colour);
}

void applyImageView(Widget* widget, Fields& f) {
    std::string image;
    if (f.get("image", &image)) static_cast<ImageView*>(widget)->loadTexture(image, f.resType);
}

void applyText(Widget* widget, Fields& f) {
    auto* text = static_cast<Text*>(widget);
    std::string s;
    if (f.get("font", &s)) text->setFontName(s);
    float size = 0;
    if (f.get("fontSize", &size)) text->setFontSize(size);
    Color4B colour;
    if (f.get("textColour", &colour)) text->setTextColor(colour);
    Size area;
    if (f.get("areaSize", &area)) text->setTextAreaSize(area);
    TextHAlignment h = TextHAlignment::LEFT;
    if (f.pick<TextHAlignment>(
            "hAlign", {{"left", TextHAlignment::LEFT}, {"center", TextHAlignment::CENTER}, {"right", TextHAlignment::RIGHT}},
            &h))
        text->setTextHorizontalAlignment(h);
    TextVAlignment v = TextVAlignment::TOP;
    if (f.pick<TextVAlignment>(
            "vAlign", {{"top", TextVAlignment::TOP}, {"center", TextVAlignment::CENTER}, {"bottom", TextVAlignment::BOTTOM}},
            &v))
        text->setTextVerticalAlignment(v);
    if (f.get("text", &s)) text->setString(s);
}

void applyTextField(Widget* widget, Fields& f) {
    auto* field = static_cast<TextField*>(widget);
    std::string s;
    if (f.get("placeholder", &s)) field->setPlaceHolder(s);
    int length = 0;
    // The presence of the key switches the limit on; without it neither setter is called.
    if (f.get("maxLength", &length)) {
        field->setMaxLengthEnabled(true);
        field->setMaxLength(length);
    }
    bool password = false;
    if (f.get("password", &password)) field->setPasswordEnabled(password);
    if (f.get("passwordChar", &s)) field->setPasswordStyleText(s);
}

void applyTextBMFont(Widget* widget, Fields& f) {
    auto* text = static_cast<TextBMFont*>(widget);
    std::string s;
    if (f.get("text", &s)) text->setString(s);
    if (f.get("fnt", &s)) text->setFntFile(s);
}

// setProperty takes all five values together, so they are collected first. Without "charMap"
// nothing is applied, not even "text"; a missing width or height is passed as 0.
void applyTextAtlas(Widget* widget, Fields& f) {
    std::string text, charMap, startChar;
    int width = 0, height = 0;
    f.get("text", &text);
    f.get("startChar", &startChar);
    f.get("itemWidth", &width);
    f.get("itemHeight", &height);
    if (f.get("charMap", &charMap))
        static_cast<TextAtlas*>(widget)->setProperty(text, charMap, width, height, startChar);
}

void applyLoadingBar(Widget* widget, Fields& f) {
    auto* bar = static_cast<LoadingBar*>(widget);
    std::string image;
    if (f.get("image", &image)) bar->loadTexture(image, f.resType);
    float percent = 0;
    // Only the kind is checked here. A percent of 150 does not fail the load: setPercent ignores
    // it and the bar keeps its default of 100.
    if (f.get("percent", &percent)) bar->setPercent(percent);
    LoadingBar::Direction direction = LoadingBar::Direction::LEFT;
    if (f.pick<LoadingBar::Direction>(
            "direction", {{"left", LoadingBar::Direction::LEFT}, {"right", LoadingBar::Direction::RIGHT}}, &direction))
        bar->setDirection(direction);
}

void applyCheckBox(Widget* widget, Fields& f) {
    auto* box = static_cast<CheckBox*>(widget);
    std::string s;
    if (f.get("background", &s)) box->loadTextureBackGround(s, f.resType);
    if (f.get("backgroundSelected", &s)) box->loadTextureBackGroundSelected(s, f.resType);
    if (f.get("cross", &s)) box->loadTextureFrontCross(s, f.resType);
    if (f.get("backgroundDisabled", &s)) box->loadTextureBackGroundDisabled(s, f.resType);
    if (f.get("crossDisabled", &s)) box->loadTextureFrontCrossDisabled(s, f.resType);
    bool selected = false;
    if (f.get("selected", &selected)) box->setSelected(selected);
}

void applyScrollView(Widget* widget, Fields& f) {
    auto* view = static_cast<ScrollView*>(widget);
    using D = ScrollView::Direction;
    D direction = D::VERTICAL;
    // On a ListView this reaches its own setDirection, which turns "both" and "none" into
    // vertical.
    if (f.pick<D>("direction",
                  {{"vertical", D::VERTICAL}, {"horizontal", D::HORIZONTAL}, {"both", D::BOTH}, {"none", D::NONE}},
                  &direction))
        view->setDirection(direction);
    bool bounce = false;
    if (f.get("bounce", &bounce)) view->setBounceEnabled(bounce);
    Size inner;
    // On a ListView this size does not last, since the list's next refreshView sets the inner size
    // from its items.
    if (f.get("innerSize", &inner)) view->setInnerContainerSize(inner);
}

void applyListView(Widget* widget, Fields& f) {
    auto* list = static_cast<ListView*>(widget);
    float margin = 0;
    if (f.get("itemsMargin", &margin)) list->setItemsMargin(margin);
    using G = ListView::Gravity;
    G gravity = G::CENTER_HORIZONTAL;
    if (f.pick<G>("gravity",
                  {{"left", G::LEFT},
                   {"right", G::RIGHT},
                   {"center", G::CENTER_HORIZONTAL},
                   {"top", G::TOP},
                   {"bottom", G::BOTTOM},
                   {"centerVertical", G::CENTER_VERTICAL}},
                  &gravity))
        list->setGravity(gravity);
}

// What every widget reads; the size comes before the type's own keys, so that an explicit size
// wins over the picture's.
void applySize(Widget* widget, Fields& f) {
    Vec2 anchor;
    if (f.get("anchor", &anchor)) widget->setAnchorPoint(anchor);
    Size size;
    if (f.get("size", &size)) widget->setContentSize(size);
}

// Runs before the widget is attached to its parent. Builder passes the z-order read here to
// addChild, so it has to be set by then.
void applyCommon(Widget* widget, Fields& f) {
    std::string name;
    if (f.get("name", &name)) widget->setName(name);
    int number = 0;
    if (f.get("tag", &number)) widget->setTag(number);
    if (f.get("z", &number)) widget->setLocalZOrder(number);
    uint8_t opacity = 255;
    if (f.get("opacity", &opacity)) widget->setOpacity(opacity);
    Vec2 v;
    if (f.get("position", &v)) widget->setPosition(v);
    if (f.get("scale", &v)) widget->setScale(v.x, v.y);
    float rotation = 0;
    if (f.get("rotation", &rotation)) widget->setRotation(rotation);
    Color3B colour;
    if (f.get("colour", &colour)) widget->setColor(colour);
    bool flag = false;
    if (f.get("visible", &flag)) widget->setVisible(flag);
    if (f.get("touchEnabled", &flag)) widget->setTouchEnabled(flag);
    if (f.get("enabled", &flag)) widget->setEnabled(flag);
    if (f.get("bright", &flag)) widget->setBright(flag);
}

using Applier = void (*)(Widget*, Fields&);

// One row of the type table. Appliers run in array order, and slots a row leaves out are null.
struct WidgetType {
    const char* name;
    Widget* (*create)();
    std::array<Applier, 3> appliers;
};

// Gives every type's create() the same signature, since functions returning different pointer
// types cannot share one function pointer type.
template <class T>
Widget* make() {
    return T::create();
}

// Rows for derived types list the base type's applier first, so a ListView reads the panel keys,
// then the scroll keys, then its own. A new type needs a row here, and its appliers must match the
// class it creates.
const WidgetType kTypes[] = {
    {"Widget", make<Widget>, {}},
    {"Panel", make<Layout>, {applyLayout}},
    {"Layout", make<Layout>, {applyLayout}},
    {"Button", make<Button>, {applyButton}},
    {"ImageView", make<ImageView>, {applyImageView}},
    {"Text", make<Text>, {applyText}},
    {"TextBMFont", make<TextBMFont>, {applyTextBMFont}},
    {"TextAtlas", make<TextAtlas>, {applyTextAtlas}},
    {"LoadingBar", make<LoadingBar>, {applyLoadingBar}},
    {"CheckBox", make<CheckBox>, {applyCheckBox}},
    {"TextField", make<TextField>, {applyText, applyTextField}},
    {"ScrollView", make<ScrollView>, {applyLayout, applyScrollView}},
    {"ListView", make<ListView>, {applyLayout, applyScrollView, applyListView}},
    {"PageView", make<PageView>, {applyLayout}},
};

// The match is exact and case-sensitive, so "button" finds nothing. FindMember needs a JSON
// object, which build() checks before calling this.
const WidgetType* findType(const Json& object) {
    auto it = object.FindMember("type");
    if (it == object.MemberEnd() || !it->value.IsString()) return nullptr;
    for (const WidgetType& type : kTypes)
        if (std::strcmp(type.name, it->value.GetString()) == 0) return &type;
    return nullptr;
}

// Builds one tree. The widget count runs across the whole tree, so each load needs a fresh
// Builder.
class Builder {
public:
    explicit Builder(const std::string& source) : source_(source) {}

    // The limits come first, so they also bound the recursion. The root has depth 0, so with
    // kMaxDepth at 32 a widget at depth 32 is accepted and one at 33 is rejected. The count goes
    // up before the test, so widget 10000 passes and 10001 does not.
    Widget* build(const Json& object, int depth) {
        if (depth > LayoutReader::kMaxDepth) return reject("nested too deeply");
        if (++count_ > LayoutReader::kMaxWidgets) return reject("too many widgets");
        if (!object.IsObject()) return reject("a widget is not an object");
        const WidgetType* type = findType(object);
        if (!type) return reject("missing or unknown widget type");
        Widget* widget = type->create();
        if (!widget) return reject("a widget could not be created");

        Fields fields(object);
        // Has to come before the appliers, which read fields.resType. Without the key it stays
        // PLIST.
        fields.pick<TextureResType>("resType", {{"plist", TextureResType::PLIST}, {"local", TextureResType::LOCAL}},
                                    &fields.resType);
        applySize(widget, fields);
        for (Applier apply : type->appliers)
            if (apply) apply(widget, fields);
        applyCommon(widget, fields);
        const Json* children = fields.children();
        // Checked once, after every read, so a malformed key does not stop the later keys from
        // being applied to a widget that is then dropped. It must precede the loop, because
        // children() also returns null on failure.
        if (!fields.ok()) return reject("a key holds the wrong kind of value");
        if (children)
            for (const Json& childObject : children->GetArray()) {
                Widget* child = build(childObject, depth + 1);
                // The failing widget has already logged its reason, so the null just travels up
                // and the log gets one line per failed build.
                if (!child) return nullptr;
                // addChild is virtual, so a ListView parent turns the child into an item, in the
                // order of the JSON array.
                widget->addChild(child, child->getLocalZOrder());
            }
        return widget;
    }

private:
    Widget* reject(const char* why) {
        log("layout %s: %s", source_.c_str(), why);
        return nullptr;
    }

    // A reference, so the string must outlive the Builder; loadFromString uses the Builder within
    // a single expression.
    const std::string& source_;
    int count_ = 0;
};

}  // namespace

Widget* LayoutReader::load(const std::string& file) {
    const std::string json = FileUtils::getInstance()->getStringFromFile(file);
    // An empty string stands for both a missing and an empty file, so the message names both.
    if (json.empty()) {
        log("layout %s: missing or empty", file.c_str());
        return nullptr;
    }
    return loadFromString(json, file);
}

// The document owns all the values that Fields and Builder refer to, so it has to live until
// build() returns. A root that is valid JSON but not an object, such as an array, is turned down
// in build().
Widget* LayoutReader::loadFromString(const std::string& json, const std::string& source) {
    rapidjson::Document document;
    if (!parseBoundedJson(json.data(), json.size(), document)) {
        log("layout %s: not valid JSON", source.c_str());
        return nullptr;
    }
    return Builder(source).build(document, 0);
}

}  // namespace engine::ui
