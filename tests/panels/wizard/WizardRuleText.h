#pragma once
// Short texts for the wizard's rule tables: a selection written as point lists, routes as
// "a>b a>b", and the looks the effects leave on each control, so one table row reads as the
// behaviour it checks.

#include <initializer_list>
#include <string>

#include "panels/wizard/WizardEffects.h"
#include "panels/wizard/WizardPlan.h"
#include "panels/wizard/WizardSelection.h"

namespace kv::test {

// Points selected for recording and for playback; the counts are the list sizes unless given.
WizardSelection Selected(std::initializer_list<int> record, std::initializer_list<int> play = {},
                         int recordCount = -1, int playCount = -1);

// "r0,2 p1 #2/1": the flags set and the two counts.
std::string Describe(const WizardSelection& s);

// "5>9 6>10" in the order sent.
std::string RoutesOf(const WizardEffects& fx);

// What the looks leave on each control, in control order: "1069 143; 1073 hidden; 1145 reset",
// with a tip written as tip="text" (tip="" for a removed one).
std::string LooksOf(const WizardEffects& fx);

// One line per step: "status: …", "state: 2", "looks: …", "routes: …", "start run", …
std::string PlanText(const WizardPlan& plan);

}  // namespace kv::test
