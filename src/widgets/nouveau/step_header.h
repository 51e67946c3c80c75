#pragma once

#include <QAbstractButton>

// The line of one step in the step list: its number in a circle, blue while the step is open
// and grey otherwise, and its title beside it. A click opens the step.
class StepHeader : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int circleDiameter = 24;

    StepHeader(int number, const QString& title, QWidget* parent = nullptr);
    ~StepHeader() override;

    void setOpen(bool open);
    [[nodiscard]] bool isOpen() const { return m_open; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    // The circle, in this widget's coordinates.
    [[nodiscard]] QRect circle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const int m_number;
    bool m_open = false;
};
