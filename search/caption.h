#pragma once

// Std
#include <cstdint>

namespace vantrel {

// A window caption as the searches set it, kept as a value: the random window
// counts plays into it while minimized, and formatting that text on every
// recording would cost more than the recording. The window words it.
class Caption {
public:
    enum class Text {
        Title,       // "Vantrel"
        TitleMarked, // "Vantrel **"
        InitializingJumpList,
        InitializingStartRotationals,
        InitializingRotationals,
        Counted, // "Vantrel (n)"
    };

    Caption() = default;
    static Caption fixed(Text text) { return Caption(text, 0); }
    static Caption counted(std::int32_t n) { return Caption(Text::Counted, n); }

    Text text() const { return text_; }
    // The plays counted, for Counted.
    std::int32_t count() const { return count_; }

    friend bool operator==(const Caption &, const Caption &) = default;

private:
    Caption(Text text, std::int32_t count) : text_(text), count_(count) {}
    Text text_ = Text::Title;
    std::int32_t count_ = 0;
};

} // namespace vantrel
