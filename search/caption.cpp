// own
#include "caption.h"
#include "formats.h"

namespace vantrel {

// Words a caption value on demand: the fixed kinds give constant strings and only Counted reads
// count_, so 12 gives "Vantrel (12)".
std::string Caption::str() const
{
    switch (text_) {
    case Text::Title:
        return "Vantrel";
    case Text::TitleMarked:
        return "Vantrel **";
    case Text::InitializingJumpList:
        return "Initializing jump list...";
    case Text::InitializingStartRotationals:
        return "Initializing start rotationals list...";
    case Text::InitializingRotationals:
        return "Initializing rotationals list...";
    case Text::Counted:
        return "Vantrel (" + DecimalText(count_) + ")";
    }
    // Reached only when text_ holds none of the listed values.
    return "Vantrel";
}

} // namespace vantrel
