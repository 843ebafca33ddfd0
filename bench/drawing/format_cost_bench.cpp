// What one small drawing call costs on the indexed formats, whose canvas paints
// on a true-colour picture kept beside the indexes, next to the 24-bit format
// both programs use: a 10-pixel line, a short text or a pixel followed by such
// a line, and a 20x20 canvas fill, on surfaces of three sizes. The cost should
// follow what is drawn, not the surface.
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

// `call` again and again on a fresh surface of the benchmark's side and format.
template <typename Call>
void Repeat(benchmark::State& state, Call call) {
    dlk::TDibSurface s = MakeSurface(state);
    Prepare(s);
    for (auto _ : state) {
        call(s);
        benchmark::ClobberMemory();
    }
}

void TenPixelLine(dlk::TDibSurface& s) {
    s.MoveTo(20, 30);
    s.LineTo(29, 30);
}

void BM_TenPixelLine(benchmark::State& state) {
    Repeat(state, TenPixelLine);
}

void BM_TextThenLine(benchmark::State& state) {
    Repeat(state, [](dlk::TDibSurface& s) {
        s.Canvas().TextOut(4, 10, "12:34");
        TenPixelLine(s);
    });
}

// A pixel the canvas sets without a painter, then a line through the surface.
void BM_PixelThenLine(benchmark::State& state) {
    Repeat(state, [](dlk::TDibSurface& s) {
        s.Canvas().SetPixel(8, 10, dlk::RGB(0x3B, 0x9C, 0x9A));
        TenPixelLine(s);
    });
}

void BM_CanvasFillRect(benchmark::State& state) {
    Repeat(state, [](dlk::TDibSurface& s) {
        s.Canvas().Brush.Color = dlk::RGB(0x3B, 0x9C, 0x9A);
        s.Canvas().FillRect(dlk::TRect{20, 20, 40, 40});
    });
}

// Sides 64, 512 and 2048; formats 5 (24 bits), 1 (4-bit indexes), 2 (8-bit indexes).
void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"side", "format"})->ArgsProduct({{64, 512, 2048}, {5, 1, 2}});
}

BENCHMARK(BM_TenPixelLine)->Apply(Sizes);
BENCHMARK(BM_TextThenLine)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PixelThenLine)->Apply(Sizes);
BENCHMARK(BM_CanvasFillRect)->Apply(Sizes);

}  // namespace
