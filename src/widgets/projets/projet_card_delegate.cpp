#include "projet_card_delegate.h"

#include "projet_grid.h"
#include "projet_list_model.h"
#include "style/theme.h"
#include "utils/pictures.h"

#include <QPainter>

#include <algorithm>

#include <utility>

namespace {

constexpr int cardRadius = 10;
constexpr int cardPadding = 8;
constexpr int titleGap = 15;

QFont cardFont(const QFont& base, int pixelSize, QFont::Weight weight)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

}

ProjetCardDelegate::ProjetCardDelegate(QObject* parent)
    : QAbstractItemDelegate(parent)
{
}

ProjetCardDelegate::~ProjetCardDelegate() = default;

QSize ProjetCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const auto* grid = qobject_cast<const ProjetGrid*>(option.widget);
    const int cell = grid ? grid->cellSize() : 0;
    return { cell, cell };
}

void ProjetCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect cell = option.rect;
    const QRectF card = QRectF(cell).adjusted(1, 1, -1, -1);
    const auto* grid = qobject_cast<const ProjetGrid*>(option.widget);
    const bool pressed = grid && grid->pressedIndex() == index;
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // Elevation 2: a soft shadow, a little below the card.
    painter->setPen(Qt::NoPen);
    for (const auto& [grow, alpha] : { std::pair { 2.0, 10 }, std::pair { 1.0, 22 }, std::pair { 0.0, 30 } }) {
        painter->setBrush(QColor(0, 0, 0, alpha));
        painter->drawRoundedRect(card.adjusted(-grow, -grow + 1, grow, grow + 1.5), cardRadius + grow, cardRadius + grow);
    }

    painter->setBrush(option.palette.color(QPalette::Base));
    painter->setPen(QPen(Theme::primary, 2));
    painter->drawRoundedRect(card, cardRadius, cardRadius);
    if (pressed || hovered) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0, 0, 0, pressed ? 26 : 10));
        painter->drawRoundedRect(card.adjusted(1, 1, -1, -1), cardRadius - 1, cardRadius - 1);
    }
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(Theme::primary900, 2));
        painter->drawRoundedRect(card.adjusted(-3, -3, 3, 3), cardRadius + 3, cardRadius + 3);
    }

    const QRect content = cell.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding);
    if (content.isEmpty()) {
        painter->restore();
        return;
    }
    const int logoTop = std::max(content.top(), content.bottom() + 1 - logoHeight);
    const QRect upper(content.left(), content.top(), content.width(), logoTop - content.top());
    const QRect lower(content.left(), logoTop, content.width(), content.bottom() + 1 - logoTop);

    painter->save();
    painter->setClipRect(upper);
    int y = upper.top();
    const auto line = [&](int role, const QFont& font, const QColor& color) {
        const QFontMetrics metrics(font);
        painter->setFont(font);
        painter->setPen(color);
        const QRect box(upper.left(), y, upper.width(), metrics.height());
        painter->drawText(box, Qt::AlignHCenter | Qt::AlignTop,
                          metrics.elidedText(index.data(role).toString(), Qt::ElideRight, upper.width()));
        y += metrics.height();
    };
    const QColor text = option.palette.color(QPalette::Text);
    line(ProjetListModel::ProjetRole, cardFont(option.font, 17, QFont::Bold), text);
    y += titleGap;
    line(ProjetListModel::NameRole, cardFont(option.font, 15, QFont::Normal), text);
    line(ProjetListModel::DateRole, cardFont(option.font, 15, QFont::Bold), Theme::grey);
    painter->restore();

    const QPixmap& picture = logo(lower.size(), painter->device()->devicePixelRatioF());
    if (!picture.isNull()) {
        const QSizeF shown = picture.deviceIndependentSize();
        painter->drawPixmap(QPointF(lower.left() + (lower.width() - shown.width()) / 2,
                                    lower.top() + (lower.height() - shown.height()) / 2),
                            picture);
    }
    painter->restore();
}

const QPixmap& ProjetCardDelegate::logo(QSize box, qreal ratio) const
{
    if (box == m_logoBox && m_logo.devicePixelRatio() == ratio)
        return m_logo;
    m_logoBox = box;
    const QImage source = Pictures::get(QStringLiteral(":/assets/brisaven1.png"));
    if (source.isNull() || box.isEmpty()) {
        m_logo = {};
        return m_logo;
    }
    // Fitted to the box, never enlarged beyond the picture itself.
    const QSize fitted = source.size().scaled(box.boundedTo(source.size()), Qt::KeepAspectRatio);
    QImage scaled = source.scaled(fitted * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    m_logo = QPixmap::fromImage(std::move(scaled));
    return m_logo;
}
