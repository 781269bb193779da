/*
 * Turns laid-out rectangles into layout trace events. LayoutEvent and BoxLayoutEvent share Rect
 * and Controls, which render a RECT as four numbers (left, top, right, bottom) and each control as
 * an object holding its id, its Win32-spelled class and its rect. Only a dialog's event carries an
 * id; a box's event is marked "box" instead. BoxControls gives a message box's controls in the
 * shape that Controls takes.
 */
#include "wm/layout_event.h"

#include "trace/events.h"

namespace ce {

namespace {

trace::Value Rect(const RECT& r) { return trace::Value::Numbers({r.left, r.top, r.right, r.bottom}); }

trace::Value Controls(const std::vector<LaidControl>& controls) {
    std::vector<trace::Value> laid;
    for (const LaidControl& c : controls)
        laid.push_back(trace::Value::Object({{"id", trace::Value::Number(c.id)},
                                             {"class", trace::Value::Text(Win32ClassName(c.className))},
                                             {"rect", Rect(c.rect)}}));
    return trace::Value::List(std::move(laid));
}

}  // namespace

std::u16string Win32ClassName(const std::u16string& className) {
    // Folds ASCII lowercase only, so the match ignores case for these names: "BUTTON" comes back
    // as "Button".
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
    for (const char16_t* known : {u"Button", u"Edit", u"Static", u"ListBox", u"ScrollBar", u"ComboBox"}) {
        std::u16string name(known);
        bool same = name.size() == className.size();
        for (size_t i = 0; same && i < name.size(); ++i) same = upper(name[i]) == upper(className[i]);
        if (same) return name;
    }
    // A class not in the list is returned as given, its spelling untouched.
    return className;
}

trace::Event LayoutEvent(int id, const RECT& window, const RECT& client, const std::vector<LaidControl>& controls) {
    return trace::Event(trace::ev::layout)
        .Utf8("what", "dialog")
        .Num("id", id)
        .Add("window", Rect(window))
        .Add("client", Rect(client))
        .Add("controls", Controls(controls));
}

trace::Event BoxLayoutEvent(const RECT& window, const RECT& client, const std::vector<LaidControl>& controls) {
    return trace::Event(trace::ev::layout)
        .Utf8("what", "box")
        .Add("window", Rect(window))
        .Add("client", Rect(client))
        .Add("controls", Controls(controls));
}

std::vector<LaidControl> BoxControls(const MessageBoxPixels& box) {
    std::vector<LaidControl> controls;
    // The icon's row is added only when the box has one; the button and the text keep their order
    // either way.
    if (box.icon) controls.push_back({kBoxIconId, u"Static", *box.icon});
    controls.push_back({IDOK, u"Button", box.button});
    controls.push_back({kBoxTextId, u"Static", box.text});
    return controls;
}

}  // namespace ce
