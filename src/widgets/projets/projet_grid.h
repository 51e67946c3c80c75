#pragma once

#include "projects/projet_record.h"

#include <QAccessible>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <map>

// The saved projects as a grid of square cards, four to a row, as tall as its content. Cards are
// painted, not made of widgets, and only those in view are painted, so that ten thousand
// projects cost their records and nothing more. Each card is a tab stop of its own and a
// button for screen readers; Enter, Space or a click opens it.
class ProjetGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int columns = 4;
    static constexpr int gap = 20;
    static constexpr int padding = 10;
    static constexpr int logoHeight = 130;

    explicit ProjetGrid(QWidget* parent = nullptr);
    ~ProjetGrid() override;

    void setRecords(QList<ProjetRecord> records);
    [[nodiscard]] const QList<ProjetRecord>& records() const { return m_records; }
    [[nodiscard]] int count() const { return static_cast<int>(m_records.size()); }

    [[nodiscard]] int cellSize() const;
    [[nodiscard]] QRect cellRect(int index) const;
    // The card under the point, or -1.
    [[nodiscard]] int indexAt(QPoint point) const;

    [[nodiscard]] int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    void activate(int index);

    // The card's name for screen readers: its three texts.
    [[nodiscard]] static QString cardName(const ProjetRecord& record);
    [[nodiscard]] QAccessibleInterface* cardInterface(int index) const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

signals:
    void activated(int index);
    void currentChanged(int index);
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    [[nodiscard]] static int cellSizeFor(int width);
    void paintCard(QPainter& painter, int index, const QRect& cell);
    [[nodiscard]] const QPixmap& logo(QSize box);
    void setHovered(int index);
    void updateCard(int index);
    enum class Reveal { No, IfFocused };
    void setCurrent(int index, Reveal reveal);
    // Tells screen readers that the current card has the focus, and may scroll it into view.
    void focusCurrent(Reveal reveal);
    void dropCardInterfaces();

    QList<ProjetRecord> m_records;
    int m_current = -1;
    int m_hovered = -1;
    int m_pressed = -1;
    QPixmap m_logo; // the logo fitted to the last painted box, in device pixels
    QSize m_logoBox;
    mutable std::map<int, QAccessible::Id> m_cardInterfaces;
};
