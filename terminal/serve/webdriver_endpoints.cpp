/*
 * Maps WebDriver commands onto the terminal's programs. WebDriverEndpoints pairs each method and
 * URI template with a WebDriverService member. Every handler except NewSession, DeleteSession and
 * Status runs through With, which finds the session named by the first path parameter and holds
 * that session's mutex for the whole command. Commands read the session's screen, JSON with
 * "dialog", "controls" and "box", and act by sending text lines such as "click 3" or "key Enter"
 * through Act. The service mutex guards only the session map and the count of sessions still
 * starting, so program starts and commands run without it.
 */
#include "serve/webdriver_endpoints.h"

#include "serve/access_token.h"
#include "serve/capabilities.h"
#include "serve/elements.h"
#include "text/utf.h"

namespace terminal::serve {

namespace {

using json = nlohmann::json;

// The Failure used for malformed request bodies and arguments.
Failure Invalid(std::string why) { return {WebDriverError::InvalidArgument, std::move(why)}; }

// Commands on the dialog wait while a box is up: the box is the alert.
std::optional<Failure> BoxInFront(const json& screen) {
    // The box check comes first, so a box up answers UnexpectedAlertOpen even when no dialog is
    // shown. A screen that is not an object answers NoSuchWindow.
    if (screen.is_object() && !screen["box"].is_null())
        return Failure{WebDriverError::UnexpectedAlertOpen, "a message box is up: " + screen["box"]["text"].get<std::string>()};
    if (!screen.is_object() || screen["dialog"].is_null()) return Failure{WebDriverError::NoSuchWindow, "no dialog is open"};
    return std::nullopt;
}

// Wraps the reference under kElementKey, the object shape that element replies take.
json ElementJson(const json& screen, size_t index) { return json{{kElementKey, ElementRef(screen, index)}}; }

// A rect is [left, top, right, bottom]. For example [2,3,12,5] gives x 2, y 3, width 10, height 2.
json RectJson(const json& r) {
    int l = r[0], t = r[1], ri = r[2], b = r[3];
    return {{"x", l}, {"y", t}, {"width", ri - l}, {"height", b - t}};
}

// The handle comes from the dialog's id, for example id 7 gives "dialog-7", so a different dialog
// has a different handle.
std::string Handle(const json& screen) { return "dialog-" + std::to_string(screen["dialog"]["id"].get<int>()); }

// The control the call's element names, on a dialog with no box in front.
std::variant<const json*, Failure> ControlOf(ProgramSession& s, const std::string& ref) {
    // Returns a pointer into the session's current screen. Box and dialog errors come before any
    // unknown-element error.
    if (auto box = BoxInFront(s.screen())) return *box;
    auto index = ElementOf(s.screen(), ref);
    if (auto* failure = std::get_if<Failure>(&index)) return *failure;
    return &s.screen()["controls"][std::get<size_t>(index)];
}

// Acts, then says what the program did not take.
Outcome ActOn(ProgramSession& s, const std::string& line, WebDriverError refused = WebDriverError::ElementNotInteractable) {
    // An error from Act itself becomes UnknownError. A "rejected" field means the program refused
    // the line, and that is reported with `refused`. Success is JSON null, WebDriver's empty
    // value.
    if (auto error = s.Act(line)) return Failure{WebDriverError::UnknownError, *error};
    if (s.screen().is_object() && s.screen().contains("rejected"))
        return Failure{refused, s.screen()["rejected"].get<std::string>()};
    return json(nullptr);
}

// Encodes the text as a JSON string literal for the command line. The replace handler substitutes
// invalid UTF-8 instead of throwing.
std::string Quote(const std::string& text) { return json(text).dump(-1, ' ', false, json::error_handler_t::replace); }

// The W3C key codes the terminal has, by the script's key names.
const char* KeyOf(char32_t c) {
    // Only these codes are accepted. 0xE006 and 0xE007 both give "Enter". Any other code returns
    // null, which ElementSendKeys reports as InvalidArgument.
    switch (c) {
        case 0xE003: return "Backspace";
        case 0xE004: return "Tab";
        case 0xE006:
        case 0xE007: return "Enter";
        case 0xE00C: return "Esc";
        case 0xE00D: return "Space";
        case 0xE010: return "End";
        case 0xE011: return "Home";
        case 0xE012: return "Left";
        case 0xE013: return "Up";
        case 0xE014: return "Right";
        case 0xE015: return "Down";
        case 0xE017: return "Delete";
        default: return nullptr;
    }
}

// Shared by Find Element(s). With `all`, it returns a list, possibly empty. Without it, it returns
// the first match or NoSuchElement.
Outcome Found(const json& screen, const CommandCall& call, bool all) {
    if (auto box = BoxInFront(screen)) return *box;
    // The body is arbitrary JSON, so both fields are checked before ParseLocator reads them.
    if (!call.body.contains("using") || !call.body["using"].is_string() || !call.body.contains("value") || !call.body["value"].is_string())
        return Invalid("a locator needs \"using\" and \"value\", both strings");
    auto locator = ParseLocator(call.body["using"], call.body["value"]);
    if (auto* failure = std::get_if<Failure>(&locator)) return *failure;
    auto found = Find(screen, std::get<Locator>(locator));
    if (all) {
        json list = json::array();
        for (size_t i : found) list.push_back(ElementJson(screen, i));
        return list;
    }
    if (found.empty())
        return Failure{WebDriverError::NoSuchElement, "no control is " + call.body["using"].get<std::string>() + " " +
                                                          call.body["value"].get<std::string>()};
    return ElementJson(screen, found.front());
}

}  // namespace

std::vector<Endpoint> WebDriverEndpoints(WebDriverService& s) {
    // bind captures the service by reference, so the service must outlive the returned endpoints.
    // In main it is declared before the router.
    auto bind = [&s](Outcome (WebDriverService::*handler)(const CommandCall&)) {
        return [&s, handler](const CommandCall& call) { return (s.*handler)(call); };
    };
    using W = WebDriverService;
    // In the order of the protocol's endpoint table.
    return {
        {"POST", "/session", bind(&W::NewSession)},
        {"DELETE", "/session/{session id}", bind(&W::DeleteSession)},
        {"GET", "/status", bind(&W::Status)},
        {"GET", "/session/{session id}/timeouts", bind(&W::GetTimeouts)},
        {"POST", "/session/{session id}/timeouts", bind(&W::SetTimeouts)},
        {"GET", "/session/{session id}/title", bind(&W::GetTitle)},
        {"GET", "/session/{session id}/window", bind(&W::GetWindowHandle)},
        {"DELETE", "/session/{session id}/window", bind(&W::CloseWindow)},
        {"GET", "/session/{session id}/window/handles", bind(&W::GetWindowHandles)},
        {"GET", "/session/{session id}/window/rect", bind(&W::GetWindowRect)},
        {"GET", "/session/{session id}/element/active", bind(&W::GetActiveElement)},
        {"POST", "/session/{session id}/element", bind(&W::FindElement)},
        {"POST", "/session/{session id}/elements", bind(&W::FindElements)},
        {"POST", "/session/{session id}/element/{element id}/element", bind(&W::FindElementFromElement)},
        {"POST", "/session/{session id}/element/{element id}/elements", bind(&W::FindElementsFromElement)},
        {"GET", "/session/{session id}/element/{element id}/selected", bind(&W::IsElementSelected)},
        {"GET", "/session/{session id}/element/{element id}/attribute/{name}", bind(&W::GetElementAttribute)},
        {"GET", "/session/{session id}/element/{element id}/property/{name}", bind(&W::GetElementProperty)},
        {"GET", "/session/{session id}/element/{element id}/text", bind(&W::GetElementText)},
        {"GET", "/session/{session id}/element/{element id}/name", bind(&W::GetElementTagName)},
        {"GET", "/session/{session id}/element/{element id}/rect", bind(&W::GetElementRect)},
        {"GET", "/session/{session id}/element/{element id}/enabled", bind(&W::IsElementEnabled)},
        {"POST", "/session/{session id}/element/{element id}/click", bind(&W::ElementClick)},
        {"POST", "/session/{session id}/element/{element id}/clear", bind(&W::ElementClear)},
        {"POST", "/session/{session id}/element/{element id}/value", bind(&W::ElementSendKeys)},
        {"GET", "/session/{session id}/source", bind(&W::GetPageSource)},
        {"POST", "/session/{session id}/execute/sync", bind(&W::ExecuteScript)},
        {"POST", "/session/{session id}/alert/dismiss", bind(&W::DismissAlert)},
        {"POST", "/session/{session id}/alert/accept", bind(&W::AcceptAlert)},
        {"GET", "/session/{session id}/alert/text", bind(&W::GetAlertText)},
        {"GET", "/session/{session id}/screenshot", bind(&W::TakeScreenshot)},
        {"GET", "/session/{session id}/element/{element id}/screenshot", bind(&W::TakeElementScreenshot)},
        // Not in the protocol's table, but in clients' older ones.
        {"GET", "/session/{session id}/element/{element id}/displayed", bind(&W::IsElementDisplayed)},
    };
}

std::shared_ptr<ProgramSession> WebDriverService::Find(const std::string& id) {
    // The lock covers only the lookup. The returned shared_ptr keeps the session alive even if
    // DeleteSession erases it meanwhile.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = sessions_.find(id);
    return it == sessions_.end() ? nullptr : it->second;
}

Outcome WebDriverService::With(const CommandCall& call, const std::function<Outcome(ProgramSession&)>& command) {
    // params[0] is the session id from the URI. Find has released the service mutex before the
    // session's mutex is taken, so no command holds both.
    std::shared_ptr<ProgramSession> session = Find(call.params.at(0));
    if (!session) return Failure{WebDriverError::InvalidSessionId, "no session " + call.params.at(0)};
    std::lock_guard<std::mutex> lock(session->mutex());
    // Checked under the session's lock, so a program that ended between commands is reported as an
    // invalid session.
    if (!session->Alive()) return Failure{WebDriverError::InvalidSessionId, "the session's program has ended"};
    return command(*session);
}

Outcome WebDriverService::NewSession(const CommandCall& call) {
    // Capabilities are checked before any lock is taken.
    auto processed = ProcessCapabilities(call.body);
    if (auto* failure = std::get_if<Failure>(&processed)) return *failure;
    const auto& caps = std::get<SessionCapabilities>(processed);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // starting_ reserves a slot while Start runs unlocked, so concurrent requests cannot
        // overshoot the limit. With a maximum of 2, one running session and one still starting, a
        // third request is refused.
        if (sessions_.size() + starting_ >= maxSessions_)
            return Failure{WebDriverError::SessionNotCreated,
                           std::to_string(maxSessions_) + " sessions are running, as many as the server runs at once (--sessions)"};
        ++starting_;
    }
    auto started = ProgramSession::Start(caps, programFolder_);
    auto id = NewAccessToken();
    std::lock_guard<std::mutex> lock(mutex_);
    // The reservation is released under the lock whatever the outcome. A session started without
    // an id is not stored.
    --starting_;
    if (auto* failure = std::get_if<Failure>(&started)) return *failure;
    if (!id) return Failure{WebDriverError::SessionNotCreated, "no randomness for the session's id"};
    sessions_[*id] = std::move(std::get<std::unique_ptr<ProgramSession>>(started));
    return json{{"sessionId", *id}, {"capabilities", Answer(caps)}};
}

