/*
 * Maps each WebDriverError to the protocol's error code and HTTP status through one constant
 * table, which both lookups search from the top. A value no row matches falls back to the last
 * row.
 */
#include "serve/webdriver_error.h"

namespace terminal::serve {

namespace {

// One row per error: the enum value, the code string clients match, and the HTTP status sent with
// it.
struct Row {
    WebDriverError error;
    std::string_view code;
    int status;
};

// The last row must stay UnknownError, because Of returns it for any value not found, giving
// "unknown error" and 500.
constexpr Row kErrors[] = {
    {WebDriverError::ElementNotInteractable, "element not interactable", 400},
    {WebDriverError::InvalidArgument, "invalid argument", 400},
    {WebDriverError::InvalidElementState, "invalid element state", 400},
    {WebDriverError::InvalidSessionId, "invalid session id", 404},
    {WebDriverError::NoSuchAlert, "no such alert", 404},
    {WebDriverError::NoSuchElement, "no such element", 404},
    {WebDriverError::NoSuchWindow, "no such window", 404},
    {WebDriverError::SessionNotCreated, "session not created", 500},
    {WebDriverError::UnexpectedAlertOpen, "unexpected alert open", 500},
    {WebDriverError::UnknownCommand, "unknown command", 404},
    {WebDriverError::UnknownMethod, "unknown method", 405},
    {WebDriverError::UnsupportedOperation, "unsupported operation", 500},
    {WebDriverError::UnknownError, "unknown error", 500},
};

const Row& Of(WebDriverError error) {
    for (const Row& row : kErrors)
        if (row.error == error) return row;
    return kErrors[sizeof kErrors / sizeof kErrors[0] - 1];
}

}  // namespace

std::string_view CodeOf(WebDriverError error) { return Of(error).code; }

int HttpStatusOf(WebDriverError error) { return Of(error).status; }

}  // namespace terminal::serve
