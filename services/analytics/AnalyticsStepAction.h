#pragma once
#include <string>
#include "platform/scene/Component.h"

namespace Platform {
class ComponentRegistry;
}

namespace Analytics {

// A room component that reports a step of the level once, when an authored scene event calls SendAction.
class AnalyticsStepAction : public Platform::Component {
public:
    std::string _numbelLevel; // the level label
    std::string _numbelStep;  // the step id
    std::string _nameStep;    // the step name

    void SendAction();
    std::string TypeLabel() const override { return "AnalyticsStepAction"; }

    // "AnalyticsStepAction": "_numbelLevel", "_numbelStep", "_nameStep"; operation "SendAction".
    static void RegisterType(Platform::ComponentRegistry& registry);
};

} // namespace Analytics