Outcome WebDriverService::DeleteSession(const CommandCall& call) {
    // The session is erased first, so no later command finds it. Closing then waits on the
    // session's lock for any command already inside With.
    std::shared_ptr<ProgramSession> session;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = sessions_.find(call.params.at(0));
        if (it == sessions_.end()) return Failure{WebDriverError::InvalidSessionId, "no session " + call.params.at(0)};
        session = it->second;
        sessions_.erase(it);
    }
    std::lock_guard<std::mutex> lock(session->mutex());
    session->Close();
    return json(nullptr);
}

Outcome WebDriverService::Status(const CommandCall&) {
    // Sessions still starting count too, so "ready" is false while reservations fill the limit.
    bool ready = SessionCount() < maxSessions_;
    return json{{"ready", ready},
                {"message", ready ? "terminal-sim serves WebDriver sessions" : "as many sessions as the server runs at once"}};
}

size_t WebDriverService::SessionCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return sessions_.size() + starting_;
}

void WebDriverService::CloseAll() {
    std::map<std::string, std::shared_ptr<ProgramSession>> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The swap empties the map under the lock, and each session is closed outside it, so Find
        // sees no session once shutdown begins.
        all.swap(sessions_);
    }
    for (auto& [id, session] : all) {
        std::lock_guard<std::mutex> lock(session->mutex());
        session->Close();
    }
}

