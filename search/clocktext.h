#pragma once

// Std
#include <cstdint>
#include <string>

namespace vantrel {

// The local date and time to the second, as text.
std::string LocalDateTimeText();
// Whole seconds since local midnight.
std::uint32_t SecondsSinceMidnight();

} // namespace vantrel
