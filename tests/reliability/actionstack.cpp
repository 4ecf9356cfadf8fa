// own
#include "actionstack.h"

namespace vantrel::reliability {

const char *targetName(Target target)
{
    // Indexed by the enumerator's value, so the order here must follow Target's.
    static const char *const names[] = {"", "chooser", "S", "R", "box"};
    return names[static_cast<int>(target)];
}

const ActionStack::Frame *ActionStack::busyAtEntry() const
{
    for (const Frame &frame : frames_)
        if (frame.targetActiveAtEntry)
            return &frame;
    return nullptr;
}

bool ActionStack::holds(Target target, bool loaded) const
{
    bool held = false;
    for (const Frame &frame : frames_) {
        if (frame.target == target && !frame.targetActiveAtEntry)
            held = true;
        // A chooser action counts for whichever target is asked about, but only with loaded set;
        // one that found its target busy started nothing and never counts.
        if (frame.target == Target::Chooser && !frame.targetActiveAtEntry)
            held = held || loaded;
    }
    return held;
}

} // namespace vantrel::reliability
