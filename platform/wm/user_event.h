// The user's actions in the transcript: the `user` event of an action, and
// the action back from its event, which the readable account tells as the
// script's line for it.
#pragma once
#include <optional>

#include "trace/event.h"
#include "wm/user_action.h"

namespace ce {

trace::Event UserEvent(const UserAction& action);
// The action a `user` event records; nothing for another kind of event.
std::optional<UserAction> ActionOfEvent(const trace::Event& event);

}  // namespace ce
