#pragma once
// What a wizard rule asks of its panel: route requests to send, looks to give the diagram's
// controls, and perhaps a box to show. Rules are pure; the panel applies the looks in order, shows
// the box, then sends each route through ConnectPoints (which checks the connection first, so an
// off-line unit gets nothing while the looks change as usual).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

// "destination carries source": x→9 records x on the left USB record channel, 1→x plays the left
// USB playback channel at x, x→x gives x back its own signal.
struct Route {
    std::uint8_t source = 0;
    std::uint8_t destination = 0;
    bool operator==(const Route&) const = default;
};

enum class LookKind {
    Icon,        // set the picture `icon` on the control (a hidden control stays hidden)
    Show,
    Hide,
    ResetScope,  // reset the scope for a run (139,264 samples, trigger 0), then show it
    Tip,         // the control's tool tip: `tip` as its first line; empty removes the tip
    Repaint,     // erase and draw the control again (what the point icons overlapped)
};

struct LookChange {
    LookKind kind = LookKind::Show;
    int control = 0;
    int icon = 0;
    std::string tip;
    bool operator==(const LookChange&) const = default;
};

// An information box with an OK button, owned by the panel.
struct WizardBox {
    std::string text;
    std::string caption;
    bool operator==(const WizardBox&) const = default;
};

struct WizardEffects {
    bool taken = true;  // false: the event means nothing here and nothing changed
    std::vector<Route> routes;
    std::vector<LookChange> looks;
    std::optional<WizardBox> box;

    void AddRoute(std::uint8_t source, std::uint8_t destination) { routes.push_back({source, destination}); }
    void SetIcon(int control, int icon) { looks.push_back({LookKind::Icon, control, icon, {}}); }
    void ShowControl(int control) { looks.push_back({LookKind::Show, control, 0, {}}); }
    void HideControl(int control) { looks.push_back({LookKind::Hide, control, 0, {}}); }
    void ResetScope(int scope) { looks.push_back({LookKind::ResetScope, scope, 0, {}}); }
    void SetTip(int control, std::string text) { looks.push_back({LookKind::Tip, control, 0, std::move(text)}); }
    void ClearTip(int control) { SetTip(control, {}); }
    void Repaint(int control) { looks.push_back({LookKind::Repaint, control, 0, {}}); }
    void Append(const WizardEffects& other);
};

}  // namespace kv