Outcome WebDriverService::GetTimeouts(const CommandCall& call) {
    return With(call, [](ProgramSession& s) -> Outcome { return TimeoutsJson(s.timeouts()); });
}

Outcome WebDriverService::SetTimeouts(const CommandCall& call) {
    return With(call, [&](ProgramSession& s) -> Outcome {
        // A failure from ReadTimeouts is returned unchanged.
        if (auto failure = ReadTimeouts(call.body, s.timeouts())) return *failure;
        return json(nullptr);
    });
}

Outcome WebDriverService::GetTitle(const CommandCall& call) {
    return With(call, [](ProgramSession& s) -> Outcome {
        const json& d = s.screen()["dialog"];
        // With no dialog open, the title is empty rather than an error.
        return d.is_null() ? json("") : d["caption"];
    });
}

Outcome WebDriverService::GetWindowHandle(const CommandCall& call) {
    return With(call, [](ProgramSession& s) -> Outcome {
        if (s.screen()["dialog"].is_null()) return Failure{WebDriverError::NoSuchWindow, "no dialog is open"};
        return Handle(s.screen());
    });
}

Outcome WebDriverService::GetWindowHandles(const CommandCall& call) {
    return With(call, [](ProgramSession& s) -> Outcome {
        // The list holds zero or one handle: the current dialog's, if any.
        json handles = json::array();
        if (!s.screen()["dialog"].is_null()) handles.push_back(Handle(s.screen()));
        return handles;
    });
}

