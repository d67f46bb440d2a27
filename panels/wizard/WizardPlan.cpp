/*
 * Each builder method appends one step and returns the plan for chaining. Steps are never
 * reordered, so the call order is the order in which the panel acts.
 */
#include "panels/wizard/WizardPlan.h"

namespace kv {

WizardPlan& WizardPlan::Do(WizardOp op, int value) {
    m_steps.push_back({op, value, {}, {}, {}});
    return *this;
}

WizardPlan& WizardPlan::Text(WizardOp op, std::string text) {
    m_steps.push_back({op, 0, std::move(text), {}, {}});
    return *this;
}

WizardPlan& WizardPlan::Status(std::string text) { return Text(WizardOp::SetStatus, std::move(text)); }

WizardPlan& WizardPlan::Button(std::string text) { return Text(WizardOp::SetButton, std::move(text)); }

WizardPlan& WizardPlan::Select(const WizardSelection& selection) {
    m_steps.push_back({WizardOp::SetSelection, 0, {}, {}, selection});
    return *this;
}

WizardPlan& WizardPlan::Effects(const WizardEffects& effects) {
    // A record with no routes, no looks and no box adds no step, whatever its taken flag says.
    if (effects.routes.empty() && effects.looks.empty() && !effects.box) return *this;
    m_steps.push_back({WizardOp::ApplyEffects, 0, {}, effects, {}});
    return *this;
}

}  // namespace kv
