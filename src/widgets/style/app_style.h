#pragma once

#include <QProxyStyle>

// The application's one style: Qt's own for every widget, but for those given a look (see
// Theme::setLook), which it draws in the theme's colours. A look is a box model, as in CSS: a
// border of some width and radius, a padding inside it, and a fill and a border colour for each
// state (pointer over it, pressed, focused).
class AppStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Over the given style, which it takes; by default a new one of the application's style.
    explicit AppStyle(QStyle* base = nullptr);

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    [[nodiscard]] QRect subElementRect(SubElement element, const QStyleOption* option,
                                       const QWidget* widget = nullptr) const override;
    [[nodiscard]] QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                         const QWidget* widget = nullptr) const override;
    [[nodiscard]] int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                                  const QWidget* widget = nullptr) const override;
    [[nodiscard]] int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                                QStyleHintReturn* returnData = nullptr) const override;
};