Outcome WebDriverService::CloseWindow(const CommandCall& call) {
    return With(call, [](ProgramSession& s) -> Outcome {
        if (auto box = BoxInFront(s.screen())) return *box;
        // Closing the window sends "cancel". The reply lists the handles left afterwards: empty if
        // the program ended or no dialog remains, or the handle of the dialog now shown.
        if (auto error = s.Act("cancel")) return Failure{WebDriverError::UnknownError, *error};
        json handles = json::array();
        if (!s.ended() && !s.screen()["dialog"].is_null()) handles.push_back(Handle(s.screen()));
        return handles;
    });
}

Outcome WebDriverService::GetWindowRect(const CommandCall& call) {
    return With(call, [](ProgramSession& s) -> Outcome {
        if (s.screen()["dialog"].is_null()) return Failure{WebDriverError::NoSuchWindow, "no dialog is open"};
        return RectJson(s.screen()["dialog"]["rect"]);
    });
}

Outcome WebDriverService::GetActiveElement(const CommandCall& call) {
    return With(call, [](ProgramSession& s) -> Outcome {
        if (auto box = BoxInFront(s.screen())) return *box;
        const json& controls = s.screen()["controls"];
        // Only a boolean true matches, and the first focused control in order wins.
        for (size_t i = 0; i < controls.size(); ++i)
            if (controls[i]["focused"] == true) return ElementJson(s.screen(), i);
        return Failure{WebDriverError::NoSuchElement, "no control has the focus"};
    });
}

Outcome WebDriverService::FindElement(const CommandCall& call) {
    return With(call, [&](ProgramSession& s) { return Found(s.screen(), call, false); });
}

Outcome WebDriverService::FindElements(const CommandCall& call) {
    return With(call, [&](ProgramSession& s) { return Found(s.screen(), call, true); });
}

