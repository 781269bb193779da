// The errors of the W3C WebDriver protocol that the server answers with:
// each its code, as clients match it, and its HTTP status.
#pragma once
#include <string>
#include <string_view>

namespace terminal::serve {

enum class WebDriverError {
    ElementNotInteractable,
    InvalidArgument,
    InvalidElementState,
    InvalidSessionId,
    NoSuchAlert,
    NoSuchElement,
    NoSuchWindow,
    SessionNotCreated,
    UnexpectedAlertOpen,
    UnknownCommand,
    UnknownMethod,
    UnsupportedOperation,
    UnknownError,
};

// "invalid argument".
std::string_view CodeOf(WebDriverError error);
// 400, 404, 405 or 500.
int HttpStatusOf(WebDriverError error);

// A failed command's outcome: the error and a message for the person.
struct Failure {
    WebDriverError error;
    std::string message;
};

}  // namespace terminal::serve
