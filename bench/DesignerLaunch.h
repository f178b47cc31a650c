// Starting the designer inside a benchmark as the program starts it.
#pragma once

#include "app/controller/DesignerAssembly.h"

#include <benchmark/benchmark.h>

// Runs the designer's start-up and the two launch steps; false, with the benchmark marked as
// failed, when the start-up is refused.
inline bool launchDesigner(DesignerAssembly& designer, benchmark::State& state)
{
    if (!designer.init()) {
        state.SkipWithError("start-up refused");
        return false;
    }
    designer.launch();
    return true;
}
