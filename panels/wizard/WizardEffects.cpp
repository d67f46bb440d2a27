/*
 * Appends another record's routes and looks after these ones; the other record's box, when it has
 * one, replaces this one's.
 */
#include "panels/wizard/WizardEffects.h"

namespace kv {

void WizardEffects::Append(const WizardEffects& other) {
    routes.insert(routes.end(), other.routes.begin(), other.routes.end());
    looks.insert(looks.end(), other.looks.begin(), other.looks.end());
    if (other.box) box = other.box;
}

}  // namespace kv
