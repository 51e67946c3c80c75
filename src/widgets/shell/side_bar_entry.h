#pragma once

#include "buttons/painted_button.h"

// One entry of the side bar: a Material icon and its label in a rounded box, filled when
// selected or hovered and outlined otherwise. The label fades out as the bar narrows.
class SideBarEntry : public PaintedButton {
    Q_OBJECT

public:
    SideBarEntry(char16_t icon, const QString& label, QWidget* parent = nullptr);
    ~SideBarEntry() override;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const char16_t m_icon;
    bool m_hovered = false;
};
