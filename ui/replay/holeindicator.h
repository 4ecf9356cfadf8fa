#pragma once

// Qt
#include <QRadioButton>

namespace vantrel::ui {

// One hole of the board: on shows a peg, off an empty hole, and disabled greys it.
// Only the program changes it: it takes no focus and lets mouse input through to its
// container, which ignores it, so every indicator keeps its own enabled state for the
// replay and no container needs disabling (Qt would grey its child).
class HoleIndicator : public QRadioButton {
    Q_OBJECT
public:
    HoleIndicator(int hole, QWidget *parent);
    int hole() const { return hole_; }

protected:
    // Drawn from the palette rather than as the style's radio button, whose greyed look
    // is hardly told from the normal one, least of all in a dark theme.
    void paintEvent(QPaintEvent *event) override;

private:
    int hole_;
};

} // namespace vantrel::ui
