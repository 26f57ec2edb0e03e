// A document's undo stack as its nodes leave it: N nodes each with two snapshots (2N
// entries, as two snapshots of an N-character text leave), then every entry popped and
// its node's snapshots cleared, as a document does when it closes; each node takes its
// entries off the stack on the way. The indexed stack, which the document uses, against
// a plain list walked for every node; the ratio at two sizes shows how each grows.
#include "scene/C3DObject.h"
#include "scene/C3DObjectStack.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void CloseWithFullStack(benchmark::State& state, bool indexed)
{
    const int nodes = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto stack = std::make_unique<C3DObjectStack>(10, indexed);
        std::vector<std::unique_ptr<C3DObject>> owned;
        for (int i = 0; i < nodes; ++i) {
            owned.push_back(std::make_unique<C3DObject>());
            owned.back()->AttachExternalUndoStack(stack.get());
        }
        for (int round = 0; round < 2; ++round)
            for (auto& node : owned)
                node->SaveToUndo();
        state.ResumeTiming();
        while (C3DObject* node = stack->Pop())
            node->ClearUndo();
        benchmark::DoNotOptimize(stack->GetCount());
        state.PauseTiming();
        for (auto& node : owned)
            node->AttachExternalUndoStack(nullptr);
        owned.clear();
        stack.reset();
        state.ResumeTiming();
    }
}

void BM_IndexedStack(benchmark::State& state)
{
    CloseWithFullStack(state, true);
}
void BM_PlainStack(benchmark::State& state)
{
    CloseWithFullStack(state, false);
}

} // namespace

BENCHMARK(BM_IndexedStack)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainStack)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
