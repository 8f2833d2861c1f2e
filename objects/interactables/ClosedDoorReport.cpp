/*
 * Builds the nested payload for a refused door, writes it to the log and sends it as an error
 * event. The shorter Send only fills in the context's level number and leaves the work to the
 * longer one.
 */
#include "objects/interactables/ClosedDoorReport.h"
#include "platform/log/Log.h"
#include "services/analytics/ActionList.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsSingle.h"
#include "services/analytics/Node.h"

namespace Tessel::Components {

Analytics::Node ClosedDoorReport::Payload(const std::string& levelNumber, const std::string& step) {
    using Analytics::Node;
    return Node{{"Level_number", Node{{levelNumber, Node{{step, Node{{"open_door", "door_closed"}}}}}}}};
}

void ClosedDoorReport::Send(const std::string& logLine, const std::string& logLevelNumber) {
    const auto& actions = Analytics::ActionList::Instance();
    const std::string step = actions.LastAction();
    Platform::Log::Info(logLine);
    // The logged level is the caller's, while the event below takes the context's, so the two can
    // differ; the step is read once and is the same in both.
    Platform::Log::Info(Payload(logLevelNumber, step).ToJson());
    Analytics::AnalyticsSingle::Controller().SendEvent(Analytics::AnalyticsEvents::ErrorAction,
                                                       Payload(actions._numberlevel, step));
}

void ClosedDoorReport::Send(const std::string& logLine) {
    Send(logLine, Analytics::ActionList::Instance()._numberlevel);
}

} // namespace Tessel::Components
