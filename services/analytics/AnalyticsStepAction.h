#pragma once
#include <string>
#include "platform/scene/Component.h"

namespace Analytics {

// A room component that reports a step of the level once, when an authored scene event calls SendAction.
class AnalyticsStepAction : public Platform::Component {
public:
    std::string _numbelLevel; // the level label
    std::string _numbelStep;  // the step id
    std::string _nameStep;    // the step name

    void SendAction();
    std::string TypeLabel() const override { return "AnalyticsStepAction"; }
};

} // namespace Analytics