// Controls hold no controls: nothing is found under one.
Outcome WebDriverService::FindElementFromElement(const CommandCall& call) {
    // The element and the locator are still checked, so bad input gets the matching error. A valid
    // search still finds nothing.
    return With(call, [&](ProgramSession& s) -> Outcome {
        auto control = ControlOf(s, call.params.at(1));
        if (auto* failure = std::get_if<Failure>(&control)) return *failure;
        auto all = Found(s.screen(), call, true);
        if (auto* failure = std::get_if<Failure>(&all)) return *failure;
        return Failure{WebDriverError::NoSuchElement, "a control holds no controls"};
    });
}

Outcome WebDriverService::FindElementsFromElement(const CommandCall& call) {
    // Same checks as FindElementFromElement, then an empty list.
    return With(call, [&](ProgramSession& s) -> Outcome {
        auto control = ControlOf(s, call.params.at(1));
        if (auto* failure = std::get_if<Failure>(&control)) return *failure;
        auto all = Found(s.screen(), call, true);
        if (auto* failure = std::get_if<Failure>(&all)) return *failure;
        return json::array();
    });
}

Outcome WebDriverService::IsElementSelected(const CommandCall& call) {
    return With(call, [&](ProgramSession& s) -> Outcome {
        // The element is still resolved, so an unknown element or a box in front gets its error.
        auto control = ControlOf(s, call.params.at(1));
        if (auto* failure = std::get_if<Failure>(&control)) return *failure;
        return false;  // no check boxes or radio buttons on the terminal's dialogs
    });
}

Outcome WebDriverService::GetElementAttribute(const CommandCall& call) {
    return With(call, [&](ProgramSession& s) -> Outcome {
        auto control = ControlOf(s, call.params.at(1));
        if (auto* failure = std::get_if<Failure>(&control)) return *failure;
        // For example, a boolean property true answers "true" and false answers null.
        json value = Property(*std::get<const json*>(control), call.params.at(2));
        // Attributes are strings; a boolean one is "true" or absent.
        if (value.is_boolean()) return value.get<bool>() ? json("true") : json(nullptr);
        return value;
    });
}

Outcome WebDriverService::GetElementProperty(const CommandCall& call) {
    return With(call, [&](ProgramSession& s) -> Outcome {
        auto control = ControlOf(s, call.params.at(1));
        if (auto* failure = std::get_if<Failure>(&control)) return *failure;
        return Property(*std::get<const json*>(control), call.params.at(2));
    });
}

Outcome WebDriverService::GetElementText(const CommandCall& call) {
    return With(call, [&](ProgramSession& s) -> Outcome {
        auto control = ControlOf(s, call.params.at(1));
        if (auto* failure = std::get_if<Failure>(&control)) return *failure;
        // The control's "text", passed through WithoutMnemonics.
        return WithoutMnemonics((*std::get<const json*>(control))["text"].get<std::string>());
    });
}

Outcome WebDriverService::GetElementTagName(const CommandCall& call) {
    return With(call, [&](ProgramSession& s) -> Outcome {
        auto control = ControlOf(s, call.params.at(1));
        if (auto* failure = std::get_if<Failure>(&control)) return *failure;
        // The tag name is the control's class, such as "Button" or "Edit".
        return (*std::get<const json*>(control))["class"];
    });
}

Outcome WebDriverService::GetElementRect(const CommandCall& call) {
    return With(call, [&](ProgramSession& s) -> Outcome {
        auto control = ControlOf(s, call.params.at(1));
        if (auto* failure = std::get_if<Failure>(&control)) return *failure;
        return RectJson((*std::get<const json*>(control))["rect"]);
    });
}

Outcome WebDriverService::IsElementEnabled(const CommandCall& call) {
    return With(call, [&](ProgramSession& s) -> Outcome {
        auto control = ControlOf(s, call.params.at(1));
        if (auto* failure = std::get_if<Failure>(&control)) return *failure;
        return (*std::get<const json*>(control))["enabled"];
    });
}

