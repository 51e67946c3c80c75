#pragma once

#include <QProxyStyle>

// The look of a filled line edit without a frame: its palette's base colour fills a rectangle
// with corners of radius 10 (square when the field is too small for them), and its text keeps
// 10 pixels above and below and 8 on each side. It draws what the style sheet "background:
// <base>; border: none; border-radius: 10px; padding: 10px 8px" draws, without the cost of a
// style sheet on every field: one instance serves every field of the application.
class FilledFieldStyle : public QProxyStyle {
    Q_OBJECT

public:
    // The application's instance, created at the first call and owned by the application.
    [[nodiscard]] static FilledFieldStyle* instance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    [[nodiscard]] QRect subElementRect(SubElement element, const QStyleOption* option,
                                       const QWidget* widget = nullptr) const override;
    [[nodiscard]] QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                         const QWidget* widget = nullptr) const override;
    [[nodiscard]] int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                                  const QWidget* widget = nullptr) const override;

private:
    FilledFieldStyle();
};
