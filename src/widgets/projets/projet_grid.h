#pragma once

#include <QListView>
#include <QPersistentModelIndex>

class QScrollArea;

// The saved projects as a grid of square cards, four to a row, 20 apart and 10 from the edges,
// as tall as its content: the page around it does the scrolling. Only the cards in view are
// painted. The grid is one tab stop; the arrows, Home, End, Page Up and Page Down move between
// cards, and Enter, Space or a click opens one.
class ProjetGrid : public QListView {
    Q_OBJECT

public:
    static constexpr int columns = 4;
    static constexpr int gap = 20;
    static constexpr int padding = gap / 2;

    explicit ProjetGrid(QWidget* parent = nullptr);
    ~ProjetGrid() override;

    [[nodiscard]] int count() const;
    [[nodiscard]] int cellSize() const;
    // The card of this row, in the view's coordinates; empty when there is none.
    [[nodiscard]] QRect cellRect(int row) const;
    [[nodiscard]] int currentRow() const { return currentIndex().row(); }
    [[nodiscard]] QModelIndex pressedIndex() const { return m_pressed; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

    // Brings the card into the view of the page's scroll area.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void opened(const QModelIndex& index);
    void painted();

protected:
    [[nodiscard]] QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;

private:
    [[nodiscard]] static int cellSizeFor(int width);
    [[nodiscard]] QScrollArea* pageScrollArea() const;
    [[nodiscard]] int rowsPerPage() const;
    // Repaints the card with all that is drawn around it.
    void updateCard(const QModelIndex& index);

    QPersistentModelIndex m_pressed;
};
