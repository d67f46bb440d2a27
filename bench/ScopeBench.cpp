// A scope's Display of one panel-sized buffer (2048 × 136 / 2 = 139,264 samples) on a real
// off-screen dialog, beside the plain way of drawing the same buffer: one polyline point per
// sample on the same kind of picture.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "audio/COSCView.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/ModalRuntime.h"
#include "platform/ui/UiSession.h"
#include "res/ResourceStore.h"

namespace {

constexpr int kSamples = 2048 * 136 / 2;
// The picture is 160 by 64, the same size as control 1142 in the dialog 991 resource that main
// registers.
constexpr int kWidth = 160;
constexpr int kHeight = 64;

std::vector<std::int16_t> Tone() {
    std::vector<std::int16_t> s(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        // The samples are a slow wave of amplitude 20000 plus a fast one of 3000, so they stay
        // within ±23000, inside the int16 range.
        s[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(20000 * std::sin(i * 0.01) + 3000 * std::sin(i * 0.7)));
    }
    return s;
}

// Runs `body` inside a dialog with one scope-sized owner-drawn static (id 1142).
void WithScopeDialog(const std::function<void(kv::CDialog&)>& body) {
    kv::CDialog dlg(991);
    // DoModal runs this hook once the dialog is up, and EndDialog then lets DoModal return.
    // Clearing the hook afterwards keeps later dialogs from running `body`.
    kv::ModalRuntime::Instance().SetHook([&](kv::CDialog& d) {
        body(d);
        d.EndDialog(0);
    });
    dlg.DoModal();
    kv::ModalRuntime::Instance().SetHook(nullptr);
}

void BM_ScopeDisplay(benchmark::State& state) {
    const auto tone = Tone();
    WithScopeDialog([&](kv::CDialog& d) {
        kv::COSCView view;
        view.Create(&d, 1142);
        view.Reset(kSamples, 0);
        // Display works on a copy of the tone, so `tone` itself stays as generated.
        std::vector<std::int16_t> buffer = tone;
        for (auto _ : state) {
            view.Display(buffer.data(), kSamples, "Audio In");
            // This keeps the trace Display produced from being optimised away.
            benchmark::DoNotOptimize(view.Trace().data());
        }
    });
    // Counting samples as items makes the reported rate samples per second, which compares
    // directly with the polyline reference.
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_ScopeDisplay)->Unit(benchmark::kMicrosecond);

void BM_PolylineOfEverySampleReference(benchmark::State& state) {
    const auto tone = Tone();
    WithScopeDialog([&](kv::CDialog&) {
        kv::CBitmap picture;
        picture.CreateBitmap(kWidth, kHeight);
        kv::CDC dc;
        dc.SelectObject(&picture);
        kv::CPen pen(kv::PS_SOLID, 0, kv::RGB(0, 255, 0));
        dc.SelectObject(&pen);
        const kv::RECT all{0, 0, kWidth, kHeight};
        std::vector<kv::POINT> points(kSamples);
        for (auto _ : state) {
            // The picture is blanked on each pass, so each pass draws on the same empty picture.
            dc.FillSolidRect(&all, kv::RGB(0, 0, 0));
            for (int i = 0; i < kSamples; ++i) {
                // Each x is i × 160 / 139,264, so about 870 samples share a column. For example, i
                // = 870 gives 139,200 / 139,264 = 0, and i = 871 gives 1.
                points[static_cast<std::size_t>(i)] =
                    kv::POINT{static_cast<int>(static_cast<long long>(i) * kWidth / kSamples),
                              kv::COSCView::SampleRow(tone[static_cast<std::size_t>(i)], kHeight)};
            }
            dc.Polyline(points.data(), kSamples);
            benchmark::DoNotOptimize(points.data());
        }
    });
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_PolylineOfEverySampleReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The off-screen platform is used only when the caller has chosen none.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int uiArgc = 1;
    char name[] = "kv-scope-bench";
    char* uiArgv[] = {name, nullptr};
    kv::UiSession session(uiArgc, uiArgv);
    // This registers dialog 991 with one owner-drawn control, 1142, at 10,10 and 160 by 64, which
    // is what WithScopeDialog opens.
    kv::res::ResourceStore::Instance().Add(kv::res::ResourceKind::Dialog, 991,
                                           "dialog 991\nsize 200 100\ncontrol 1142 owner \"\" 10 10 160 64\n");
    benchmark::Initialize(&argc, argv);
    // Any flag that Google Benchmark did not consume ends the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
