#pragma once

#include <QLayout>
#include <QList>

// A row whose items stand side by side with the room left over spread evenly: as much before the
// first, between each two and after the last. An item given a share takes that part of the row's
// whole width, margins included; any other item is as wide as it prefers. Where the row is short,
// the items without a share narrow first, down to their minimum; where even that does not fit,
// the items stand one under the other at the left. Each item stands at the top of its place, as
// tall as its width asks, and a widget with a size increment is given a width in its steps.
class SpreadLayout : public QLayout {
    Q_OBJECT

public:
    explicit SpreadLayout(QWidget* parent = nullptr);
    ~SpreadLayout() override;

    // share is the part of the row's width the item takes, 0 for the item's own width.
    void addWidget(QWidget* widget, double share = 0);
    void addLayout(QLayout* layout, double share = 0);

    // Whether the items stand side by side in a row of this width.
    [[nodiscard]] bool isSideBySide(int width) const;

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize minimumSize() const override;
    [[nodiscard]] QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    struct Entry {
        QLayoutItem* item;
        double share;
    };
    struct Placement {
        QList<QRect> places; // one for each item shown, in order
        int height = 0;
        bool sideBySide = true;
    };

    [[nodiscard]] Placement place(const QRect& rect) const;
    [[nodiscard]] int gap() const;

    QList<Entry> m_entries;
    mutable int m_heightWidth = -1; // the width of the last height asked for
    mutable int m_height = 0;
};
