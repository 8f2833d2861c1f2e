/*
 * Reports a failed attempt twice, as a line in the engine log and as an analytics event. Send
 * reads the level and the last step from the shared action list, then hands the same four strings
 * to LogLine and Payload, which build the same nesting as text and as a node tree.
 */
#include "locks/framework/WrongAnswer.h"
#include "platform/log/Log.h"
#include "services/analytics/ActionList.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsSingle.h"
#include "services/analytics/Node.h"

namespace Vaultry::Gameplay {

using Analytics::Node;

Node WrongAnswer::Payload(const std::string& level, const std::string& step, const std::string& key,
                          const std::string& value) {
    return Node{{"Level_number", Node{{level, Node{{step, Node{{key, value}}}}}}}};
}

std::string WrongAnswer::LogLine(const std::string& level, const std::string& step, const std::string& key,
                                 const std::string& value) {
    // Level "3", step "000", key "Input_password" and value "Error" give
    // {"Level_number":{"3":{"000":{"Input_password": "Error"}}}}.
    return "{\"Level_number\":{\"" + level + "\":{\"" + step + "\":{\"" + key + "\": \"" + value + "\"}}}}";
}

void WrongAnswer::Send(const std::string& key, const std::string& value, bool logPasswordFalse) {
    if (logPasswordFalse) Platform::Log::Info("passwordFalse");
    const auto& actions = Analytics::ActionList::Instance();
    // Read once up front, so that the log line and the event carry the same context.
    const std::string level = actions._numberlevel;
    const std::string step = actions.LastAction();
    Platform::Log::Info(LogLine(level, step, key, value));
    Analytics::AnalyticsSingle::Controller().SendEvent(Analytics::AnalyticsEvents::ErrorAction,
                                                       Payload(level, step, key, value));
}

} // namespace Vaultry::Gameplay
