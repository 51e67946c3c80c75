#pragma once

#include <QColor>
#include <QList>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>
#include <vector>

// One category of the chart: its value bar and the grey bar of fixed height beside it.
struct BarData {
    QColor color;
    double value = 0;
    double shadowValue = 0;
};

// One group at position x of the chart; the group shows its value bar's tooltip when asked to.
struct BarGroup {
    int x = 0;
    BarData data;
    bool showsTooltip = false;
};

// A bar chart of groups spread edge to edge over a frame of fixed aspect ratio: integer labels
// at "nice" steps in a band on the left, a face marker under each group, horizontal grid lines.
// Bars move to new heights over 150 ms; the marker of the highlighted group turns and grows.
// The chart paints what it is given and reports where the pointer is; it decides nothing.
// It takes any number of groups: its bar and marker state follow the groups it is given.
class BarChart : public QWidget {
    Q_OBJECT

public:
    static constexpr double aspectRatio = 1.9;
    // The left band is this wide unless a longer label needs more.
    static constexpr int leftBand = 60;
    static constexpr int bottomBand = 36;
    static constexpr int rodWidth = 20;
    static constexpr int rodGap = 2;

    explicit BarChart(QWidget* parent = nullptr);
    ~BarChart() override;

    void setGroups(const QList<BarGroup>& groups, double maxY);
    void setSelectedGroup(int index);

    [[nodiscard]] const QList<BarGroup>& groups() const { return m_groups; }
    [[nodiscard]] double maxY() const { return m_maxY; }
    [[nodiscard]] double minY() const;
    // The top of the axis: maxY, raised to the tallest bar when a negative total leaves a bar
    // above it; the tallest grey bar when maxY is not above zero or not a number.
    [[nodiscard]] double axisMax() const;
    // The left-axis values, bottom to top.
    [[nodiscard]] std::vector<double> labelValues() const;
    // The integer text of a left-axis value; from 1e21 on, the exponent form of the number text.
    [[nodiscard]] static QString labelText(double value);
    // Wide enough for the longest label.
    [[nodiscard]] double leftBandWidth() const { return m_leftBandWidth; }

    // The group under the point, or -1.
    [[nodiscard]] int hitTest(QPointF point) const;
    // Where the bars are drawn, in this widget's coordinates.
    [[nodiscard]] QRectF plotRect() const;
    [[nodiscard]] QRectF groupRect(int index) const;
    // How far the marker of this group has turned and grown, from 0 to 1.
    [[nodiscard]] double markerProgress(int index) const;
    [[nodiscard]] bool isAnimating() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    // The height that shows the whole frame at this width, with the room under it for a
    // highlighted marker; used where the chart's size policy asks for it.
    [[nodiscard]] int heightForWidth(int width) const override;

signals:
    // The pointer moved over, pressed or released on the chart at this group (-1 for none).
    void pointerAt(int index);
    void pointerLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QRectF frame() const;
    [[nodiscard]] QFont labelFont() const;
    void measureLabels();
    [[nodiscard]] double yOf(double value) const;
    void paintTooltip(QPainter& painter, const BarGroup& group, const QRectF& bar) const;
    void paintMarker(QPainter& painter, int index, const QPointF& centre) const;
    void keepMarkersFor(std::size_t count);

    QList<BarGroup> m_groups;
    double m_maxY = 0;
    double m_leftBandWidth = leftBand;
    std::vector<double> m_from;  // heights when the running move started
    std::vector<double> m_shown; // heights drawn now
    QVariantAnimation m_move;
    int m_selected = -1;
    std::vector<double> m_marker; // one per group
    std::vector<std::unique_ptr<QVariantAnimation>> m_markerMoves;
};