Outcome WebDriverService::IsElementDisplayed(const CommandCall& call) {
    return With(call, [&](ProgramSession& s) -> Outcome {
        auto control = ControlOf(s, call.params.at(1));
        if (auto* failure = std::get_if<Failure>(&control)) return *failure;
        return (*std::get<const json*>(control))["visible"];
    });
}

Outcome WebDriverService::ElementClick(const CommandCall& call) {
    return With(call, [&](ProgramSession& s) -> Outcome {
        auto control = ControlOf(s, call.params.at(1));
        if (auto* failure = std::get_if<Failure>(&control)) return *failure;
        const json& c = *std::get<const json*>(control);
        // A Button is clicked and an Edit takes the focus. Any other class is refused without
        // acting.
        std::string id = std::to_string(c["id"].get<int>());
        if (c["class"] == "Button") return ActOn(s, "click " + id);
        if (c["class"] == "Edit") return ActOn(s, "focus " + id);
        return Failure{WebDriverError::ElementNotInteractable, "a " + c["class"].get<std::string>() + " takes no click"};
    });
}

Outcome WebDriverService::ElementClear(const CommandCall& call) {
    return With(call, [&](ProgramSession& s) -> Outcome {
        auto control = ControlOf(s, call.params.at(1));
        if (auto* failure = std::get_if<Failure>(&control)) return *failure;
        const json& c = *std::get<const json*>(control);
        if (c["class"] != "Edit") return Failure{WebDriverError::InvalidElementState, "only an edit box can be cleared"};
        // Clearing sets the text to an empty quoted string. A refusal reports InvalidElementState,
        // not ElementNotInteractable.
        return ActOn(s, "set-text " + std::to_string(c["id"].get<int>()) + " \"\"", WebDriverError::InvalidElementState);
    });
}

Outcome WebDriverService::ElementSendKeys(const CommandCall& call) {
    return With(call, [&](ProgramSession& s) -> Outcome {
        if (!call.body.contains("text") || !call.body["text"].is_string()) return Invalid("Element Send Keys needs \"text\", a string");
        auto control = ControlOf(s, call.params.at(1));
        if (auto* failure = std::get_if<Failure>(&control)) return *failure;
        const json& c = *std::get<const json*>(control);
        bool edit = c["class"] == "Edit";
        // Splits the text into runs of characters and keys. For example "ab" then U+E007 then "c"
        // gives: type "ab", key Enter, type "c". Every code from U+E000 to U+F8FF counts as a key,
        // and an unknown one fails before anything is sent.
        std::u32string text = ce::text::Utf8ToUtf32(call.body["text"].get<std::string>());
        std::u32string run;
        std::vector<std::string> lines;
        for (char32_t ch : text) {
            if (ch >= 0xE000 && ch <= 0xF8FF) {
                const char* key = KeyOf(ch);
                if (!key) return Invalid("key U+" + std::to_string(static_cast<uint32_t>(ch)) + " is none of the terminal's");
                if (!run.empty()) lines.push_back("type " + Quote(ce::text::Utf32ToUtf8(run)));
                run.clear();
                lines.push_back(std::string("key ") + key);
            } else {
                run += ch;
            }
        }
        if (!run.empty()) lines.push_back("type " + Quote(ce::text::Utf32ToUtf8(run)));
        bool typesText = false;
        // Checked before any act, so a refused call leaves the screen unchanged. Keys alone may go
        // to any control.
        for (const auto& line : lines) typesText |= line.starts_with("type ");
        if (typesText && !edit) return Failure{WebDriverError::ElementNotInteractable, "text goes into an edit box only"};
        std::string id = std::to_string(c["id"].get<int>());
        // Focus comes first, so the lines reach this control. A refused focus ends the call.
        if (c["focused"] != true)
            if (auto focused = ActOn(s, "focus " + id); std::holds_alternative<Failure>(focused)) return focused;
        for (const auto& line : lines) {
            // Stopping early is not an error: the call still answers null.
            if (s.ended() || (s.screen().is_object() && !s.screen()["box"].is_null())) break;  // the keys went elsewhere
            if (auto done = ActOn(s, line); std::holds_alternative<Failure>(done)) return done;
        }
        return json(nullptr);
    });
}

