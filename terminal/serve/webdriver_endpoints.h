// The WebDriver commands this server answers, as one table in the order of
// the protocol's own endpoint table (method, URI template, handler), and the
// service whose handlers they are: its sessions, each a program of its own.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "serve/program_session.h"
#include "serve/webdriver_router.h"

namespace terminal::serve {

class WebDriverService {
public:
    // `programFolder`: where the programs are; `maxSessions`: at once.
    WebDriverService(std::string programFolder, unsigned maxSessions)
        : programFolder_(std::move(programFolder)), maxSessions_(maxSessions) {}

    Outcome NewSession(const CommandCall& call);
    Outcome DeleteSession(const CommandCall& call);
    Outcome Status(const CommandCall& call);
    Outcome GetTimeouts(const CommandCall& call);
    Outcome SetTimeouts(const CommandCall& call);
    Outcome GetTitle(const CommandCall& call);
    Outcome GetWindowHandle(const CommandCall& call);
    Outcome CloseWindow(const CommandCall& call);
    Outcome GetWindowHandles(const CommandCall& call);
    Outcome GetWindowRect(const CommandCall& call);
    Outcome GetActiveElement(const CommandCall& call);
    Outcome FindElement(const CommandCall& call);
    Outcome FindElements(const CommandCall& call);
    Outcome FindElementFromElement(const CommandCall& call);
    Outcome FindElementsFromElement(const CommandCall& call);
    Outcome IsElementSelected(const CommandCall& call);
    Outcome GetElementAttribute(const CommandCall& call);
    Outcome GetElementProperty(const CommandCall& call);
    Outcome GetElementText(const CommandCall& call);
    Outcome GetElementTagName(const CommandCall& call);
    Outcome GetElementRect(const CommandCall& call);
    Outcome IsElementEnabled(const CommandCall& call);
    Outcome IsElementDisplayed(const CommandCall& call);
    Outcome ElementClick(const CommandCall& call);
    Outcome ElementClear(const CommandCall& call);
    Outcome ElementSendKeys(const CommandCall& call);
    Outcome GetPageSource(const CommandCall& call);
    Outcome ExecuteScript(const CommandCall& call);
    Outcome DismissAlert(const CommandCall& call);
    Outcome AcceptAlert(const CommandCall& call);
    Outcome GetAlertText(const CommandCall& call);
    Outcome TakeScreenshot(const CommandCall& call);
    Outcome TakeElementScreenshot(const CommandCall& call);

    // The server is ending: each session's program closed as Cancel would.
    void CloseAll();
    // A running session, by its id, for a page that watches it; null if none.
    std::shared_ptr<ProgramSession> Find(const std::string& id);
    size_t SessionCount();

private:
    // Runs `command` on the running session the call names, alone.
    Outcome With(const CommandCall& call, const std::function<Outcome(ProgramSession&)>& command);

    std::string programFolder_;
    unsigned maxSessions_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<ProgramSession>> sessions_;
    unsigned starting_ = 0;
};

std::vector<Endpoint> WebDriverEndpoints(WebDriverService& service);

}  // namespace terminal::serve
