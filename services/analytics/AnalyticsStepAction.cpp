/*
 * Reports a level step through the shared analytics controller, with the ActionList singleton as
 * the record of steps already reported. The registry binding exposes the fields and SendAction by
 * name.
 */
#include "services/analytics/AnalyticsStepAction.h"
#include "platform/log/Log.h"
#include "services/analytics/ActionList.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsSingle.h"
#include "platform/serial/Registry.h"

namespace Analytics {

void AnalyticsStepAction::SendAction() {
    auto& actions = ActionList::Instance();
    // The step id alone decides, so the same id under another level label or name is not reported
    // again while it is in the list.
    if (actions.Contains(_numbelStep)) return;
    // Recorded before sending, so a send that throws is not tried again. For level "3", step "7"
    // named "door", the payload is {"Level_number":{"3":{"door":"7"}}}.
    actions._listTrueAction.push_back(_numbelStep);
    Platform::Log::Info("{\"Level_number\":{\"" + _numbelLevel + "\":{\"" + _numbelStep + "\":\"" + _nameStep + "\"}}}");
    // The log line pairs the step id with its name; the payload pairs the name with the id.
    AnalyticsSingle::Controller().SendEvent(AnalyticsEvents::ErrorAction,
                                            Node{{"Level_number", Node{{_numbelLevel, Node{{_nameStep, _numbelStep}}}}}});
}

void AnalyticsStepAction::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<AnalyticsStepAction>("AnalyticsStepAction")
        .Field("_numbelLevel", &AnalyticsStepAction::_numbelLevel)
        .Field("_numbelStep", &AnalyticsStepAction::_numbelStep)
        .Field("_nameStep", &AnalyticsStepAction::_nameStep)
        .Op("SendAction", &AnalyticsStepAction::SendAction);
}

} // namespace Analytics
