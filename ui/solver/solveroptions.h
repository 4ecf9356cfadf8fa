#pragma once

// own
#include "searchpump.h"

// Std
#include <cstdint>
#include <functional>

namespace vantrel::ui {

// What tests and the benchmark may choose of a solver window; the program keeps the defaults.
struct SolverOptions {
    // How often the search hands over to Qt and the widgets are rewritten.
    PumpPace pace;
    // Given the pump points the window lets pass between two looks at the clock, the number to
    // use instead: a test makes the search hand over at the points it watches.
    std::function<std::uint32_t(std::uint32_t)> limitPumpBatch;
    // Called as a call of Form_Load begins (true) and as it returns (false).
    std::function<void(bool)> watchFormLoad;
};

} // namespace vantrel::ui
