#pragma once

#include "buttons/painted_button.h"

// The line of one step in the step list: its number in a grey circle and its title beside it,
// the same for every step, open or not. A click opens the step.
class StepHeader : public PaintedButton {
    Q_OBJECT

public:
    static constexpr int circleDiameter = 24;

    StepHeader(int number, const QString& title, QWidget* parent = nullptr);
    ~StepHeader() override;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    // The circle, in this widget's coordinates.
    [[nodiscard]] QRect circle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const int m_number;
};
