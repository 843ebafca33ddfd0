// What one small drawing call costs on the indexed formats, whose canvas paints
// on a true-colour picture kept beside the indexes, next to the 24-bit format
// both programs use: a 10-pixel line, and a short text followed by such a line,
// on surfaces of three sizes. The cost should follow what is drawn, not the
// surface.
#include <benchmark/benchmark.h>

#include "drawing/dib_surface.h"

namespace {

dlk::TDibSurface MakeSurface(const benchmark::State& state) {
    return dlk::TDibSurface(static_cast<std::uint16_t>(state.range(0)), static_cast<std::uint16_t>(state.range(0)),
                            static_cast<dlk::DibFormat>(state.range(1)));
}

void Prepare(dlk::TDibSurface& s) {
    s.Clear();
    s.SetPenColor(dlk::clNavy);
    s.Canvas().Font.Name = "DejaVu Sans";
    s.Canvas().Font.Height = -11;
    s.Canvas().Font.Color = dlk::clBlack;
}

void BM_TenPixelLine(benchmark::State& state) {
    dlk::TDibSurface s = MakeSurface(state);
    Prepare(s);
    for (auto _ : state) {
        s.MoveTo(20, 30);
        s.LineTo(29, 30);
        benchmark::ClobberMemory();
    }
}

void BM_TextThenLine(benchmark::State& state) {
    dlk::TDibSurface s = MakeSurface(state);
    Prepare(s);
    for (auto _ : state) {
        s.Canvas().TextOut(4, 10, "12:34");
        s.MoveTo(20, 30);
        s.LineTo(29, 30);
        benchmark::ClobberMemory();
    }
}

// Sides 64, 512 and 2048; formats 5 (24 bits), 1 (4-bit indexes), 2 (8-bit indexes).
void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"side", "format"})->ArgsProduct({{64, 512, 2048}, {5, 1, 2}});
}

BENCHMARK(BM_TenPixelLine)->Apply(Sizes);
BENCHMARK(BM_TextThenLine)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

}  // namespace
