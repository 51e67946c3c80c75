/*
 * Draws a project card from the model's roles and the grid's state. paint() works from back to
 * front: shadow, surface, tint, focus ring, tick, texts, logo. layout() alone divides the cell,
 * measuring with the fonts paint() draws with. sizeHint() takes the cell's side from the grid, so
 * cards have a size only in a ProjetGrid. The scaled logo is kept between paints in two mutable
 * members that only logo() writes.
 */
#include "projet_card_delegate.h"

#include "projet_grid.h"
#include "projet_list_model.h"
#include "style/material_icons.h"
#include "style/text_roles.h"
#include "style/theme.h"
#include "utils/pictures.h"

#include <QPainter>

#include <algorithm>

#include <utility>

namespace {

constexpr int cardRadius = 10;
constexpr int cardPadding = 8;
constexpr int titleGap = 15;
constexpr double tickSize = 24;

QFont titleFont(const QFont& base)
{
    return Theme::font(Theme::TextRole::CardTitle, base);
}

QFont nameFont(const QFont& base)
{
    return Theme::font(Theme::TextRole::CardName, base);
}

QFont dateFont(const QFont& base)
{
    return Theme::font(Theme::TextRole::CardDate, base);
}

}

ProjetCardDelegate::ProjetCardDelegate(QObject* parent)
    : QAbstractItemDelegate(parent)
{
}

ProjetCardDelegate::~ProjetCardDelegate() = default;

ProjetCardDelegate::Layout ProjetCardDelegate::layout(const QRect& cell, const QFont& base)
{
    const QRect content = cell.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding);
    if (content.isEmpty())
        return {};
    const int titleHeight = QFontMetrics(titleFont(base)).height();
    const int nameHeight = QFontMetrics(nameFont(base)).height();
    const int dateHeight = QFontMetrics(dateFont(base)).height();
    const int textRoom = content.height() - (titleHeight + nameHeight + dateHeight);
    // With text lines of 60 in all, a content height of 184 leaves 124: the logo gets 109 and the
    // gap 15. A height of 70 leaves 10: no logo and a gap of 10.
    const int logo = std::clamp(textRoom - titleGap, 0, logoHeight);
    const int gap = std::clamp(textRoom, 0, titleGap);

    Layout parts;
    // QRect's bottom() is the last row inside, hence the 1: the logo ends flush with the content.
    const int logoTop = content.bottom() + 1 - logo;
    parts.logo = QRect(content.left(), logoTop, content.width(), logo);
    // The texts stand at the top of what the logo leaves them.
    int y = content.top();
    const auto next = [&](int height) {
        const QRect box(content.left(), y, content.width(), height);
        y += height;
        return box;
    };
    parts.title = next(titleHeight);
    y += gap;
    parts.name = next(nameHeight);
    parts.date = next(dateHeight);
    return parts;
}

QSize ProjetCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const auto* grid = qobject_cast<const ProjetGrid*>(option.widget);
    // Zero under another widget. The size follows the viewport's width, so the grid lays its items
    // out again when its width changes.
    const int cell = grid ? grid->cellSize() : 0;
    return { cell, cell };
}

void ProjetCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect cell = option.rect;
    // Drawn 1 inside the cell, so that the outer half of the 2 wide border still falls within it.
    const QRectF card = QRectF(cell).adjusted(1, 1, -1, -1);
    const auto* grid = qobject_cast<const ProjetGrid*>(option.widget);
    const bool pressed = grid && grid->pressedIndex() == index;
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // Elevation 2: a soft shadow, a little below the card.
    painter->setPen(Qt::NoPen);
    // Widest and faintest first: the layers overlap, so the shadow darkens towards the card.
    for (const auto& [grow, alpha] : { std::pair { 2.0, 10 }, std::pair { 1.0, 22 }, std::pair { 0.0, 30 } }) {
        painter->setBrush(Theme::withAlpha(Theme::shadow, alpha));
        painter->drawRoundedRect(card.adjusted(-grow, -grow + 1, grow, grow + 1.5), cardRadius + grow, cardRadius + grow);
    }

    painter->setBrush(option.palette.color(QPalette::Base));
    painter->setPen(QPen(Theme::primary, 2));
    painter->drawRoundedRect(card, cardRadius, cardRadius);
    if (pressed || hovered) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Theme::withAlpha(Theme::shadow, pressed ? 26 : 10));
        // Inset by the border's inner half, so the tint leaves the blue as it is.
        painter->drawRoundedRect(card.adjusted(1, 1, -1, -1), cardRadius - 1, cardRadius - 1);
    }
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        // Otherwise the ring would be filled over the card with the last brush. Its outer edge
        // lies 3 beyond the cell, inside the ringReach that the grid repaints.
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(Theme::primary900, 2));
        painter->drawRoundedRect(card.adjusted(-3, -3, 3, 3), cardRadius + 3, cardRadius + 3);
    }

    // While rooms are chosen: a round tick at the top right, filled once the card is ticked.
    if (const QVariant state = index.data(Qt::CheckStateRole); state.isValid()) {
        // The model gives a check state only while choosing; an unticked card gets here too, for
        // its empty circle.
        const bool ticked = state.value<Qt::CheckState>() == Qt::Checked;
        const QRectF badge(card.right() - tickSize - cardPadding, card.top() + cardPadding, tickSize, tickSize);
        painter->setPen(QPen(Theme::primary, 2));
        painter->setBrush(ticked ? QBrush(Theme::primary) : option.palette.base());
        painter->drawEllipse(badge);
        if (ticked) {
            painter->setPen(option.palette.color(QPalette::Base));
            painter->setFont(MaterialIcons::font(int(tickSize) - 6));
            painter->drawText(badge, Qt::AlignCenter, MaterialIcons::glyph(MaterialIcons::check));
        }
    }

    const Layout parts = layout(cell, option.font);
    // No content is left inside the padding; the save() above still needs its restore().
    if (parts.title.isEmpty()) {
        painter->restore();
        return;
    }
    painter->save();
    // On a cell too low for the three lines, they are cut at the padding instead of running over
    // the border.
    painter->setClipRect(cell.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding));
    const auto line = [&](const QRect& box, int role, const QFont& font, const QColor& color) {
        painter->setFont(font);
        painter->setPen(color);
        painter->drawText(box, Qt::AlignHCenter | Qt::AlignTop,
                          QFontMetrics(font).elidedText(index.data(role).toString(), Qt::ElideRight, box.width()));
    };
    const QColor text = option.palette.color(QPalette::Text);
    line(parts.title, ProjetListModel::ProjetRole, titleFont(option.font), text);
    line(parts.name, ProjetListModel::NameRole, nameFont(option.font), text);
    line(parts.date, ProjetListModel::DateRole, dateFont(option.font), Theme::grey);
    painter->restore();

    const QPixmap& picture = logo(parts.logo.size(), painter->device()->devicePixelRatioF());
    if (!picture.isNull()) {
        // In logical units, like the boxes: 400 pixels at a ratio of 2 are centred as 200.
        const QSizeF shown = picture.deviceIndependentSize();
        painter->drawPixmap(QPointF(parts.logo.left() + (parts.logo.width() - shown.width()) / 2,
                                    parts.logo.top() + (parts.logo.height() - shown.height()) / 2),
                            picture);
    }
    painter->restore();
}

const QPixmap& ProjetCardDelegate::logo(QSize box, qreal ratio) const
{
    // One entry is enough, as the grid gives its cards one size. A new box or a screen with
    // another ratio scales the logo again.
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
    // Scaled in device pixels to stay sharp: 200 by 100 at a ratio of 2 becomes 400 by 200, and
    // the ratio set next makes it draw as 200 by 100.
    QImage scaled = source.scaled(fitted * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    m_logo = QPixmap::fromImage(std::move(scaled));
    return m_logo;
}
