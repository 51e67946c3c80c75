#pragma once

#include <QAbstractItemDelegate>
#include <QFont>
#include <QPixmap>
#include <QRect>

// Paints a saved project as a card filling its cell: a raised white surface with a blue border
// and rounded corners, the title, client and date centred on one line each, and the product's
// logo under them. A hovered card is tinted, a pressed one more, and the focused one ringed.
class ProjetCardDelegate : public QAbstractItemDelegate {
    Q_OBJECT

public:
    static constexpr int logoHeight = 130;
    // How far the focus ring reaches outside the card's cell.
    static constexpr int ringReach = 5;

    // Where the parts of a card go in its cell. The texts keep their lines: on a small card the
    // logo gives up its height first, down to nothing, and only then the gap under the title.
    struct Layout {
        QRect title;
        QRect name;
        QRect date;
        QRect logo;
    };
    [[nodiscard]] static Layout layout(const QRect& cell, const QFont& base);

    explicit ProjetCardDelegate(QObject* parent = nullptr);
    ~ProjetCardDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    [[nodiscard]] const QPixmap& logo(QSize box, qreal ratio) const;

    mutable QPixmap m_logo; // the logo fitted to the last painted box, in device pixels
    mutable QSize m_logoBox;
};
