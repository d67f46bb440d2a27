/*
 * Turns wizard selections, effects and plans into short strings so a rule test can compare one
 * line of text instead of many fields. Selected sets the record and play flags of a
 * WizardSelection, and Describe reads them back through Record and Play. LooksOf folds a list of
 * look changes into the final state of each control. PlanText walks the plan's steps in order,
 * writes one line per step, and hands ApplyEffects steps to LooksOf and RoutesOf.
 */
#include "tests/panels/wizard/WizardRuleText.h"

#include <map>
#include <optional>

namespace kv::test {

WizardSelection Selected(std::initializer_list<int> record, std::initializer_list<int> play,
                         int recordCount, int playCount) {
    WizardSelection s;
    for (int x : record) s.m_bRecordPoint[static_cast<std::size_t>(x)] = true;
    for (int x : play) s.m_bPlayPoint[static_cast<std::size_t>(x)] = true;
    // A negative count, which is the default of -1, means the list size is used, so
    // Selected({0,2},{1}) gives counts 2/1. An explicit count is stored as given even when it
    // disagrees with the flags that were set.
    s.m_nRecordPoints = recordCount >= 0 ? recordCount : static_cast<int>(record.size());
    s.m_nPlayPoints = playCount >= 0 ? playCount : static_cast<int>(play.size());
    return s;
}

std::string Describe(const WizardSelection& s) {
    std::string text = "r";
    // sep stays empty until the first point is written, so points 0 and 2 give "r0,2" with no
    // leading comma. With no points, only "r" is written.
    std::string sep;
    for (int i = 0; i < kMaxAudioPoints; ++i) {
        if (s.Record(i)) text += sep + std::to_string(i), sep = ",";
    }
    text += " p";
    sep.clear();
    for (int i = 0; i < kMaxAudioPoints; ++i) {
        if (s.Play(i)) text += sep + std::to_string(i), sep = ",";
    }
    // With nothing selected and zero counts, the result is "r p #0/0".
    return text + " #" + std::to_string(s.m_nRecordPoints) + "/" + std::to_string(s.m_nPlayPoints);
}

std::string RoutesOf(const WizardEffects& fx) {
    std::string text;
    for (const Route& r : fx.routes) {
        // The space goes only between routes, so a single route gives "5>9" with no padding.
        if (!text.empty()) text += ' ';
        text += std::to_string(r.source) + ">" + std::to_string(r.destination);
    }
    return text;
}

std::string LooksOf(const WizardEffects& fx) {
    // Holds the final state of one control after all its changes. An icon of 0 is never printed.
    // shown stays empty until a Show or Hide, so a control that was never shown or hidden prints
    // neither word.
    struct Look {
        int icon = 0;
        std::optional<bool> shown;
        bool reset = false;
        std::optional<std::string> tip;
        bool repainted = false;
    };
    // The std::map keys on control id, so the text lists controls in ascending id order whatever
    // order the changes arrived in.
    std::map<int, Look> controls;
    for (const LookChange& c : fx.looks) {
        Look& l = controls[c.control];
        switch (c.kind) {
        case LookKind::Icon: l.icon = c.icon; break;
        case LookKind::Show: l.shown = true; break;
        // Hide clears an earlier reset and ResetScope clears an earlier shown or hidden, so the
        // later of the two wins. Hide then ResetScope gives "reset", and ResetScope then Hide
        // gives "hidden".
        case LookKind::Hide: l.shown = false, l.reset = false; break;
        case LookKind::ResetScope: l.reset = true, l.shown.reset(); break;
        // A later Tip overwrites an earlier one. An empty tip still counts as present and prints
        // tip="".
        case LookKind::Tip: l.tip = c.tip; break;
        case LookKind::Repaint: l.repainted = true; break;
        }
    }
    std::string text;
    for (const auto& [id, l] : controls) {
        if (!text.empty()) text += "; ";
        text += std::to_string(id);
        if (l.icon != 0) text += " " + std::to_string(l.icon);
        if (l.shown) text += *l.shown ? " shown" : " hidden";
        if (l.reset) text += " reset";
        if (l.tip) text += " tip=\"" + *l.tip + "\"";
        if (l.repainted) text += " repainted";
    }
    return text;
}

std::string PlanText(const WizardPlan& plan) {
    std::string text;
    // Each call appends a newline, so every line ends with "\n", the last line included.
    const auto line = [&text](const std::string& l) { text += l + "\n"; };
    for (const WizardStep& step : plan.Steps()) {
        switch (step.op) {
        case WizardOp::SetStatus: line("status: " + step.text); break;
        case WizardOp::SetButton: line("button: " + step.text); break;
        case WizardOp::ApplyEffects:
            // An ApplyEffects step gives zero, one or two lines, with looks before routes. Empty
            // lists write nothing, so a step with no effects leaves no trace in the text.
            if (!step.effects.looks.empty()) line("looks: " + LooksOf(step.effects));
            if (!step.effects.routes.empty()) line("routes: " + RoutesOf(step.effects));
            break;
        case WizardOp::SetSelection: line("select: " + Describe(step.selection)); break;
        case WizardOp::SetRunState: line("state: " + std::to_string(step.value)); break;
        case WizardOp::SetMode: line("mode: " + std::to_string(step.value)); break;
        case WizardOp::RecordToLastRecording: line("record to last"); break;
        case WizardOp::SetPlayFile: line("play file: " + step.text); break;
        case WizardOp::SetPlayDevice: line("play device: " + step.text); break;
        case WizardOp::UncheckUseUsbAudio: line("uncheck use usb audio"); break;
        case WizardOp::ChoosePlaybackFile: line("choose file " + std::to_string(step.value)); break;
        case WizardOp::ResetRoutes: line("reset routes"); break;
        case WizardOp::StartAudioRun: line("start run"); break;
        case WizardOp::StopAudioRun: line("stop run"); break;
        case WizardOp::ResetRunView: line("reset run view"); break;
        case WizardOp::CopyRecording: line("copy"); break;
        case WizardOp::MeasureDelay: line("measure delay"); break;
        case WizardOp::ExitProgram: line("exit"); break;
        }
    }
    return text;
}

}  // namespace kv::test