Outcome WebDriverService::GetPageSource(const CommandCall& call) {
    return With(call, [](ProgramSession& s) -> Outcome { return PageSource(s.screen()); });
}

// Selenium sends get_attribute and is_displayed as scripts of its own,
// known by their first comment; no other script runs here.
Outcome WebDriverService::ExecuteScript(const CommandCall& call) {
    // Only the prefix is compared, and the script's body is never run. args[0] must hold an
    // element reference that RefIn reads.
    return With(call, [&](ProgramSession& s) -> Outcome {
        if (!call.body.contains("script") || !call.body["script"].is_string() || !call.body.contains("args") ||
            !call.body["args"].is_array())
            return Invalid("Execute Script needs \"script\", a string, and \"args\", a list");
        std::string script = call.body["script"];
        const json& args = call.body["args"];
        bool getAttribute = script.starts_with("/* getAttribute */"), isDisplayed = script.starts_with("/* isDisplayed */");
        if (!getAttribute && !isDisplayed) return Failure{WebDriverError::UnsupportedOperation, "scripts do not run on the terminal"};
        auto ref = args.empty() ? std::nullopt : RefIn(args[0]);
        if (!ref) return Invalid("the script's first argument must be an element");
        auto control = ControlOf(s, *ref);
        if (auto* failure = std::get_if<Failure>(&control)) return *failure;
        const json& c = *std::get<const json*>(control);
        if (isDisplayed) return c["visible"];
        if (args.size() < 2 || !args[1].is_string()) return Invalid("getAttribute's second argument must be a name");
        json value = Property(c, args[1]);
        // Booleans are turned into "true" or null, the same way as in GetElementAttribute.
        if (value.is_boolean()) return value.get<bool>() ? json("true") : json(nullptr);
        return value;
    });
}

Outcome WebDriverService::DismissAlert(const CommandCall& call) {
    return With(call, [](ProgramSession& s) -> Outcome {
        // The message box is the alert, and dismissing sends "dismiss".
        if (s.screen()["box"].is_null()) return Failure{WebDriverError::NoSuchAlert, "no message box is up"};
        return ActOn(s, "dismiss");
    });
}

// The terminal's boxes have one button, OK: accepting is dismissing.
Outcome WebDriverService::AcceptAlert(const CommandCall& call) { return DismissAlert(call); }

Outcome WebDriverService::GetAlertText(const CommandCall& call) {
    return With(call, [](ProgramSession& s) -> Outcome {
        if (s.screen()["box"].is_null()) return Failure{WebDriverError::NoSuchAlert, "no message box is up"};
        // The alert text is the box's "text" as the screen gives it.
        return s.screen()["box"]["text"];
    });
}

Outcome WebDriverService::TakeScreenshot(const CommandCall& call) {
    return With(call, [](ProgramSession& s) -> Outcome {
        // A failure from Picture is passed on as it is. Otherwise its string is the reply.
        auto png = s.Picture();
        if (auto* failure = std::get_if<Failure>(&png)) return *failure;
        return std::get<std::string>(png);
    });
}

Outcome WebDriverService::TakeElementScreenshot(const CommandCall& call) {
    return With(call, [&](ProgramSession& s) -> Outcome {
        auto control = ControlOf(s, call.params.at(1));
        if (auto* failure = std::get_if<Failure>(&control)) return *failure;
        const json& r = (*std::get<const json*>(control))["rect"];
        // The clip is the control's rect turned into x, y, width, height. For example [2,3,12,5]
        // gives {2,3,10,2}.
        int l = r[0], t = r[1], ri = r[2], b = r[3];
        auto png = s.Picture(std::array<int, 4>{l, t, ri - l, b - t});
        if (auto* failure = std::get_if<Failure>(&png)) return *failure;
        return std::get<std::string>(png);
    });
}

}  // namespace terminal::serve
