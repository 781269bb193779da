// A session's elements: the controls of the dialog in front, as the
// program's last screen gives them, found as WebDriver clients ask (CSS
// selectors in the forms clients make of their id, name and class locators,
// a tag name, an accessibility id) and referred to by a reference that
// names the dialog and the control's place in it.
#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "serve/webdriver_error.h"

namespace terminal::serve {

// The protocol's key for an element reference in JSON.
inline constexpr const char* kElementKey = "element-6066-11e4-a52e-4f735466cecf";

// A control's text as the screen draws it: "&&" as "&", other "&" marks dropped.
std::string WithoutMnemonics(const std::string& text);

// What a locator asks for, parsed: a test on a control.
struct Locator {
    enum class By { Id, Name, Class } by;
    std::string value;
};
// `using` ("css selector", "tag name", "accessibility id") and its value;
// `invalid argument` for a strategy or selector this server has not.
std::variant<Locator, Failure> ParseLocator(const std::string& strategy, const std::string& value);

// The controls of `screen` the locator finds, by their place, in order.
std::vector<size_t> Find(const nlohmann::json& screen, const Locator& locator);

// "d102c3": the dialog and the control's place in it.
std::string ElementRef(const nlohmann::json& screen, size_t index);
// The control a reference names on `screen`, or why not.
std::variant<size_t, Failure> ElementOf(const nlohmann::json& screen, const std::string& ref);
// The reference out of a JSON element (an args entry of Execute Script).
std::optional<std::string> RefIn(const nlohmann::json& element);

// An attribute or property of a control by its name (id, class, text,
// name, focused, enabled, visible); null for another.
nlohmann::json Property(const nlohmann::json& control, const std::string& name);

// The windows and controls as XML, for Get Page Source.
std::string PageSource(const nlohmann::json& screen);

// Text as XML and HTML take it in an attribute or an element: the markup
// characters as entities, control characters as character references.
std::string MarkupEscaped(const std::string& text);

}  // namespace terminal::serve
