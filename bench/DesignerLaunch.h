// Starting the designer's controller inside a benchmark as the program starts it.
#pragma once

#include "app/controller/QUBController.h"

#include <benchmark/benchmark.h>

// Runs the controller's start-up and the two launch steps; false, with the benchmark marked as
// failed, when the start-up is refused.
inline bool launchDesigner(QUBController& controller, benchmark::State& state)
{
    if (!controller.init()) {
        state.SkipWithError("start-up refused");
        return false;
    }
    controller.applicationWillFinishLaunching();
    controller.applicationDidFinishLaunching();
    return true;
}
